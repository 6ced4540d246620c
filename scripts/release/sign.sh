#!/usr/bin/env bash
# Signs programs and packages in place with Authenticode: a SHA-1 signature,
# the only kind Windows 7 without its later updates checks, and a SHA-256
# signature nested in it for the Windows that want one.
#
# usage: sign.sh <file>...
# environment:
#   PELMORA_SIGN_PFX             the code-signing certificate and its key (PKCS#12)
#   PELMORA_SIGN_PASSWORD        its password
#   PELMORA_SIGN_TIMESTAMP_URL   an RFC 3161 time-stamp server (optional): with
#                                it the signatures stay valid after the
#                                certificate expires
set -euo pipefail
(($# > 0)) || { echo "usage: $0 <file>..." >&2; exit 2; }
: "${PELMORA_SIGN_PFX:?names no certificate}"
[[ -v PELMORA_SIGN_PASSWORD ]] || { echo "PELMORA_SIGN_PASSWORD is not set" >&2; exit 2; }
[[ -f $PELMORA_SIGN_PFX ]] || { echo "no certificate file $PELMORA_SIGN_PFX" >&2; exit 2; }

timestamp=()
if [[ -n ${PELMORA_SIGN_TIMESTAMP_URL:-} ]]; then
    timestamp=(-ts "$PELMORA_SIGN_TIMESTAMP_URL")
fi

# sign_once <in> <out> [osslsigncode options...]: the password goes through
# stdin (printf is a shell builtin), never onto a command line that ps shows.
sign_once() {
    local in=$1 out=$2
    shift 2
    printf '%s' "$PELMORA_SIGN_PASSWORD" |
        osslsigncode sign -pkcs12 "$PELMORA_SIGN_PFX" -readpass - -n Pelmora "${timestamp[@]}" "$@" \
            -in "$in" -out "$out" >/dev/null
}

for file in "$@"; do
    sha1=$file.sha1.part
    both=$file.signed.part
    rm -f "$sha1" "$both"
    if ! sign_once "$file" "$sha1" -h sha1 || ! sign_once "$sha1" "$both" -nest -h sha256; then
        rm -f "$sha1" "$both"
        echo "signing $file failed" >&2
        exit 1
    fi
    rm -f "$sha1"
    mv "$both" "$file"
done
