#!/usr/bin/env bash
# Builds the release programs and makes the Debian package korvane_<version>_<arch>.deb at the
# top of the checkout (older ones are removed first); prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh package --target korvane --target korvane-cli
rm -f korvane_*.deb build-deb/packages/korvane_*.deb
(cd build-deb && cpack -G DEB >/dev/null)
mv build-deb/packages/korvane_*.deb .
ls "$PWD"/korvane_*.deb
