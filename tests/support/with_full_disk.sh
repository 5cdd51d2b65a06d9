#!/usr/bin/env bash
# with_full_disk.sh COMMAND...: runs COMMAND with MORVICK_FULL_DISK naming a folder on a
# 64 KB tmpfs of its own, unmounted afterwards. Mounting needs root; where it cannot be
# done the command runs with MORVICK_FULL_DISK=held, and the test blocks the write by
# holding the file instead.
set -uo pipefail
folder=$(mktemp -d /tmp/morvick-full-disk.XXXXXX)
if mount -t tmpfs -o size=64k tmpfs "$folder" 2>/dev/null; then
    MORVICK_FULL_DISK=$folder "$@"
    status=$?
    umount "$folder"
else
    echo "with_full_disk: cannot mount a tmpfs here; the write is blocked by a held file"
    MORVICK_FULL_DISK=held "$@"
    status=$?
fi
rmdir "$folder"
exit $status
