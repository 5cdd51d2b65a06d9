#!/usr/bin/env bash
# The installer on a small filesystem of its own (a tmpfs inside the prefix's drive C:,
# as root): full, read-only, and with room for one install but not for a reinstall's
# new files beside it. Each silent install fails with exit code 5 and leaves no entry
# and no shortcut; the failed reinstall leaves the earlier install byte for byte.
# Exits 77 (skipped) where no filesystem can be mounted.
set -uo pipefail
setup=$1
drive="$WINEPREFIX/drive_c"
small="$drive/MorvickSmall"
folder='C:\MorvickSmall'
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvick'
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Morvick"
status=0

fail() {
    echo "$*"
    status=1
}

cleanup() {
    [ -f "$small/uninstall.exe" ] && wine "$folder\\uninstall.exe" /S "_?=$folder" >/dev/null 2>&1
    wine reg delete "$entry" /f >/dev/null 2>&1
    rm -rf "$menu"
    umount "$small" 2>/dev/null
    rmdir "$small" 2>/dev/null
}
trap cleanup EXIT

mkdir -p "$small"
mount -t tmpfs -o size=200k tmpfs "$small" 2>/dev/null || {
    echo "cannot mount a tmpfs here: skipped"
    exit 77
}

expectRefused() {
    local what=$1
    wine "$setup" /S /AllUsers "/D=$folder" >/dev/null 2>&1
    local code=$?
    [ "$code" -eq 5 ] || fail "$what: exit code $code, not 5"
    wine reg query "$entry" >/dev/null 2>&1 && fail "$what: the Apps & features entry was written"
    [ -e "$menu" ] && fail "$what: the Start-menu folder was made"
}

# Full: the first files fit, a later one does not.
expectRefused "full disk"
left=$(ls -A "$small")
[ -z "$left" ] || fail "full disk: left behind: $left"

# Read-only.
mount -o remount,ro "$small" || fail "cannot remount read-only"
expectRefused "read-only disk"

# Room for one install and little more: the reinstall's new files run out of room.
mount -o remount,rw,size=4m "$small" || fail "cannot remount larger"
wine "$setup" /S /AllUsers "/D=$folder" >/dev/null 2>&1 || fail "the first install failed"
used=$(df --output=used -k "$small" | tail -1)
mount -o remount,size=$((used + 160))k "$small" || fail "cannot shrink the filesystem"
before=$(cd "$small" && sha256sum * 2>/dev/null)
values=$(wine reg query "$entry" 2>/dev/null)
wine "$setup" /S /AllUsers "/D=$folder" >/dev/null 2>&1
code=$?
[ "$code" -eq 5 ] || fail "reinstall without room: exit code $code, not 5"
after=$(cd "$small" && sha256sum * 2>/dev/null)
[ "$after" = "$before" ] || fail "reinstall without room changed the install:
$(diff <(echo "$before") <(echo "$after"))"
[ "$(wine reg query "$entry" 2>/dev/null)" = "$values" ] || fail "reinstall without room changed the entry"
[ -d "$menu" ] || fail "reinstall without room removed the shortcuts"
exit $status
