#!/usr/bin/env bash
# Installs the Debian packages (scripts/package) on this machine with dpkg -i, lets apt bring
# their dependencies, then builds and runs the consumer host against them through
# find_package(KelImage) and through pkg-config. Meant for a fresh Debian 12 machine, as root:
#   tests/consumer/check_packages.sh build/package
set -euo pipefail
debs=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DEBIAN_FRONTEND=noninteractive

apt-get update -q >/dev/null
dpkg -i "$debs"/libkelimage0_*.deb "$debs"/libkelimage-dev_*.deb || apt-get install -y -q -f --no-install-recommends
dpkg -s libkelimage0 libkelimage-dev | grep -E '^(Package|Status|Version)'
apt-get install -y -q --no-install-recommends g++ cmake ninja-build pkg-config >/dev/null

cmake -S "$source_dir" -B "$work/build" -G Ninja >/dev/null
cmake --build "$work/build" >/dev/null
"$work/build/consumer"
# shellcheck disable=SC2046
c++ "$source_dir/main.cpp" -o "$work/consumer-pc" $(pkg-config --cflags --libs kelimage)
"$work/consumer-pc"
echo "check_packages: both hosts built and ran against the installed packages"
