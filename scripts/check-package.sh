#!/usr/bin/env bash
# Checks the Debian package as an organiser gets it. Builds it with scripts/package.sh in a
# clean copy of this repository's committed state (a clone; a plain copy without the build
# folders where there is no git history), then checks that
#   - the package holds exactly the files `cmake --install` puts in place, plus its copyright
#     file and changelogs, owned by root, with nothing that names the build folder;
#   - lintian -I --pedantic reports nothing but the package's commented overrides;
#   - the files unpacked with `dpkg -x` give a station that starts on the offscreen platform
#     and shows its window on an X server (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git clone --quiet --no-hardlinks "$PWD" "$work/src"
else
    mkdir "$work/src"
    tar --exclude='./build*' --exclude=./out -cf - . | tar -xf - -C "$work/src"
fi
deb=$("$work/src/scripts/package.sh" "$work/out" | tail -n 1)
[[ -f $deb ]] || fail "no package built"
[[ $(basename "$deb") =~ ^tq-ranking_[0-9.]+-[0-9]+_amd64\.deb$ ]] || fail "unexpected name $deb"
echo "== $(basename "$deb")"

# Contents: the installed files plus the package's own documents.
DESTDIR="$work/installed" cmake --install "$work/src/build-package" >/dev/null
(cd "$work/installed" && find . ! -type d | sort) > "$work/expected"
printf './usr/share/doc/tq-ranking/%s\n' copyright changelog.gz changelog.Debian.gz \
    >> "$work/expected"
echo ./usr/share/lintian/overrides/tq-ranking >> "$work/expected"
sort -o "$work/expected" "$work/expected"
dpkg-deb --fsys-tarfile "$deb" | tar -tf - | grep -v '/$' | sort > "$work/contents"
diff -u "$work/expected" "$work/contents" || fail "contents differ from the installed files"
owners=$(dpkg-deb --contents "$deb" | awk '{print $2}' | sort -u)
[[ $owners == root/root ]] || fail "files not owned by root: $owners"
dpkg-deb -x "$deb" "$work/root"
if grep -rlF "$work" "$work/root"; then fail "files above name the build folder"; fi
docs=$work/root/usr/share/doc/tq-ranking
version=$(dpkg-deb --field "$deb" Version)
zcat "$docs/changelog.Debian.gz" | head -n 1 | grep -qF "tq-ranking ($version) " ||
    fail "changelog.Debian.gz does not start with $version"
zcat "$docs/changelog.gz" | grep -qE "^${version%-*} \(" ||
    fail "changelog.gz has no entry for ${version%-*}"
grep -q '^License: GPL-3+$' "$work/root/usr/share/doc/tq-ranking/copyright" ||
    fail "copyright file without GPL-3+"
dpkg-deb --field "$deb" Package Version Architecture Maintainer Depends Recommends

# lintian, pedantic and with its informational tags: anything but an override fails.
echo "== lintian"
set +e
findings=$(lintian -I --pedantic --show-overrides "$deb" 2>&1 | grep -v 'root privileges')
set -e
echo "$findings"
unexpected=$(grep -v '^N: ' <<<"$findings" | grep -v '^O: ' | grep -v '^$' || true)
[[ -z $unexpected ]] || fail "lintian reports more than the overrides"

# The unpacked station.
echo "== unpacked station"
station=$work/root/usr/bin/tq-ranking
if ldd "$station" | grep 'not found'; then fail "libraries missing"; fi
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
set +e
QT_QPA_PLATFORM=offscreen timeout 5 "$station"
rc=$?
set -e
# 124: still running when the timeout ended it, the station is up.
[[ $rc -eq 124 ]] || fail "the station ended with $rc on the offscreen platform"
echo "offscreen: running after 5 s"
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    xvfb-run -a -s '-screen 0 1280x800x24 -nolisten tcp' bash -c '
        QT_QPA_PLATFORM=xcb "$1" & pid=$!
        timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name "^TQ Ranking$" >/dev/null
        rc=$?; kill "$pid"; wait "$pid" 2>/dev/null; exit $rc' _ "$station" ||
        fail "the station's window did not appear on Xvfb"
    echo "Xvfb: window \"TQ Ranking\" shown"
fi
companion=$work/root/usr/bin/tq-ranking-cli
if [[ -x $companion ]]; then
    "$companion" --version || fail "the companion does not start"
    if ldd "$companion" | grep -E 'not found|libQt6(Gui|Widgets)'; then
        fail "the companion needs more than Qt Core"
    fi
fi
echo "== package checked"
