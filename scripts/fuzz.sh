#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for the given number of seconds
# (default 300), starting from the seed corpus in fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
ensure_packages cmake ninja-build clang libclang-rt-14-dev nlohmann-json3-dev libfmt-dev \
    libfast-float-dev

seconds="${1:-300}"
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DJ6_BUILD_FUZZ=ON -DJ6_SANITIZE=ON \
    -DJ6_BUILD_TESTS=OFF -DJ6_BUILD_BENCH=OFF -DJ6_BUILD_GUI=OFF
cmake --build "$build"

# Inputs up to 4 KiB, but bitmaps up to 256 KiB: enough for stored images of
# a million pixels, so the fuzzer also works on images that come near the
# decoded-size bound instead of only on tiny ones.
max_len() { if [ "$1" = bmp ]; then echo 262144; else echo 4096; fi; }

for target in ${FUZZ_TARGETS:-ini_reader number_text number_conversions fixed_text engine \
    exact_profile bmp version_block batch_arguments parameter_file_edit cell_text}; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    echo "== $target: ${seconds}s" >&2
    "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
        -max_len="$(max_len "$target")" -print_final_stats=1 "$corpus" "fuzz/corpus/$target" 2>&1 |
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|slowest|==|SUMMARY|INFO: seed)|ERROR|Done' >&2
done
