#!/usr/bin/env bash
# Installs the Debian packages that are missing, in sets:
#   scripts/deps.sh              what building the station and its package needs, and the
#                                fonts the station built here is run with;
#   scripts/deps.sh test         that, and what the test suite and the package check add;
#   scripts/deps.sh screenshots  the test set (which has the browser that renders the
#                                exported results page).
set -euo pipefail

build=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev nlohmann-json3-dev libssl-dev
       libqrencode-dev libxlsxwriter-dev librsvg2-bin dpkg-dev file fonts-liberation
       # lupdate and lrelease for the interface's translations, and Qt's own translations.
       qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
test=(libbenchmark-dev poppler-utils clang libclang-rt-14-dev clang-format
      desktop-file-utils appstream man-db xvfb xdotool x11-apps lintian git zbar-tools
      openbox x11-utils x11-xserver-utils qt6-websockets-dev chromium python3 shared-mime-info
      # The spreadsheet the workbook's test reads it with.
      libreoffice-calc-nogui)

packages=("${build[@]}")
case ${1:-} in
    "") ;;
    test) packages+=("${test[@]}") ;;
    screenshots) packages+=("${test[@]}") ;;
    *) echo "usage: scripts/deps.sh [test|screenshots]" >&2; exit 2 ;;
esac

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
