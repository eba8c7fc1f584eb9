#!/usr/bin/env bash
# Configures and builds one flavour of the tree: every target, or only the ones named.
#   scripts/build.sh [release|asan|tsan|package] [--target NAME]... [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
shift || true
# Release programs resolve every symbol at start-up and keep their relocations read-only
# (a link-time choice: compiled objects, and so ccache's entries, stay the same).
hardened=(-DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" -DCMAKE_SHARED_LINKER_FLAGS="-Wl,-z,relro,-z,now")
case "$flavour" in
  release) dir=build; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "${hardened[@]}") ;;
  asan) dir=build-asan; args=(-DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=address) ;;
  tsan) dir=build-tsan; args=(-DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=thread) ;;
  # The Debian package's tree: the release compiler flags (ccache serves both), installed under /usr.
  package) dir=build-deb; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "${hardened[@]}" -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF) ;;
  *) echo "usage: scripts/build.sh [release|asan|tsan|package] [--target NAME]... [cmake args...]" >&2; exit 2 ;;
esac
targets=()
while [ $# -ge 2 ] && [ "$1" = --target ]; do
  targets+=(--target "$2")
  shift 2
done
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B "$dir" -G Ninja "${args[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
