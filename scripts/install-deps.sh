#!/usr/bin/env bash
# Installs the Debian packages Halvorn needs to build, run and test; with --set NAME one of the
# other sets below; or the packages named on the command line. As root it installs what is
# missing with apt-get; otherwise it prints the command to run.
#   --set check     the tools the install tests check with: the desktop entry, the AppStream
#                   metadata, the manual pages and the Debian package's dependencies
#   --set lint      lintian, for make package-lint
#   --set windows   the MinGW-w64 cross compiler, GoogleTest's sources and Wine, for
#                   make test-windows
set -euo pipefail

packages=("$@")
if [ "${1:-}" = "--set" ]; then
  case "${2:-}" in
    check) packages=(desktop-file-utils appstream man-db dpkg-dev) ;;
    lint) packages=(lintian) ;;
    windows) packages=(cmake make g++-mingw-w64-x86-64-posix mingw-w64-tools googletest
      nlohmann-json3-dev wine64) ;;
    *) echo "install-deps.sh: unknown set '${2:-}'" >&2 && exit 2 ;;
  esac
fi
[ ${#packages[@]} -gt 0 ] || packages=(
  cmake g++ make pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev zlib1g-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth xdotool time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Halvorn needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
