#!/usr/bin/env bash
# Builds the reply-framing fuzz target with clang (libFuzzer, AddressSanitizer,
# UBSan) in build-fuzz/ and runs it for about 30 seconds (FUZZ_SECONDS).
# Any finding fails the script and leaves the crashing input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DSORVANTA_FUZZ=ON \
  -DSORVANTA_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --target link_fuzz_ReplyFraming -j"${JOBS:-$(nproc)}"

# A few real replies to start from: an acknowledgement, a probe answer, a
# parameter block, and one frame with a length byte of 0.
corpus=build-fuzz/fuzz-corpus
mkdir -p "$corpus"
printf '\x10\x02\x01\x00\x01\x01\x10\x03\x00' >"$corpus/ack"
printf '\x55\x10\x10\x02\x05\x00\x01\x14\x10\x03\x2a' >"$corpus/garbage-then-frame"
printf '\x10\x02\x01\x00\x00\x10\x03\x11' >"$corpus/length-zero"
{ printf '\x10\x02\x01\x00\x2a\x24\x03'; head -c 40 /dev/zero; printf '\x10\x03\x00'; } >"$corpus/param-block"

cd build-fuzz
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  tests/link/link_fuzz_ReplyFraming -max_total_time="${FUZZ_SECONDS:-30}" -max_len=1024 -print_final_stats=1 fuzz-corpus
echo "Reply framing fuzzed for ${FUZZ_SECONDS:-30} s: no finding."
