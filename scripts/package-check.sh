#!/usr/bin/env bash
# Makes the Debian package, checks it with lintian, installs it with apt-get, runs both programs
# from /usr/bin outside the checkout, then removes and purges it and checks that none of its files
# is left behind. Needs root or sudo; the machine is left as it was (korvane not installed).
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
# Another install may hold the package lock for a while (parallel builds on one machine).
APT=($SUDO apt-get -o DPkg::Lock::Timeout=600)
DPKG=($SUDO dpkg)

# The check ends by purging the package: never on a machine whose user installed it.
if dpkg-query -W -f='${Status}' korvane 2>/dev/null | grep -q "install ok installed"; then
  echo "package-check: korvane is installed on this machine; remove it first (sudo apt-get remove korvane)" >&2
  exit 1
fi

deb=$(bash scripts/package.sh | tail -n 1)
echo "== package $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"

echo "== lintian"
lintian --fail-on error "$deb"

work=$(mktemp -d)
cleanup() {
  if dpkg-query -W korvane >/dev/null 2>&1; then "${DPKG[@]}" --purge korvane >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== install"
DEBIAN_FRONTEND=noninteractive "${APT[@]}" install -y -qq --no-install-recommends "$deb" >/dev/null
dpkg-query -L korvane | sort > "$work/files"

echo "== run from /usr/bin"
# A user of our own: the programs find everything through their install prefix, nothing through
# the checkout, the build tree or the caller's settings.
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
(
  cd "$work"
  run=(env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$work/home" XDG_CONFIG_HOME="$work/config"
    XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/korvane-no-session-bus)
  "${run[@]}" /usr/bin/korvane-cli --simulate devices | tee devices.txt
  grep -q "USB" devices.txt
  "${run[@]}" xvfb-run -a -s "-screen 0 1920x1080x24" /usr/bin/korvane --simulate --screenshot="$work/home.png"
  # A drawn window is tens of KiB; an empty or undrawn one compresses to far less than 10 KB.
  [ "$(stat -c %s "$work/home.png")" -gt 10000 ]
  echo "picture of the window: $(stat -c %s "$work/home.png") bytes"
)

echo "== remove and purge"
"${DPKG[@]}" -r korvane >/dev/null
"${DPKG[@]}" --purge korvane >/dev/null
left=0
while IFS= read -r path; do
  # Folders the package shares with others (/usr/bin, /usr/share/icons/...) stay; its own
  # folders must go like its files.
  if [ -d "$path" ] && [[ "$path" != *korvane* ]]; then continue; fi
  if [ -e "$path" ] || [ -L "$path" ]; then
    echo "left behind: $path" >&2
    left=1
  fi
done < "$work/files"
if ls /var/lib/dpkg/info/korvane.* >/dev/null 2>&1; then
  echo "left behind: $(ls /var/lib/dpkg/info/korvane.*)" >&2
  left=1
fi
[ "$left" -eq 0 ]
echo "== package check passed"
