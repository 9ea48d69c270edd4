#!/usr/bin/env bash
# Asks the desktop's thumbnail service for thumbnails the way a file manager does, on the session
# bus (run this under dbus-run-session), which starts the service when it is first called: writes
# what it offers to SUPPORTED, queues the files with their types and waits until the cache holds
# a thumbnail of each or 20 s pass. The cache is $XDG_CACHE_HOME/thumbnails/normal.
#
# Usage: thumbnail_service.sh SUPPORTED URI TYPE [URI TYPE]...
set -euo pipefail
supported="$1"
shift
service() {
  gdbus call --session --dest org.freedesktop.thumbnails.Thumbnailer1 \
    --object-path /org/freedesktop/thumbnails/Thumbnailer1 \
    --method org.freedesktop.thumbnails.Thumbnailer1."$@"
}
service GetSupported >"$supported"
uris="" types="" count=0
while [ $# -ge 2 ]; do
  uris="$uris'$1'," types="$types'$2',"
  count=$((count + 1))
  shift 2
done
service Queue "[${uris%,}]" "[${types%,}]" normal default 0 >/dev/null
cache="${XDG_CACHE_HOME:?}/thumbnails/normal"
for _ in $(seq 100); do
  [ "$(find "$cache" -name '*.png' 2>/dev/null | wc -l)" -ge "$count" ] && break
  sleep 0.2
done
