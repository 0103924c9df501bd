#!/usr/bin/env bash
# The wasm build's autoplay under node prints the same JSON lines as the desktop build for the
# same seed and policy: one code base, one game, whichever toolchain built it.
#   web/test/autoplay-same.sh NATIVE_PROGRAM BUILD_WEB_DIR
set -euo pipefail
native=${1:?usage: autoplay-same.sh NATIVE_PROGRAM BUILD_WEB_DIR}
web=$(cd "${2:?usage: autoplay-same.sh NATIVE_PROGRAM BUILD_WEB_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
for run in "first 3 2" "greedy 5 2" "random 7 2"; do
  set -- $run
  policy=$1 seed=$2 runs=$3
  "$native" --headless --autoplay --runs "$runs" --seed "$seed" --policy "$policy" > "$work/native" 2>/dev/null
  # Emscripten 3.1.6 loads its wasm with fetch() when node has one, which cannot read a file.
  (cd "$web" && node --no-experimental-fetch index.js --headless --autoplay --runs "$runs" --seed "$seed" \
     --policy "$policy") > "$work/wasm" 2>/dev/null
  if [ -s "$work/native" ] && cmp -s "$work/native" "$work/wasm"; then
    echo "ok   $policy seed $seed: $(wc -l < "$work/native") identical lines"
    passed=$((passed + 1))
  else
    echo "FAIL $policy seed $seed: the lines differ"
    diff <(head -c 2000 "$work/native") <(head -c 2000 "$work/wasm") | head -5 || true
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
