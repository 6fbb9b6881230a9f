#!/usr/bin/env bash
# Checks what the Windows ZIP holds against what it promises: under kelimage-<version>-win64/,
# the two DLLs stripped of their symbols and debug information, the import libraries, the CMake
# package with the manifest object, kelimage.pc, the manifest, LICENSE, CHANGELOG.md, and the
# headers of the Windows include tree (include/win32 in place of its Linux namesakes), nothing else.
#   tests/consumer/check_windows_package.sh build/package/kelimage-<version>-win64.zip
set -euo pipefail
zip=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
top=$(basename "$zip" .zip)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "check_windows_package: $*" >&2; status=1; }

unzip -Z1 "$zip" | grep -v '/$' | sed "s|^$top/||" | sort >"$work/listed"
if unzip -Z1 "$zip" | grep -qv "^$top/"; then fail "an entry lies outside $top/"; fi

# The headers: the common tree without what the Windows tree replaces or has no use for (the
# Linux declarations of what the real windows.h brings), the Windows tree, the version header.
(cd "$root/include/win32" && find kelimage -type f) | sort >"$work/win32-headers"
(cd "$root/include" && find kelimage -type f) | sort |
  grep -vxF -f "$work/win32-headers" |
  grep -vx -e kelimage/platform/winbase.h -e kelimage/platform/winuser_keys.h -e kelimage/platform/winuser_classes.h |
  grep -v '^kelimage/classic-linux/' >"$work/common-headers"
{
  sed 's|^|include/|' "$work/win32-headers" "$work/common-headers"
  echo include/kelimage/KelVersion.h
  printf '%s\n' bin/libkelimage.dll bin/libkelplatform.dll lib/libkelimage.dll.a lib/libkelplatform.dll.a lib/libkelimage_main.a \
    lib/cmake/KelImage/KelImageConfig.cmake lib/cmake/KelImage/KelImageConfigVersion.cmake \
    lib/cmake/KelImage/KelImageTargets.cmake lib/cmake/KelImage/kelimage-utf8-manifest.o \
    lib/pkgconfig/kelimage.pc share/kelimage/utf8.manifest LICENSE CHANGELOG.md
} | sort >"$work/expected"
# The targets' per-configuration file is named after the build type.
targets_config='lib/cmake/KelImage/KelImageTargets-[a-z]*\.cmake'
grep -qx "$targets_config" "$work/listed" || fail "no KelImageTargets-<config>.cmake"
grep -vx "$targets_config" "$work/listed" >"$work/listed-fixed" || true
if ! diff -u "$work/expected" "$work/listed-fixed" >"$work/diff"; then
  fail "the contents differ from the promise (- missing, + unexpected):"
  tail -n +3 "$work/diff" | grep '^[-+]' >&2
fi

# The Windows platform headers byte for byte, whatever the file times of the checkout.
while read -r header; do
  if ! unzip -p "$zip" "$top/include/$header" | cmp -s - "$root/include/win32/$header"; then
    fail "include/$header is not the Windows header"
  fi
done <"$work/win32-headers"

# Stripped: no symbol table, no debug sections.
for dll in libkelimage.dll libkelplatform.dll; do
  unzip -p "$zip" "$top/bin/$dll" >"$work/$dll"
  if x86_64-w64-mingw32-objdump -h "$work/$dll" | grep -q '\.debug_'; then fail "bin/$dll carries debug sections"; fi
  if [ -n "$(x86_64-w64-mingw32-nm "$work/$dll" 2>/dev/null | head -n 1)" ]; then fail "bin/$dll carries symbols"; fi
done

if [ $status -eq 0 ]; then
  echo "check_windows_package: $(basename "$zip") holds what it promises ($(wc -l <"$work/listed") files, $(stat -c %s "$zip") bytes)"
fi
exit $status
