#!/usr/bin/env bash
# Tavorin set-up: installs what is missing (Debian 12), builds, then runs the
# program or the test suite.
#   ./tavorin.sh run  [program arguments]
#   ./tavorin.sh test [ctest arguments]
#   ./tavorin.sh test --sanitize [ctest arguments]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${TAVORIN_BUILD_DIR:-$here/build}"

packages=(g++ cmake ninja-build pkgconf ccache
          qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-multimedia-dev
          qt6-translations-l10n libzip-dev libqrencode-dev libjpeg-dev zlib1g-dev
          xvfb xauth fonts-dejavu-core desktop-file-utils appstream)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "tavorin: installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_all() {
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
  fi
  cmake --build "$build" --parallel "$(nproc)"
}

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# in its own build folder; any finding fails the test that met it.
test_sanitize() {
  local sbuild="${TAVORIN_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
  if [ ! -f "$sbuild/build.ninja" ]; then
    cmake -S "$here" -B "$sbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVORIN_SANITIZE=ON
  fi
  cmake --build "$sbuild" --parallel "$(nproc)"
  export QT_QPA_PLATFORM=offscreen
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
  export LSAN_OPTIONS="suppressions=$here/tests/sanitize/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  cd "$sbuild"
  ctest --output-on-failure --timeout 1800 "$@"
}

cmd="${1:-}"
[ $# -gt 0 ] && shift
case "$cmd" in
  run)
    install_missing
    build_all
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
      echo "tavorin: no display found (DISPLAY is not set); start it from a graphical session." >&2
      exit 1
    fi
    exec "$build/bin/tavorin" "$@"
    ;;
  test)
    install_missing
    if [ "${1:-}" = --sanitize ]; then
      shift
      test_sanitize "$@"
      exit
    fi
    build_all
    export QT_QPA_PLATFORM=offscreen
    cd "$build"
    ctest --output-on-failure --timeout 600 "$@"
    ;;
  *)
    echo "usage: $0 run [arguments] | test [--sanitize] [ctest arguments]" >&2
    exit 2
    ;;
esac
