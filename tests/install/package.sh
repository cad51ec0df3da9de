#!/usr/bin/env bash
# Makes the Debian package as `cpack` in the build does, unpacks it and plays from what it holds:
# the command (stripped) and its content where the package puts them, and the libraries it
# links declared.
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
# The declared names, without versions or alternatives' bars.
mapfile -t declared < <(dpkg-deb -f "${package[0]}" Depends | tr ',|' '\n\n' | awk '{print $1}')
expected=(libsqlite3-0 'libbullet*')
[ "$viewer" = ON ] && expected+=('libsdl2*' libepoxy0 libgl1 libgl1-mesa-dri fonts-dejavu-core)
for pattern in "${expected[@]}"; do
  found=no
  for name in "${declared[@]}"; do
    # shellcheck disable=SC2053 # the pattern is meant to match as a glob
    [[ $name == $pattern ]] && found=yes
  done
  if [ "$found" = no ]; then
    echo "the package does not depend on $pattern: ${declared[*]}"
    exit 1
  fi
done
dpkg-deb -x "${package[0]}" "$tmp/root"
command="$tmp/root/usr/bin/mechshift"
if file "$command" | grep -q "not stripped"; then
  echo "the packaged command is not stripped"
  exit 1
fi
# A mark only the packaged copy carries shows which content the command read.
sed -i 's/"aliases": {"GamePlay": "Gameplay"}/"aliases": {"GamePlay": "Gameplay", "PackagedCopy": "Gameplay"}/' \
  "$tmp/root/usr/share/mechshift/content/builds.json"
cd "$tmp"
"$command" scenes | grep -q PackagedCopy
"$command" run "$scenario" | tail -n 1 | grep -qx "[0-9]* passed, 0 failed"
