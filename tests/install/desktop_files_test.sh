#!/usr/bin/env bash
# The desktop entry and the AppStream metadata, as installed, pass their validators.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
desktop-file-validate "$work/prefix/share/applications/io.tessaloo.Tessaloo.desktop"
appstreamcli validate --no-net --pedantic --explain \
    "$work/prefix/share/metainfo/io.tessaloo.Tessaloo.metainfo.xml"
