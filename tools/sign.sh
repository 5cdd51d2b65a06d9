#!/usr/bin/env bash
# Signs one Windows executable in place with Authenticode (SHA-256), through
# osslsigncode, with the certificate that tools/package.sh was given:
#   MORVICK_SIGN_PKCS12         the PKCS#12 file (.p12 or .pfx) with the key and certificate
#   MORVICK_SIGN_PASSWORD       its password
#   MORVICK_SIGN_TIMESTAMP_URL  an RFC 3161 timestamp server (optional): the signature
#                               then stays valid after the certificate expires
# tools/package.sh runs it on the programs and the installer, and makensis runs it on
# the uninstaller before it packs it.
set -euo pipefail
file=$1
signed="$file.signing"
timestamp=()
[ -n "${MORVICK_SIGN_TIMESTAMP_URL:-}" ] && timestamp=(-ts "$MORVICK_SIGN_TIMESTAMP_URL")
# The password goes through standard input, never the command line, which any user of
# the machine can read.
printf '%s' "$MORVICK_SIGN_PASSWORD" |
    osslsigncode sign -pkcs12 "$MORVICK_SIGN_PKCS12" -readpass - -h sha256 -n "Morvick" \
        -i "https://www.morvick.org/" "${timestamp[@]}" -in "$file" -out "$signed" >/dev/null || {
    rm -f "$signed"
    echo "tools/sign.sh: osslsigncode could not sign $file." >&2
    exit 1
}
mv "$signed" "$file"
