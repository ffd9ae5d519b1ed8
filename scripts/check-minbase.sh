#!/usr/bin/env bash
# Checks the Debian package on a bare Debian 12: a fresh `debootstrap --variant=minbase`
# bookworm root with nothing but the package and what apt installs with it.
#   scripts/check-minbase.sh [package.deb]     (without one, scripts/package.sh builds it)
# The minbase root is built once and kept in ~/.cache/tq-ranking/minbase (TQ_MINBASE_CACHE),
# the packages apt downloads into it beside it (archives/); each run installs into a fresh
# copy of the root. It checks, with the station running as a normal
# user on an X server of this machine (Xvfb and openbox outside the root):
#   - texts that name no face are drawn in a proportional one: "iiii" and "MMMM" typed into
#     the SCAN field (whose rule gives only a size) take clearly different widths;
#   - the window carries the station's icon (_NET_WM_ICON);
#   - desktop-file-validate and appstreamcli validate --pedantic pass on the installed files;
#   - xdg-mime query filetype gives the event file type for x.tqr.json (the tool that reads
#     the shared MIME database, libfile-mimeinfo-perl, is added to the root for this last
#     step only);
#   - apt remove leaves no file of the package behind.
# Needs root (chroot), debootstrap, Xvfb, openbox, xdotool, xwd, xprop, desktop-file-utils,
# appstream and python3 (scripts/deps.sh test installs them), and the Debian mirror.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "check-minbase: $*" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || exec sudo -E "$0" "$@"
command -v debootstrap >/dev/null || fail "debootstrap is not installed"
start=$SECONDS
step() { echo "== $* ($((SECONDS - start)) s)"; }

deb=${1:-}
if [[ -z $deb ]]; then
    deb=$(scripts/package.sh | tail -n 1)
fi
deb=$(realpath "$deb")
[[ -f $deb ]] || fail "no package $deb"

mirror=http://deb.debian.org/debian
cache=${TQ_MINBASE_CACHE:-$HOME/.cache/tq-ranking/minbase}
if [[ ! -x $cache/usr/bin/apt-get ]]; then
    step "debootstrap --variant=minbase bookworm into $cache"
    rm -rf "$cache.new"
    mkdir -p "$(dirname "$cache")"
    debootstrap --variant=minbase bookworm "$cache.new" "$mirror" >/dev/null
    mv "$cache.new" "$cache"
fi

work=$(mktemp -d)
root=$work/root
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for m in tmp/.X11-unix var/cache/apt/archives proc dev/pts dev; do umount "$root/$m" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
step "a fresh copy of the minbase root"
cp -a "$cache" "$root"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t proc proc "$root/proc"
# The packages apt downloads are kept beside the root for the next run.
archives=$(dirname "$cache")/archives
mkdir -p "$archives/partial"
mount --bind "$archives" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

step "apt install $(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root dpkg-query -W -f='${Package}\n' | sort > "$work/before"
in_root apt-get update -qq
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq "/tmp/$(basename "$deb")" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt could not install the package"; }
in_root dpkg-query -W -f='${Package}\n' | sort > "$work/after"
echo "apt installed $(comm -13 "$work/before" "$work/after" | wc -l) packages"
echo "fc-match sans-serif in the root: $(in_root fc-match sans-serif)"
in_root useradd -m steward

# The station's event, open for scanning: the SCAN tab current, the focus in its field.
home=$root/home/steward
cat > "$home/raduno.tqr.json" <<'EOF'
{"version": 1, "event_title": "Raduno", "criteria_locked": true,
 "criteria": {"accuracy": {"enabled": true, "weight": 1.0},
              "trial": {"enabled": false, "weight": 1.0, "n": 3}},
 "teams": {}, "scan_count": 0, "scan_closed": false, "trial_closed": false}
EOF
in_root chown steward:steward /home/steward/raduno.tqr.json

step "the station on Xvfb"
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
read -r -t 20 number < "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$number
# The server's socket is the host's; the root reaches it through /tmp/.X11-unix.
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
openbox >/dev/null 2>&1 &
pids+=($!)
chroot "$root" runuser -u steward -- env -i PATH=/usr/bin:/bin HOME=/home/steward \
    LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
    tq-ranking /home/steward/raduno.tqr.json >"$work/station.log" 2>&1 &
pids+=($!)
win=$(timeout 60 xdotool search --sync --onlyvisible --name '^TQ Ranking$' | head -n 1) ||
    fail "the station's window did not appear"
# The window may be found before the station has set all its properties.
for _ in $(seq 20); do
    xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (32 x 32)' && break
    sleep 0.5
done
xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (32 x 32)' ||
    fail "the window has no icon: $(xprop -id "$win" _NET_WM_ICON | head -c 200)"
echo "window $win, _NET_WM_ICON: $(xprop -id "$win" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"

grab() { xwd -silent -id "$win" > "$work/$1.xwd"; }
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 2 # the window is painted after it is mapped; nothing here is timed
# A first character takes the field's placeholder away, so that what changes after it is the
# typed text alone.
xdotool type --delay 80 .
sleep 1
grab base
xdotool type --delay 80 iiii
sleep 1
grab iiii
xdotool key --delay 50 BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 80 MMMM
sleep 1
grab MMMM
widths=$(python3 - "$work" <<'EOF'
import struct, sys
def read(path):
    data = open(path, 'rb').read()
    f = struct.unpack('>25I', data[:100])
    header, width, height, bpl, ncolors = f[0], f[4], f[5], f[12], f[19]
    start = header + ncolors * 12
    return width, height, bpl, data[start:]
def ink_width(base, typed):
    w, h, bpl, a = base
    _, _, _, b = typed
    xs = [x for y in range(h) for x in range(w)
          if a[y * bpl + 4 * x:y * bpl + 4 * x + 3] != b[y * bpl + 4 * x:y * bpl + 4 * x + 3]]
    return max(xs) - min(xs) + 1 if xs else 0
base = read(sys.argv[1] + '/base.xwd')
print(ink_width(base, read(sys.argv[1] + '/iiii.xwd')), ink_width(base, read(sys.argv[1] + '/MMMM.xwd')))
EOF
)
read -r w_i w_m <<<"$widths"
# TQ_MINBASE_GRABS=folder keeps the window grabs (XWD) there.
[[ -z ${TQ_MINBASE_GRABS:-} ]] || { mkdir -p "$TQ_MINBASE_GRABS"; cp "$work"/*.xwd "$TQ_MINBASE_GRABS"; }
echo "SCAN field: \"iiii\" $w_i px, \"MMMM\" $w_m px wide"
[[ $w_i -gt 0 && $w_m -gt $((2 * w_i)) ]] ||
    fail "\"iiii\" and \"MMMM\" are about as wide: a monospaced face"

step "validators on the installed files"
desktop-file-validate "$root/usr/share/applications/tq-ranking.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.example.tq_ranking.metainfo.xml"

step "the event file type"
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq --no-install-recommends \
    libfile-mimeinfo-perl >/dev/null 2>&1 || fail "could not add libfile-mimeinfo-perl"
touch "$home/x.tqr.json"
type=$(chroot "$root" runuser -u steward -- env -i PATH=/usr/bin:/bin HOME=/home/steward \
    xdg-mime query filetype /home/steward/x.tqr.json)
echo "xdg-mime query filetype x.tqr.json: $type"
[[ $type == application/x-tq-ranking-event ]] || fail "x.tqr.json is $type"

step "apt remove"
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
pids=()
in_root dpkg -L tq-ranking | sort > "$work/files"
DEBIAN_FRONTEND=noninteractive in_root apt-get remove -y -qq tq-ranking >/dev/null 2>&1
left=$(while read -r f; do [[ -f $root$f ]] && echo "$f"; done < "$work/files" || true)
[[ -z $left ]] || fail "left after apt remove: $left"
echo "== minbase check passed in $((SECONDS - start)) s"
