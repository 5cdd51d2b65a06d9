#!/usr/bin/env bash
# Builds the release packages into the Windows build tree's folder release/: the
# portable zip morvick-VERSION-win32.zip and the installer morvick-VERSION-setup.exe,
# with the files that tools/release-files.txt lists and the version of res/version.h.
# Each package is written under a temporary name and renamed when whole, so a failure
# leaves none. With MORVICK_BUILD_DIR (as CTest runs it) it packages what that build
# tree has made, and neither configures nor builds it. Given a certificate
# (MORVICK_SIGN_PKCS12 and MORVICK_SIGN_PASSWORD, see tools/sign.sh) it signs
# morvick.exe, morvick-report.exe, the uninstaller and the installer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${MORVICK_BUILD_DIR:-$root/build/win32}"
release="${MORVICK_RELEASE_DIR:-$build/release}"
makensis="${MAKENSIS:-makensis}"

fail() {
    echo "tools/package.sh: $*" >&2
    exit 1
}

[ -n "${MORVICK_BUILD_DIR:-}" ] || bash "$root/tools/install-deps.sh"
for tool in "$makensis" chmcmd zip; do
    command -v "$tool" >/dev/null || fail "$tool is missing; tools/install-deps.sh installs it."
done

# Both or neither: half a certificate is a mistake, not a wish for unsigned packages.
signing=
if [ -n "${MORVICK_SIGN_PKCS12:-}" ] || [ -n "${MORVICK_SIGN_PASSWORD+set}" ]; then
    [ -n "${MORVICK_SIGN_PKCS12:-}" ] && [ -n "${MORVICK_SIGN_PASSWORD+set}" ] ||
        fail "signing needs both MORVICK_SIGN_PKCS12 and MORVICK_SIGN_PASSWORD."
    [ -r "$MORVICK_SIGN_PKCS12" ] || fail "cannot read the certificate $MORVICK_SIGN_PKCS12."
    command -v osslsigncode >/dev/null ||
        fail "osslsigncode is missing; tools/install-deps.sh installs it."
    MORVICK_SIGN_PKCS12=$(realpath "$MORVICK_SIGN_PKCS12")
    export MORVICK_SIGN_PKCS12 MORVICK_SIGN_PASSWORD
    signing="$root/tools/sign.sh"
else
    echo "No certificate given (MORVICK_SIGN_PKCS12, MORVICK_SIGN_PASSWORD): the packages are unsigned."
fi
sign() {
    [ -z "$signing" ] || bash "$signing" "$1" || fail "signing $(basename "$1") failed."
}

version=$(cmake -P "$root/tools/version.cmake") || fail "res/version.h holds no version."
zipfile="$release/morvick-$version-win32.zip"
setup="$release/morvick-$version-setup.exe"

# Packages of this version from an earlier run go first: a failure leaves none at all.
mkdir -p "$release"
rm -f "$zipfile" "$setup"
work=$(mktemp -d "$release/.package.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
mkdir -p "$stage"

# The files, under their package names, in the order of the list.
targets=()
names=()
while read -r kind source name only; do
    case "$kind" in
    '' | '#'*) continue ;;
    build) targets+=("${source%%:*}") ;;
    text) ;;
    *) fail "tools/release-files.txt: unknown kind '$kind'" ;;
    esac
    case "${only:-}" in
    '' | zip | setup) ;;
    *) fail "tools/release-files.txt: unknown package '$only'" ;;
    esac
    names+=("$kind $source $name ${only:-}")
done <"$root/tools/release-files.txt"

if [ -z "${MORVICK_BUILD_DIR:-}" ]; then
    cmake -S "$root" --preset win32 >/dev/null || fail "the Windows build could not be configured."
    cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" ||
        fail "the Windows build failed (the help file needs chmcmd)."
fi

# The zip's files and the installer's: portable.txt, which keeps the data beside the
# program, goes into the zip only.
zipped=()
installed=()
for entry in "${names[@]}"; do
    read -r kind source name only <<<"$entry"
    if [ "$kind" = build ]; then
        cp "$build/${source#*:}" "$stage/$name" || fail "the build made no ${source#*:}."
        case "$name" in *.exe) sign "$stage/$name" ;; esac
    else
        sed -e "s/@VERSION@/$version/g" -e 's/\r$//' -e 's/$/\r/' "$root/$source" >"$stage/$name" ||
            fail "cannot read $source."
    fi
    [ "${only:-}" = setup ] || zipped+=("$name")
    [ "${only:-}" = zip ] || installed+=("$name")
done

# The installer's list of the same files, with the sizes it checks them against once
# written: forEachPackageFile M inserts macro M with each file's name, source and size.
{
    echo '!macro forEachPackageFile MACRO'
    for name in "${installed[@]}"; do
        echo "  !insertmacro \${MACRO} \"$name\" \"$stage/$name\" $(stat -c %s "$stage/$name")"
    done
    echo '!macroend'
} >"$work/files.nsh"

(cd "$stage" && zip -q -X -D "$work/package.zip" "${zipped[@]}") || fail "zip failed."
# The uninstaller is written inside the installer, so makensis signs it (SIGN) itself.
nsis_sign=()
[ -z "$signing" ] || nsis_sign=(-DSIGN="$signing")
"$makensis" -V2 -WX -DVERSION="$version" -DSTAGE="$stage" -DFILES="$work/files.nsh" \
    "${nsis_sign[@]}" -DOUTFILE="$work/morvick-$version-setup.exe" "$root/tools/morvick.nsi" ||
    fail "makensis failed."
[ -s "$work/morvick-$version-setup.exe" ] || fail "makensis wrote no installer."
sign "$work/morvick-$version-setup.exe"

mv "$work/package.zip" "$zipfile"
mv "$work/morvick-$version-setup.exe" "$setup"
echo "Release packages:"
ls -l "$zipfile" "$setup" | awk '{print "  " $5 " bytes  " $NF}'
