#!/usr/bin/env bash
# The Windows build as a host gets it: installs the build into a scratch prefix and builds and
# runs the consumer host against it under Wine (tests/consumer/windows_host.sh); then makes the
# ZIP from the same build (cpack), checks what it holds (check_windows_package.sh) and that it
# holds the same files as the install.
#   tests/consumer/run_windows.sh WINDOWS_BUILD_DIR
set -euo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" --strip >/dev/null
"$source_dir/windows_host.sh" "$work/prefix"

cpack --config "$build_dir/CPackConfig.cmake" -B "$work/package" >/dev/null
zip="$work/package/$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake").zip"
"$source_dir/check_windows_package.sh" "$zip"
(cd "$work/prefix" && find . -type f | sort) >"$work/installed"
unzip -q "$zip" -d "$work/unzipped"
(cd "$work/unzipped/$(basename "$zip" .zip)" && find . -type f | sort) >"$work/zipped"
if ! diff -u "$work/installed" "$work/zipped"; then
  echo "run_windows: the ZIP and the install hold different files" >&2
  exit 1
fi
