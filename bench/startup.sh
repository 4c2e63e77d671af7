#!/usr/bin/env bash
# Start-up time (until the main window is mapped) and resident memory at that moment,
# for the program on the bundled example and for an empty Qt Widgets window, under Xvfb.
# Usage: bench/startup.sh [rounds]   (builds a release build in build-startup)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-7}"
build="$root/build-startup"
work="$(mktemp -d)"
trap 'kill "${xvfb_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMNEMORA_TESTS=OFF >/dev/null
cmake --build "$build" --target mnemora >/dev/null

# The floor: the smallest Qt Widgets program that maps a window.
mkdir -p "$work/empty"
cat >"$work/empty/main.cpp" <<'CPP'
#include <QApplication>
#include <QWidget>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("empty-window");
    w.resize(569, 150);
    w.show();
    return app.exec();
}
CPP
cat >"$work/empty/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.22)
project(empty LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(empty main.cpp)
target_link_libraries(empty Qt6::Widgets)
CMAKE
cmake -S "$work/empty" -B "$work/empty/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/empty/build" >/dev/null

display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
sleep 1
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Prints "milliseconds kilobytes" for one start of the command until a window named $1 maps.
measure() {
    local title="$1"
    shift
    local start end pid rss
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --name "$title" >/dev/null
    end=$(date +%s%N)
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(((end - start) / 1000000)) $rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

: >"$work/program" ; : >"$work/empty.txt"
for _ in $(seq "$rounds"); do
    measure '^Mnemora Win - ' "$build/mnemora" "$build/examples/sekai.mnr" >>"$work/program"
    measure '^empty-window$' "$work/empty/build/empty" >>"$work/empty.txt"
done

p_ms=$(cut -d' ' -f1 "$work/program" | median)
p_kb=$(cut -d' ' -f2 "$work/program" | median)
e_ms=$(cut -d' ' -f1 "$work/empty.txt" | median)
e_kb=$(cut -d' ' -f2 "$work/empty.txt" | median)
echo "rounds: $rounds"
echo "startup_ms   program $p_ms   empty window $e_ms   ratio $(awk -v a="$p_ms" -v b="$e_ms" 'BEGIN {printf "%.2f", a / b}') (goal <= 1.5)"
echo "rss_kb       program $p_kb   empty window $e_kb   ratio $(awk -v a="$p_kb" -v b="$e_kb" 'BEGIN {printf "%.2f", a / b}') (goal <= 1.3)"
