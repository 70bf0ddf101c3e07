#!/usr/bin/env bash
# Builds the benchmarks in a Release build (build-rel) and runs the set that
# docs/performance.md reports, one after the other, in one run: the base map,
# the full-script play, seeks, start-up, the flood fill with its
# comparisons and search. Each benchmark's console output is shown and its JSON kept in
# build-rel/bench-results. Run it on an otherwise idle machine.
#   BENCH_OUT   folder for the JSON results (default build-rel/bench-results)
# The comparison with OpenCV's flood fill is built only when OpenCV is
# installed (Debian: libopencv-dev); without it the flood-fill benchmark runs
# the other comparisons and this script says so.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-rel"
out="${BENCH_OUT:-$build/bench-results}"
benches=(BaseMapBench FullScriptBench SeekBench StartUpBench FloodFillBench SearchBench)

# Configured again each time, so that an OpenCV installed since is found.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target data "${benches[@]}"
export TEMPORAMA_DATA="$build/data"
mkdir -p "$out"

if grep -q 'TEMPORAMA_HAVE_OPENCV' "$build/build.ninja"; then
  echo "OpenCV found: the flood fill is compared with cv::floodFill."
else
  echo "OpenCV not installed (libopencv-dev): the flood fill is run without the OpenCV comparison."
fi

run() {
  local name="$1"
  shift
  echo
  echo "== $name"
  "$build/bench/$name" --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@"
}

uptime
run BaseMapBench
run FullScriptBench
run SeekBench
run StartUpBench
run FloodFillBench --benchmark_repetitions=20 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true
run SearchBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
uptime
echo
echo "JSON results in $out"
