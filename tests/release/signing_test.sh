#!/usr/bin/env bash
# tools/package.sh with a throwaway self-signed code-signing certificate: osslsigncode
# accepts the signatures of morvick.exe and morvick-report.exe in the zip, of the
# installer and of the uninstaller it installs, against that certificate. Without a
# certificate the packages are unsigned and one line says so; half a certificate is
# refused, with no package left. It packages the build tree it is given as it is: it
# never configures or builds it.
set -uo pipefail
root=$1
build=$2
out=$(mktemp -d)
folder="$out/installed"
trap 'rm -rf "$out"' EXIT
status=0
failed() {
    echo "$*"
    status=1
}
verified() { # FILE: signed with the test's certificate and nothing else
    local file=$1
    osslsigncode verify -CAfile "$out/cert.pem" -in "$file" >"$out/verify" 2>&1 &&
        grep -q '^Signature verification: ok' "$out/verify" &&
        grep -q 'Subject: /CN=Morvick Test Signing' "$out/verify" &&
        grep -q '^Message digest algorithm *: SHA256' "$out/verify"
}
package() { # RELEASE_DIR [VAR=VALUE...]: runs tools/package.sh with only those signing values
    local release=$1
    shift
    env -u MORVICK_SIGN_PKCS12 -u MORVICK_SIGN_PASSWORD -u MORVICK_SIGN_TIMESTAMP_URL "$@" \
        MORVICK_BUILD_DIR="$build" MORVICK_RELEASE_DIR="$release" bash "$root/tools/package.sh" >"$out/stdout" 2>"$out/stderr"
}
version=$(cmake -P "$root/tools/version.cmake")

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$out/key.pem" -out "$out/cert.pem" -days 2 \
    -subj "/CN=Morvick Test Signing" -addext extendedKeyUsage=codeSigning >/dev/null 2>&1 &&
    openssl pkcs12 -export -inkey "$out/key.pem" -in "$out/cert.pem" -out "$out/cert.p12" \
        -passout pass:test-password -name "Morvick Test Signing" ||
    {
        echo "openssl could not make the test certificate"
        exit 1
    }

# Signed.
if ! package "$out/signed" MORVICK_SIGN_PKCS12="$out/cert.p12" MORVICK_SIGN_PASSWORD=test-password; then
    failed "signed packaging failed:"
    cat "$out/stderr"
fi
grep -q 'unsigned' "$out/stdout" && failed "a signed run says the packages are unsigned"
mkdir -p "$out/zip"
unzip -q "$out/signed/morvick-$version-win32.zip" -d "$out/zip" || failed "no zip"
for file in "$out/zip/morvick.exe" "$out/zip/morvick-report.exe" \
    "$out/signed/morvick-$version-setup.exe"; do
    verified "$file" || failed "$(basename "$file"): not signed with the test certificate: $(cat "$out/verify")"
done
# The uninstaller exists only inside the installer: installed silently under Wine.
wine "$out/signed/morvick-$version-setup.exe" /S "/D=Z:${folder//\//\\}" >/dev/null 2>&1
if [ -f "$folder/uninstall.exe" ]; then
    verified "$folder/uninstall.exe" || failed "uninstall.exe: not signed: $(cat "$out/verify")"
    verified "$folder/morvick.exe" || failed "installed morvick.exe: not signed"
    wine "$folder/uninstall.exe" /S "_?=Z:${folder//\//\\}" >/dev/null 2>&1
else
    failed "the signed installer installed no uninstall.exe"
fi

# Unsigned, as before, with one line that says so.
package "$out/unsigned" || failed "unsigned packaging failed: $(cat "$out/stderr")"
lines=$(grep -c 'No certificate given (MORVICK_SIGN_PKCS12, MORVICK_SIGN_PASSWORD): the packages are unsigned.' "$out/stdout")
[ "$lines" = 1 ] || failed "the unsigned line was printed $lines times; stdout was: $(cat "$out/stdout")"
rm -rf "$out/zip" && mkdir -p "$out/zip"
unzip -q "$out/unsigned/morvick-$version-win32.zip" -d "$out/zip"
for file in "$out/zip/morvick.exe" "$out/unsigned/morvick-$version-setup.exe"; do
    osslsigncode verify -in "$file" >/dev/null 2>&1 && failed "$(basename "$file") is signed"
done

# Half a certificate: refused, naming both values, and no package.
for half in MORVICK_SIGN_PKCS12="$out/cert.p12" MORVICK_SIGN_PASSWORD=test-password; do
    if package "$out/half" "$half"; then
        failed "with only $half: exit code 0"
    fi
    grep -q 'MORVICK_SIGN_PKCS12 and MORVICK_SIGN_PASSWORD' "$out/stderr" ||
        failed "with only $half: no message naming both; stderr was: $(cat "$out/stderr")"
    [ -z "$(ls -A "$out/half" 2>/dev/null)" ] || failed "with only $half: left $(ls -A "$out/half")"
done
exit $status
