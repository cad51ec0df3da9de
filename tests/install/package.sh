#!/usr/bin/env bash
# Makes the Debian package as `cpack` in the build does, unpacks it and plays from what it holds:
# the command and its content where the package puts them, and the libraries it links declared.
set -euo pipefail
build=$1
scenario=$2
viewer=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  exit 1
fi
package=("$tmp"/mechshift_*.deb)
depends=$(dpkg-deb -f "${package[0]}" Depends)
expected=(libsqlite3-0 libbullet)
[ "$viewer" = ON ] && expected+=(libsdl2 libepoxy0 libgl1-mesa-dri fonts-dejavu-core)
for name in "${expected[@]}"; do
  if ! grep -q "$name" <<<"$depends"; then
    echo "the package does not depend on $name: $depends"
    exit 1
  fi
done
dpkg-deb -x "${package[0]}" "$tmp/root"
cd "$tmp"
"$tmp/root/usr/bin/mechshift" run "$scenario" | tail -n 1 | grep -qx "[0-9]* passed, 0 failed"
