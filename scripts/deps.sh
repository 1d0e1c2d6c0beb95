#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need: one line per step;
# apt's own output goes to a log file, named when a step fails.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  nlohmann-json3-dev libsqlite3-dev libfmt-dev libcurl4-openssl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#packages[@]} packages are installed"
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "deps: ${missing[*]} missing; run this as root (sudo is not installed)" >&2
    exit 1
  fi
  sudo="sudo"
fi
log=$(mktemp "${TMPDIR:-/tmp}/tamsel-deps-XXXXXX.log")
step() {
  local what=$1
  shift
  echo "deps: $what"
  if ! "$@" >>"$log" 2>&1; then
    echo "deps: that step failed; apt's output is in $log" >&2
    exit 1
  fi
}
# Through env: sudo drops the caller's environment.
apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get)
step "updating the package lists" "${apt[@]}" update
step "installing ${#missing[@]} packages: ${missing[*]}" "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
rm -f "$log"
echo "deps: done"
