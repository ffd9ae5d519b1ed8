#!/usr/bin/env bash
# Installs the Debian packages the station needs to build, run and test, when missing.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev nlohmann-json3-dev
          libbenchmark-dev fonts-liberation poppler-utils clang libclang-rt-14-dev clang-format
          librsvg2-bin desktop-file-utils appstream man-db xvfb xdotool x11-apps
          dpkg-dev lintian git libqrencode-dev zbar-tools openbox x11-utils
          x11-xserver-utils)
# scripts/deps.sh screenshots: also the browser that renders the exported results page.
[[ ${1:-} == screenshots ]] && packages+=(chromium)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
