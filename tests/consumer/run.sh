#!/usr/bin/env bash
# Installs the built tree into a scratch prefix, then builds a host against it twice:
# through find_package(KelImage CONFIG) and through pkg-config.
set -euo pipefail
build_dir=$1
source_dir=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build" >/dev/null
"$work/build/consumer"
SDL_VIDEODRIVER=offscreen "$work/build/consumer_classic"

libdir=$(find "$work/prefix" -name kelimage.pc -printf '%h\n' | head -n 1)
export PKG_CONFIG_PATH="$libdir"
# shellcheck disable=SC2046
c++ "$source_dir/main.cpp" -o "$work/consumer-pc" $(pkg-config --cflags --libs kelimage)
LD_LIBRARY_PATH="$work/prefix/lib:$(dirname "$libdir")" "$work/consumer-pc"
