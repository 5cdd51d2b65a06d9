#!/usr/bin/env bash
# tools/package.sh with a makensis that is missing or that fails: a non-zero exit, a
# message that names makensis, and no package left behind, whole or in part. It
# packages the build tree it is given as it is: it never configures or builds it.
set -uo pipefail
root=$1
build=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
for makensis in /nonexistent/makensis false; do
    MORVICK_BUILD_DIR="$build" MORVICK_RELEASE_DIR="$out/release" MAKENSIS="$makensis" bash "$root/tools/package.sh" \
        >"$out/stdout" 2>"$out/stderr"
    code=$?
    if [ "$code" -eq 0 ]; then
        echo "with MAKENSIS=$makensis: exit code 0"
        status=1
    fi
    if ! grep -q "makensis" "$out/stderr"; then
        echo "with MAKENSIS=$makensis: no message naming makensis; stderr was:"
        cat "$out/stderr"
        status=1
    fi
    left=$(ls -A "$out/release" 2>/dev/null)
    if [ -n "$left" ]; then
        echo "with MAKENSIS=$makensis: left behind: $left"
        status=1
    fi
done
exit $status
