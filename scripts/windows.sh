#!/usr/bin/env bash
# Builds the station and its companion for Windows on Debian and makes the installer.
#
#   scripts/windows.sh           cross Qt and libraries (cached), the programs, the installer
#   scripts/windows.sh --check   runs the Windows build under Wine (needs a previous build)
#   scripts/windows.sh --deps    only the cross-built dependencies in the cache
#   scripts/windows.sh --cached  succeeds when the cache holds all of them (builds nothing)
#
# The cross-built Qt 6, libqrencode and libxlsxwriter live in ${TQ_WIN_CACHE:-~/.cache/tq-ranking/windows},
# built once from Debian's source packages of the same versions as the host's and reused later.
set -euo pipefail
# The whole script is read before it runs (one block), so editing it meanwhile is harmless.
{
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${TQ_WIN_CACHE:-$HOME/.cache/tq-ranking/windows}
jobs=${TQ_WIN_JOBS:-$(nproc)}
build=$root/build-windows
out=$root/out
triple=x86_64-w64-mingw32
qt_version=6.4.2
prefix=$cache/sysroot
qt_prefix=$cache/qt-$qt_version

mode=build
case ${1:-} in
    --check) mode=check ;;
    --deps) mode=deps ;;
    --cached) mode=cached ;;
    "") ;;
    *) echo "usage: $0 [--check|--deps|--cached]" >&2; exit 2 ;;
esac

if [[ $mode == cached ]]; then
    for stamp in "$qt_prefix/.built" "$prefix/.zlib" "$prefix/.qrencode" "$prefix/.xlsxwriter"; do
        [[ -f $stamp ]] || exit 1
    done
    exit 0
fi

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

phase_name=""
phase_start=0
phase() {
    phase_end
    phase_name=$1
    phase_start=$(date +%s)
    echo "== $phase_name"
}
phase_end() {
    [[ -n $phase_name ]] || return 0
    echo "== $phase_name: $(($(date +%s) - phase_start)) s"
    phase_name=""
}
total_start=$(date +%s)

# --- Debian packages -------------------------------------------------------------------------
need_packages() {
    local missing=() p status
    for p in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
        [[ "$status" == "install ok installed" ]] || missing+=("$p")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 install \
        -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source needs a deb-src entry for Debian's main archive. One is added only when none
# exists, beside the deb entries and with their address, suites and keyring.
ensure_deb_src() {
    if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local src=/etc/apt/sources.list.d/debian.sources
    [[ -f $src ]] || { echo "no deb822 source list at $src to derive a deb-src entry from" >&2; exit 1; }
    # The first stanza whose address is the main archive (not the security one).
    local stanza
    stanza=$(awk -v RS= '/URIs:/ && !/debian-security/ { print; exit }' "$src")
    [[ -n $stanza ]] || { echo "no main archive entry in $src" >&2; exit 1; }
    echo "Adding a deb-src entry for Debian's main archive"
    printf '%s\n' "$stanza" | sed 's/^Types:.*/Types: deb-src/' |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tq-ranking-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
}

# Unpacks Debian's source package $1 into $cache/src/$1 (once).
fetch_source() {
    local name=$1 dir=$cache/src/$1
    if [[ -f $dir/.fetched ]]; then
        return 0
    fi
    ensure_deb_src
    rm -rf "$dir"
    mkdir -p "$dir"
    # With Debian's patches when the archive has them; some mirrors keep only the upstream
    # tarball of an older upload, which is then used as it is.
    if ! (cd "$dir" && apt-get source -qq "$name" >/dev/null 2>&1); then
        rm -rf "$dir"
        mkdir -p "$dir"
        (cd "$dir" && apt-get source -qq --tar-only "$name" >/dev/null &&
            tar xf ./*.orig.tar.*)
    fi
    touch "$dir/.fetched"
}
source_tree() { # the unpacked tree of source package $1
    find "$cache/src/$1" -mindepth 1 -maxdepth 1 -type d | sort | head -n 1
}

# --- cross Qt --------------------------------------------------------------------------------
build_qt() {
    [[ -f $qt_prefix/.built ]] && return 0
    phase "fetch qt6-base source"
    fetch_source qt6-base
    local tree
    tree=$(source_tree qt6-base)
    phase "cross-build Qt $qt_version (Core Gui Widgets PrintSupport Network Test)"
    # An interrupted build goes on where it stopped.
    rm -rf "$qt_prefix"
    mkdir -p "$cache/build/qt"
    # Host tools (moc, rcc, uic, qlalr...) come from Debian's Qt of the same version.
    (cd "$cache/build/qt" &&
        "$tree/configure" -prefix "$qt_prefix" -xplatform win32-g++ \
            -device-option CROSS_COMPILE=$triple- \
            -qt-host-path /usr -release -shared -opensource -confirm-license \
            -nomake examples -nomake tests \
            -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype \
            -no-icu -no-dbus -no-opengl -no-vulkan -schannel -no-openssl \
            -no-feature-sql -no-feature-concurrent \
            -no-feature-tabletevent \
            -- -DCMAKE_C_COMPILER=$triple-gcc-posix -DCMAKE_CXX_COMPILER=$triple-g++-posix \
            -DCMAKE_RC_COMPILER=$triple-windres -DCMAKE_SYSTEM_NAME=Windows \
            -DCMAKE_SYSTEM_PROCESSOR=AMD64 -DFEATURE_tabletevent=OFF \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
    cmake --build "$cache/build/qt" --parallel "$jobs"
    cmake --install "$cache/build/qt"
    touch "$qt_prefix/.built"
}


# --- libraries in the sysroot ----------------------------------------------------------------
cross_log=""
logged() { # logged <command...>: quiet, with the log's end shown when it fails
    if ! "$@" >>"$cross_log" 2>&1; then
        tail -n 40 "$cross_log"
        echo "failed: $* (log: $cross_log)" >&2
        exit 1
    fi
}
cross_configure() { # cross_configure <source> <build> [cmake options]
    local src=$1 dir=$2
    shift 2
    rm -rf "$dir"
    mkdir -p "$dir"
    cross_log=$dir.log
    : >"$cross_log"
    logged cmake -S "$src" -B "$dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
}
cross_cmake() { # cross_cmake <source> <build> [cmake options]: configure, build, install
    cross_configure "$@"
    logged cmake --build "$2" --parallel "$jobs"
    logged cmake --install "$2"
}

build_libraries() {
    mkdir -p "$prefix"
    if [[ ! -f $prefix/.zlib ]]; then
        phase "zlib (static, for libxlsxwriter)"
        fetch_source zlib
        # Only the static library (Debian's source lacks the DLL's resource file), so
        # libxlsxwriter carries zlib inside its DLL.
        cross_configure "$(source_tree zlib)" "$cache/build/zlib"
        logged cmake --build "$cache/build/zlib" --parallel "$jobs" --target zlibstatic
        mkdir -p "$prefix/include" "$prefix/lib"
        cp "$cache/build/zlib/libzlibstatic.a" "$prefix/lib/"
        cp "$cache/build/zlib/zconf.h" "$(source_tree zlib)/zlib.h" "$prefix/include/"
        touch "$prefix/.zlib"
    fi
    if [[ ! -f $prefix/.qrencode ]]; then
        phase "libqrencode"
        fetch_source qrencode
        cross_cmake "$(source_tree qrencode)" "$cache/build/qrencode" -DBUILD_SHARED_LIBS=ON \
            -DWITH_TOOLS=OFF -DWITH_TESTS=OFF -DWITHOUT_PNG=ON
        touch "$prefix/.qrencode"
    fi
    if [[ ! -f $prefix/.xlsxwriter ]]; then
        phase "libxlsxwriter"
        fetch_source libxlsxwriter
        cross_cmake "$(source_tree libxlsxwriter)" "$cache/build/xlsxwriter" -DBUILD_SHARED_LIBS=ON \
            -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libzlibstatic.a"
        # zlib is inside the DLL: a program that links it needs no -lz of its own.
        sed -i 's/ -lz$//' "$prefix/lib/pkgconfig/xlsxwriter.pc"
        touch "$prefix/.xlsxwriter"
    fi
    # nlohmann-json is header-only: the host's headers and CMake package, copied once.
    if [[ ! -f $prefix/.nlohmann ]]; then
        mkdir -p "$prefix/include" "$prefix/share/cmake"
        cp -r /usr/include/nlohmann "$prefix/include/"
        cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
        touch "$prefix/.nlohmann"
    fi
}

# --- the programs ----------------------------------------------------------------------------
version() {
    sed -n 's/^project(tq_ranking VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt"
}

build_programs() {
    phase "cross-build the station, the companion and the core tests"
    mkdir -p "$build"
    make_icon "$build/tq-ranking.ico"
    if [[ ! -f $build/CMakeCache.txt ]]; then
        cmake -S "$root" -B "$build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
            -DCMAKE_BUILD_TYPE=Release -DTQ_BUILD_BENCH=OFF -DTQ_WARNINGS_AS_ERRORS=ON \
            -DTQ_WINDOWS_ICON="$build/tq-ranking.ico"
    fi
    cmake --build "$build" --parallel "$jobs" --target tq-ranking tq-ranking-cli tq_core_tests tq_data
}

# The DLLs a Windows binary imports that are not Windows' own, found in the cross Qt, the
# sysroot and the MinGW runtime, recursively.
dll_dirs=()
find_dll() {
    local d
    for d in "${dll_dirs[@]}"; do
        if [[ -f $d/$1 ]]; then
            echo "$d/$1"
            return 0
        fi
    done
    return 1
}
imported_dlls() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}
gather_dlls() { # gather_dlls <dest> <binary>...
    local dest=$1 queue=() seen=" " bin name found
    shift
    queue=("$@")
    while [[ ${#queue[@]} -gt 0 ]]; do
        bin=${queue[0]}
        queue=("${queue[@]:1}")
        while read -r name; do
            [[ $seen == *" ${name,,} "* ]] && continue
            seen+="${name,,} "
            if found=$(find_dll "$name"); then
                cp "$found" "$dest/"
                queue+=("$found")
            fi
        done < <(imported_dlls "$bin")
    done
}

gather() {
    phase "gather the program"
    local dist=$build/dist
    rm -rf "$dist"
    mkdir -p "$dist/platforms"
    local gcc_dir
    gcc_dir=$(dirname "$($triple-g++-posix -print-libgcc-file-name)")
    dll_dirs=("$qt_prefix/bin" "$prefix/bin" "$prefix/lib" "$gcc_dir" "/usr/$triple/lib")
    cp "$build/tq-ranking.exe" "$build/tq-ranking-cli.exe" "$dist/"
    cp "$qt_prefix/plugins/platforms/qwindows.dll" "$dist/platforms/"
    cp "$build/data/TQ Ranking.png" "$dist/"
    gather_dlls "$dist" "$dist/tq-ranking.exe" "$dist/tq-ranking-cli.exe" \
        "$dist/platforms/qwindows.dll"
    # Translations, when the build makes them.
    local qm
    while IFS= read -r -d '' qm; do
        mkdir -p "$dist/translations"
        cp "$qm" "$dist/translations/"
    done < <(find "$build" -name '*.qm' -not -path "$dist/*" -print0)
    # Qt's own texts (standard buttons, file dialogs) in the interface's languages: the host's
    # Qt translations, of the same Qt version, which the station looks for beside itself.
    for lang in it es en; do
        qm=/usr/share/qt6/translations/qtbase_$lang.qm
        if [[ -f $qm ]]; then
            mkdir -p "$dist/translations"
            cp "$qm" "$dist/translations/"
        fi
    done
    $triple-strip "$dist"/*.exe "$dist"/*.dll "$dist"/platforms/*.dll
    echo "gathered: $(cd "$dist" && find . -type f | sort | tr '\n' ' ')"
}

# An .ico of the SVG icon: PNG images of 16 to 256 px in the ICO container.
make_icon() {
    local ico=$1 tmp
    tmp=$(mktemp -d)
    for s in 16 24 32 48 64 256; do
        rsvg-convert -w $s -h $s -o "$tmp/$s.png" "$root/data/tq-ranking.svg"
    done
    python3 - "$ico" "$tmp"/{16,24,32,48,64,256}.png <<'PY'
import struct, sys
images = [open(p, 'rb').read() for p in sys.argv[2:]]
sizes = [int(p.rsplit('/', 1)[1].split('.')[0]) for p in sys.argv[2:]]
out = struct.pack('<HHH', 0, 1, len(images))
offset = 6 + 16 * len(images)
for size, data in zip(sizes, images):
    out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
open(sys.argv[1], 'wb').write(out + b''.join(images))
PY
    rm -rf "$tmp"
}

make_installer() {
    phase "installer"
    mkdir -p "$out"
    local v
    v=$(version)
    makensis -V2 -DVERSION="$v" -DDIST="$build/dist" -DICON="$build/tq-ranking.ico" \
        -DOUTFILE="$out/tq-ranking-$v-setup.exe" "$root/data/windows/installer.nsi"
    echo "installer: $out/tq-ranking-$v-setup.exe ($(stat -c %s "$out/tq-ranking-$v-setup.exe") bytes)"
}

# --- the check under Wine --------------------------------------------------------------------
wine=/usr/lib/wine/wine64
check_work=""
xvfb_pid=""
openbox_pid=""
station_pid=""
check_cleanup() {
    local p
    for p in $station_pid $openbox_pid $xvfb_pid; do
        kill "$p" 2>/dev/null || true
    done
    if [[ -n $check_work ]]; then
        for prefix_dir in "$check_work"/prefix-*; do
            [[ -d $prefix_dir ]] && WINEPREFIX=$prefix_dir /usr/lib/wine/wineserver -k 2>/dev/null || true
        done
        rm -rf "$check_work"
    fi
}
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

new_prefix() { # new_prefix <name>: a fresh 64-bit Wine prefix, made the current one
    export WINEPREFIX=$check_work/prefix-$1
    WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot -i >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
}

# Z:\... for a host path, as Wine maps the root.
win_path() { echo "Z:${1//\//\\}"; }

check_core_tests() {
    phase "core tests under Wine"
    new_prefix tests
    local dirs=("$qt_prefix/bin" "$prefix/bin" "$prefix/lib"
        "$(dirname "$($triple-g++-posix -print-libgcc-file-name)")" "/usr/$triple/lib")
    local winepath="" d t name
    for d in "${dirs[@]}"; do winepath+="$(win_path "$d");"; done
    while IFS= read -r t; do
        [[ -n $t ]] || continue
        name=$(basename "$t" .exe)
        # QtTest's own output goes to a file: a Windows console program's standard output
        # does not reach here under Wine. The Debian programs some tests drive (soffice,
        # python3) cannot run inside Windows, so those tests skip there even in CI.
        if (cd "$(dirname "$t")" && env -u CI WINEPATH=$winepath QT_QPA_PLATFORM=offscreen \
            timeout 600 "$wine" "$t" -o "$(win_path "$check_work/$name.log"),txt" \
            >/dev/null 2>&1); then
            pass "$name ($(grep -Eo 'Totals: .*' "$check_work/$name.log" | tail -1))"
        else
            fail "$name under Wine:"
            tail -n 30 "$check_work/$name.log"
        fi
    done <"$build/core_tests.txt"
}

host_build() { # the Linux station and companion to compare with
    if [[ ! -f $root/build/CMakeCache.txt ]]; then
        cmake --preset default -G Ninja -S "$root" >/dev/null
    fi
    cmake --build "$root/build" --parallel "$jobs" --target tq-ranking tq-ranking-cli tq_data
}

# Runs the companion: run_cli <linux|windows> <outdir> <args...>; stdout, stderr and the exit
# code into <outdir>.
run_cli() {
    local which=$1 dir=$2 rc=0
    shift 2
    mkdir -p "$dir"
    if [[ $which == linux ]]; then
        (cd "$dir" && "$root/build/tq-ranking-cli" "$@" >"$dir/stdout" 2>"$dir/stderr") || rc=$?
    else
        (cd "$dir" && WINEPATH="$(win_path "$build/dist")" \
            "$wine" "$build/dist/tq-ranking-cli.exe" "$@" >"$dir/stdout" 2>"$dir/stderr") || rc=$?
    fi
    echo "$rc" >"$dir/rc"
}

check_companion() {
    phase "the companion: Windows beside Linux"
    new_prefix cli
    local events=$check_work/events f base
    mkdir -p "$events/folder.tqr.json"
    for f in "$root"/tests/data/*.tqr.json; do
        base=$(basename "$f" .tqr.json)
        cp "$f" "$events/$base.tqr.json"
        # The same event as Windows writes it.
        python3 -c 'import sys; open(sys.argv[2], "wb").write(open(sys.argv[1], "rb").read().replace(b"\n", b"\r\n"))' \
            "$f" "$events/$base-crlf.tqr.json"
    done
    printf 'not json\n' >"$events/text.tqr.json"
    printf '\xEF\xBB\xBF{}' >"$events/bom.tqr.json"
    local cases=() e
    for e in "$events"/*.tqr.json "$events/missing.tqr.json"; do
        base=$(basename "$e")
        cases+=("check $base" "rank $base" "rank $base --format csv" "rank $base --format json"
            "export $base --csv out.csv --html out.html")
    done
    cases+=("rank x.tqr.json --format xml" "frobnicate" "--version" "--help")
    local n=0 c l w compared=0
    for c in "${cases[@]}"; do
        n=$((n + 1))
        l=$check_work/cli/$n/linux
        w=$check_work/cli/$n/windows
        mkdir -p "$l" "$w"
        # Each side works on its own copies, in its own folder, under the same names.
        cp -r "$events"/. "$l/"
        cp -r "$events"/. "$w/"
        read -ra args <<<"$c"
        run_cli linux "$l" "${args[@]}"
        run_cli windows "$w" "${args[@]}"
        if ! cmp -s "$l/rc" "$w/rc"; then
            fail "companion '$c': exit $(cat "$l/rc") on Linux, $(cat "$w/rc") on Windows"
            head -3 "$w/stderr"
            continue
        fi
        if [[ $(cat "$l/rc") == 0 ]]; then
            cmp -s "$l/stdout" "$w/stdout" || { fail "companion '$c': standard output differs"; continue; }
            for f in out.csv out.html; do
                if [[ -f $l/$f ]] && ! cmp -s "$l/$f" "$w/$f"; then
                    fail "companion '$c': $f differs"
                    continue 2
                fi
            done
        else
            # Paths and the system's own texts differ: the message up to its first ": ".
            local lp wp
            lp=$(head -n 1 "$l/stderr" | sed 's/: .*/: /')
            wp=$(head -n 1 "$w/stderr" | sed 's/: .*/: /')
            [[ $lp == "$wp" && -n $lp ]] || { fail "companion '$c': '$lp' on Linux, '$wp' on Windows"; continue; }
        fi
        compared=$((compared + 1))
    done
    [[ $compared -eq ${#cases[@]} ]] && pass "companion: $compared runs identical to Linux"
}

# --- the installed station on a virtual screen -------------------------------------------------
screen_w=1366
screen_h=768
grabs=${TQ_WIN_GRABS:-$check_work}

start_x() {
    local fifo=$check_work/display
    : >"$fifo"
    Xvfb -displayfd 3 -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
    xvfb_pid=$!
    local i
    for i in $(seq 100); do
        [[ -s $fifo ]] && break
        sleep 0.1
    done
    export DISPLAY=:$(head -n 1 "$fifo")
    openbox >/dev/null 2>&1 &
    openbox_pid=$!
    sleep 1
}

# The station's main window once it is shown maximised: its id on standard output.
station_window() {
    local i wid geometry
    for i in $(seq 120); do
        wid=$(xdotool search --onlyvisible --name '^TQ Ranking$' 2>/dev/null | head -n 1 || true)
        if [[ -n $wid ]]; then
            geometry=$(xdotool getwindowgeometry "$wid" 2>/dev/null | sed -n 's/.*Geometry: //p')
            if [[ ${geometry%x*} == "$screen_w" ]]; then
                sleep 2 # the first paint after the last resize
                echo "$wid"
                return 0
            fi
        fi
        sleep 0.5
    done
    return 1
}

# The header band at 5 points and the four tabs (the current one among them), as
# "x,y r g b" lines, with a PNG of the window. The band's points lie between the title and the
# save status, whose text reaches further left the smaller the window's scale.
sample_points() {
    local x
    for x in 300 500 683 900 1000; do printf '%s,45 ' $x; done
    for x in 20 357 694 1031; do printf '%s,125 ' $x; done
}
grab() { # grab <window> <png>
    # shellcheck disable=SC2046
    xwd -id "$1" -silent | python3 "$root/scripts/xwd-sample.py" "$2" $(sample_points)
}

check_station() {
    phase "installer, installed station and uninstaller under Wine"
    local setup=$1 event_dir=$check_work/station-event
    new_prefix install
    "$wine" "$setup" /S
    /usr/lib/wine/wineserver -w
    local programs="$WINEPREFIX/drive_c/Program Files/TQ Ranking"
    local menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/TQ Ranking.lnk"
    local uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TQ Ranking'
    if [[ -f $programs/tq-ranking.exe && -f $programs/platforms/qwindows.dll && -f $menu ]] &&
        "$wine" reg query "$uninstall_key" /reg:64 >/dev/null 2>&1 &&
        "$wine" reg query 'HKLM\Software\Classes\.json\OpenWithProgids' /reg:64 2>/dev/null |
        grep -q TQRanking.Event; then
        pass "installed silently: program, Start menu entry, Add/Remove Programs, Open with .json"
    else
        fail "the silent install did not put everything in place"
        ls -la "$programs" 2>&1 | head
    fi

    mkdir -p "$event_dir" "$grabs"
    start_x
    local event=ranking_worked_example.tqr.json wid
    # The Linux station on the same screen, for the colours.
    mkdir -p "$check_work/linux-event"
    cp "$root/tests/data/$event" "$check_work/linux-event/"
    # On the X server, whatever platform the caller's environment names (the suite's is
    # offscreen).
    QT_QPA_PLATFORM=xcb "$root/build/tq-ranking" "$check_work/linux-event/$event" \
        >"$check_work/linux-station.log" 2>&1 &
    station_pid=$!
    if wid=$(station_window); then
        grab "$wid" "$grabs/linux-station.png" >"$check_work/linux.samples"
    else
        fail "the Linux station showed no window"
        tail -n 20 "$check_work/linux-station.log"
        : >"$check_work/linux.samples"
    fi
    kill "$station_pid" 2>/dev/null || true
    wait "$station_pid" 2>/dev/null || true
    station_pid=""

    cp "$root/tests/data/$event" "$event_dir/"
    env -u QT_QPA_PLATFORM "$wine" "C:\\Program Files\\TQ Ranking\\tq-ranking.exe" \
        "$(win_path "$event_dir/$event")" \
        >"$check_work/station.log" 2>&1 &
    station_pid=$!
    if wid=$(station_window); then
        pass "the installed station shows its window"
        grab "$wid" "$grabs/windows-station.png" >"$check_work/windows.samples"
        if python3 - "$check_work/linux.samples" "$check_work/windows.samples" <<'PY'; then
import sys
def read(p):
    return {l.split()[0]: [int(v) for v in l.split()[1:]] for l in open(p) if ',' in l}
linux, windows = read(sys.argv[1]), read(sys.argv[2])
bad = [f"{k}: Linux {linux[k]}, Windows {windows.get(k)}" for k in linux
       if k not in windows or any(abs(a - b) > 8 for a, b in zip(linux[k], windows[k]))]
print("\n".join(f"  {k} {' '.join(map(str, v))}" for k, v in windows.items()))
if bad:
    print("colours differ:\n  " + "\n  ".join(bad))
    sys.exit(1)
PY
            pass "header band and tabs within 8 per channel of the Linux station"
        else
            fail "the Windows station's colours differ from the Linux station's"
        fi
        # Opening the event rewrites it (the migration's save), in Windows' text form.
        local i opened=no
        for i in $(seq 40); do
            if [[ -f $event_dir/nomeranking.json ]] && grep -q $'\r$' "$event_dir/$event"; then
                opened=yes
                break
            fi
            sleep 0.5
        done
        if [[ $opened == yes ]]; then
            pass "the station opened the event file given on its command line (saved with CR LF)"
        else
            fail "the station did not open the event file given on its command line"
        fi
    else
        fail "the installed station showed no window"
        tail -n 20 "$check_work/station.log"
    fi
    kill "$station_pid" 2>/dev/null || true
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    station_pid=""

    "$wine" "C:\\Program Files\\TQ Ranking\\uninstall.exe" /S
    /usr/lib/wine/wineserver -w
    local i
    for i in $(seq 20); do
        [[ -e $programs ]] || break
        sleep 0.5
    done
    if [[ ! -e $programs && ! -e $menu ]] &&
        ! "$wine" reg query "$uninstall_key" /reg:64 >/dev/null 2>&1; then
        pass "the uninstaller removed the program, its menu entry and its registration"
    else
        fail "the uninstaller left things behind"
        find "$programs" 2>/dev/null | head
    fi
}

need_packages g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev \
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n cmake \
    ninja-build nsis wine wine64 librsvg2-bin python3
mkdir -p "$cache"

if [[ $mode == check ]]; then
    setup=$out/tq-ranking-$(version)-setup.exe
    if [[ ! -f $qt_prefix/.built || ! -f $build/dist/tq-ranking.exe || ! -f $setup ]]; then
        echo "no Windows build to check: run scripts/windows.sh first" >&2
        exit 1
    fi
    need_packages xvfb openbox xdotool x11-apps
    check_work=$(mktemp -d)
    grabs=${TQ_WIN_GRABS:-$check_work}
    trap check_cleanup EXIT
    export WINEDEBUG=-all WINEARCH=win64
    phase "the Linux station and companion"
    host_build >/dev/null
    check_core_tests
    check_companion
    check_station "$setup"
    phase_end
    echo "== total: $(($(date +%s) - total_start)) s"
    if [[ $failures -gt 0 ]]; then
        echo "Windows check: $failures failure(s)"
        exit 1
    fi
    echo "Windows check: all passed"
    exit 0
fi

build_qt
build_libraries
if [[ $mode == build ]]; then
    build_programs
    gather
    make_installer
fi
phase_end
echo "== total: $(($(date +%s) - total_start)) s"
exit
}
