#!/usr/bin/env bash
# Tavorin set-up: installs what is missing (Debian 12), builds, then runs the
# program or the test suite.
#   ./tavorin.sh run  [program arguments]
#   ./tavorin.sh test [ctest arguments]
#   ./tavorin.sh test --sanitize [ctest arguments]
#   ./tavorin.sh fuzz [seconds per target] [target...]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${TAVORIN_BUILD_DIR:-$here/build}"

packages=(g++ cmake ninja-build pkgconf ccache
          qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-multimedia-dev
          qt6-translations-l10n libzip-dev libqrencode-dev libjpeg-dev zlib1g-dev
          xvfb xauth fonts-dejavu-core desktop-file-utils appstream)

# Only the fuzz targets need clang and its libFuzzer runtime.
fuzz_packages=(clang libclang-rt-14-dev)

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

install_fuzz_tools() {
  local packages=("${fuzz_packages[@]}")
  install_missing
}

# The libFuzzer targets (fuzz/), each run for the given seconds on a copy of
# its seed corpus in a build folder of their own; one line per target with
# its executions and findings (crash, leak, timeout, out of memory), kept in
# build-fuzz/runs/<target>/.
run_fuzz() {
  local seconds="${1:-60}"
  [ $# -gt 0 ] && shift
  local fbuild="${TAVORIN_FUZZ_BUILD_DIR:-$here/build-fuzz}"
  if [ ! -f "$fbuild/build.ninja" ]; then
    CXX=clang++ cmake -S "$here" -B "$fbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVORIN_FUZZ=ON
  fi
  local targets=("$@")
  if [ ${#targets[@]} -eq 0 ]; then
    for d in "$here"/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
  fi
  cmake --build "$fbuild" -j2 --target "${targets[@]}"
  local total=0 findings=0
  printf '%-16s %14s %9s\n' target executions findings
  for t in "${targets[@]}"; do
    local run="$fbuild/runs/$t"
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/findings"
    cp "$here/fuzz/corpus/$t"/* "$run/corpus/"
    "$fbuild/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$run/findings/" "$run/corpus" >"$run/log" 2>&1 || true
    local execs found
    execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log" | tail -1)"
    found="$(find "$run/findings" -type f | wc -l)"
    [ -n "$execs" ] || found=$((found + 1)) # stopped without its statistics
    printf '%-16s %14s %9s\n' "$t" "${execs:-?}" "$found"
    total=$((total + ${execs:-0}))
    findings=$((findings + found))
  done
  printf '%-16s %14s %9s\n' total "$total" "$findings"
  [ "$findings" -eq 0 ] || { echo "tavorin: findings are in $fbuild/runs/<target>/findings and log" >&2; return 1; }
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
  fuzz)
    install_missing
    install_fuzz_tools
    run_fuzz "$@"
    ;;
  *)
    echo "usage: $0 run [arguments] | test [--sanitize] [ctest arguments] | fuzz [seconds] [target...]" >&2
    exit 2
    ;;
esac
