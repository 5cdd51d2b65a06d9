#!/usr/bin/env bash
# with_cyrillic_profile.sh PREFIX COMMAND...: runs COMMAND with MORVICK_CYRILLIC_PROFILE=1
# in a throwaway Wine prefix PREFIX whose user is "Дмитрий", so that the profile folder
# has letters that the ANSI code page (1252) lacks. The prefix is removed afterwards.
set -uo pipefail
prefix=$1
shift
rm -rf "$prefix"
export WINEPREFIX=$prefix USER='Дмитрий' LOGNAME='Дмитрий' LANG=C.UTF-8
wineboot -i >/dev/null 2>&1
# Without a window manager Wine waits for one at every GUI program's exit.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
MORVICK_CYRILLIC_PROFILE=1 "$@"
status=$?
wineserver -k 2>/dev/null
rm -rf "$prefix"
exit $status
