#!/usr/bin/env bash
# Builds the Debian package from a fresh release build of this tree:
#   scripts/package.sh [output folder, default out/]     (JOBS=n: n compile jobs, default all cores)
# and leaves tq-ranking_<version>-<revision>_amd64.deb there. It needs the build set of
# scripts/deps.sh only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
out=$(realpath -m "${1:-out}")
build=build-package
rm -rf "$build"
# Debian's own build flags, with every hardening feature (immediate binding included), and
# source paths mapped away from this folder.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTQ_BUILD_TESTS=OFF -DTQ_BUILD_BENCH=OFF
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out"
rm -rf "$out/_CPack_Packages"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
revision=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_RELEASE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
echo "$out/tq-ranking_${version}-${revision}_amd64.deb"
