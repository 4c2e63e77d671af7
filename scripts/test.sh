#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through CTest: once in the normal
# build, then the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
# checks the formatting of every source on the way.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
(cd "$root/build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)

echo "== formatting"
(cd "$root" && find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -not -path 'tests/data/*' -print0 |
  xargs -0 clang-format-14 --dry-run --Werror)

echo "== sanitizers"
cmake --preset debug -S "$root" >/dev/null
cmake --build "$root/build-debug" --parallel "$(nproc)"
# Qt and fontconfig keep caches until exit, which LeakSanitizer reports as leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
(cd "$root/build-debug" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
