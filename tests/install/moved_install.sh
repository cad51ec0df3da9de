#!/usr/bin/env bash
# Installs the game into a temporary prefix, moves the prefix, and plays a level from there:
# the command reads the content installed beside it, wherever it was moved.
set -euo pipefail
build=$1
scenario=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/first" >/dev/null
mv "$tmp/first" "$tmp/moved"
# A mark only the installed copy carries shows which content the command read.
content="$tmp/moved/share/mechshift/content"
sed -i 's/"aliases": {"GamePlay": "Gameplay"}/"aliases": {"GamePlay": "Gameplay", "InstalledCopy": "Gameplay"}/' \
  "$content/builds.json"
cd "$tmp"
"$tmp/moved/bin/mechshift" scenes | grep -q InstalledCopy
"$tmp/moved/bin/mechshift" run "$scenario" | tail -n 1 | grep -qx "[0-9]* passed, 0 failed"
