#!/bin/bash
# A signed release, made as scripts/build.sh makes one when a code-signing
# certificate is given, into a folder of its own from the programs already
# built (the normal build/dist stays unsigned): with a throw-away CA and
# certificate, every program and the package carry a SHA-1 signature with a
# nested SHA-256 one that verify against that CA; a changed byte breaks the
# signature; the password never stands on a command line; the signed
# package installs the signed programs with msiexec /qn, and the signed x64
# program starts to its notice dialog under Wine.
# usage: test_release.sh <builddir>    (after scripts/build.sh and tests/e2e/setup.sh <builddir>)
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 <builddir>" >&2; exit 2; }
source "$(dirname "$0")/../e2e/lib.sh"
source "$E2E_DIR/install.sh"
source "$E2E_DIR/pelmora.sh"

SIGNED_FILES=(Pelmora.exe x64/Pelmora.exe Tesmar1.exe Tesmar0.exe PelmoraSetup.dll x64/PelmoraSetup.dll Pelmora.msi
              x64/Pelmora.msi)
PASSWORD='Pw with spaces & $igns'

# make_certificate <dir>: <dir>/ca.pem, a throw-away CA, and <dir>/code.pfx,
# a code-signing certificate it issued, with its key, under $PASSWORD.
make_certificate() {
    local dir=$1
    mkdir -p "$dir" && (
        cd "$dir" || exit 1
        openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Pelmora Test CA" \
            -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" \
            -keyout ca.key -out ca.pem &&
        openssl req -newkey rsa:2048 -nodes -subj "/CN=Pelmora Test Publisher" -keyout code.key -out code.csr &&
        printf '%s\n' "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature" \
            "extendedKeyUsage=codeSigning" >code.ext &&
        openssl x509 -req -days 2 -in code.csr -CA ca.pem -CAkey ca.key -CAcreateserial \
            -extfile code.ext -out code.pem &&
        openssl pkcs12 -export -inkey code.key -in code.pem -certfile ca.pem \
            -passout env:PASSWORD -out code.pfx
    ) >"$E2E_TMP/logs/openssl.out" 2>&1
}

# signatures <file>: "<index>:<digest>" of each signature that verifies
# against the test CA, e.g. "0:SHA1 1:SHA256"; "fails" when verification does.
signatures() {
    local out=$E2E_TMP/verify.out
    osslsigncode verify -CAfile "$certs/ca.pem" -in "$1" >"$out" 2>&1 || { echo fails; return; }
    grep -q '^Number of verified signatures: ' "$out" || { echo "no count of verified signatures"; return; }
    awk '/^Signature Index: / { index_ = $3 }
         /^Message digest algorithm +: / { printf "%s%s:%s", sep, index_, $NF; sep = " " }
         END { print "" }' "$out"
}

# flip_byte <file> <offset>: inverts one byte in place.
flip_byte() {
    local byte
    byte=$(od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' ')
    printf "\\$(printf '%03o' $((byte ^ 0xff)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

e2e_start "$build" || fail "display and prefix start"
certs=$E2E_TMP/certs
signed=$E2E_TMP/dist
export PASSWORD
make_certificate "$certs" || fail "making the test certificate, see $E2E_TMP/logs/openssl.out"

# Every command line osslsigncode gets, through a stand-in on PATH that
# writes it down and hands on to the real one.
real_osslsigncode=$(command -v osslsigncode) || fail "osslsigncode is not installed"
mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/osslsigncode" <<EOF
#!/bin/bash
printf '%s\n' "\$*" >>"$E2E_TMP/osslsigncode-args.txt"
exec "$real_osslsigncode" "\$@"
EOF
chmod +x "$E2E_TMP/bin/osslsigncode"

unsigned_before=$(cd "$build/dist" && sha256sum "${SIGNED_FILES[@]}")
PATH=$E2E_TMP/bin:$PATH PELMORA_SIGN_PFX=$certs/code.pfx PELMORA_SIGN_PASSWORD=$PASSWORD \
    PELMORA_SIGN_TIMESTAMP_URL='' "$E2E_ROOT/scripts/release/dist.sh" "$build" "$signed" \
    >"$E2E_TMP/logs/dist.out" 2>&1 || { cat "$E2E_TMP/logs/dist.out"; fail "building the signed release"; }
check_ok "a signed release builds"
expect_true "without a time-stamp server the build says so" \
    grep -qi "without a time stamp" "$E2E_TMP/logs/dist.out"
expect_true "osslsigncode was called through the recording stand-in" test -s "$E2E_TMP/osslsigncode-args.txt"
expect_true "the password is on no osslsigncode command line" \
    bash -c '! grep -qF -- "$1" "$2"' _ "$PASSWORD" "$E2E_TMP/osslsigncode-args.txt"
expect_eq "the normal build's files are as they were" "$unsigned_before" \
    "$(cd "$build/dist" && sha256sum "${SIGNED_FILES[@]}")"

for file in "${SIGNED_FILES[@]}"; do
    expect_eq "$file: a SHA-1 signature with a nested SHA-256 one, verified" "0:SHA1 1:SHA256" \
        "$(signatures "$signed/$file")"
done
expect_eq "an unsigned program fails verification" fails "$(signatures "$build/win-x86_64/Pelmora.exe")"

# A byte of the code, which both signatures cover.
tampered=$E2E_TMP/tampered.exe
cp "$signed/x64/Pelmora.exe" "$tampered"
flip_byte "$tampered" 4096
expect_true "the tampered copy differs" bash -c '! cmp -s "$1" "$2"' _ "$signed/x64/Pelmora.exe" "$tampered"
expect_eq "a signed program with one byte changed fails verification" fails "$(signatures "$tampered")"

# Its twin with the 64-bit custom action, which this Wine runs.
e2e_install_package "$signed/x64/Pelmora.msi" || fail "msiexec /i of the signed Pelmora.msi /qn: exit code $E2E_MSIEXEC_RC"
check_ok "msiexec /i of the signed Pelmora.msi /qn succeeds"
installed=$E2E_C/$PACKAGE_PROGRAM_DIR/Pelmora.exe
expect_true "the package installed the signed Pelmora.exe" cmp -s "$signed/Pelmora.exe" "$installed"
expect_eq "the installed Pelmora.exe verifies" "0:SHA1 1:SHA256" "$(signatures "$installed")"
switch_program=$(e2e_unix_path "$SWITCH_PROGRAM1")
expect_true "the package installed the signed Tesmar1.exe" cmp -s "$signed/Tesmar1.exe" "$switch_program"

e2e_wine "$signed/x64/Pelmora.exe"
pelmora_expect_notice "signed x64 Pelmora.exe"
pelmora_pass_notice "signed x64 Pelmora.exe"
e2e_drive wait "$MAIN" >/dev/null || fail "signed x64 Pelmora.exe: main dialog '$MAIN' appears"
pelmora_quit "signed x64 Pelmora.exe"

e2e_stop
e2e_finish
