// The line /status writes to its standard output for scripts: tab-separated
// key=value fields in a fixed order, no value with a space or tab in it,
// "fehlt" for what is not there:
//   status=11  bild=backgroundDefault.jpg  groesse=<bytes>
//   zeit=<last write, UTC, YYYY-MM-DDThh:mm:ssZ>  OEMBackground=<n>
//   UseOEMBackground=<n>  formbilder=<number of background<W>x<H>.jpg files>
//   bildschirm=<W>x<H of the primary screen>  windows=<major.minor.build>
//   anmeldebild=<the file the logon screen will show, or windows-eigenes>
//   grund=<why that is not the image in place, or ->
#pragma once

#include "logon/StatusFacts.h"

#include <fw/String.h>

// The line with its CR LF.
CString StatusLine(int exitCode, const logon::StatusFacts& facts);
