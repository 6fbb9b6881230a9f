#!/usr/bin/env bash
# Builds the consumer host against an installed Windows package (a `cmake --install` prefix or
# an unpacked ZIP) with the mingw-w64 toolchain through find_package(KelImage CONFIG), puts the
# package's DLLs beside it as a user would, and runs it under Wine.
#   tests/consumer/windows_host.sh PREFIX
set -euo pipefail
prefix=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$source_dir/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/build" >/dev/null
cp "$prefix"/bin/*.dll "$work/build/"

# shellcheck source=scripts/wine-env
source "$root/scripts/wine-env"
run=(wine "$work/build/consumer.exe")
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a "${run[@]}"); fi
# Wine's own chatter goes to stderr, shown only when the host fails.
if ! "${run[@]}" >"$work/out" 2>"$work/err"; then
  tr -d '\r' <"$work/out"
  cat "$work/err" >&2
  exit 1
fi
tr -d '\r' <"$work/out"
