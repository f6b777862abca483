#!/usr/bin/env bash
# Times the windowed game's first frame under a private Xvfb: the median of N runs with Mesa's
# shader cache cold and warm, and with the game's own program cache cold and warm.
# Usage: scripts/first_frame.sh [BINARY] [RUNS] [SCENE]; run it pinned (taskset) on an idle core set.
# The figure is the report's first_frame_ms, from the program's static set-up; `help` wall time
# adds what loading the shared libraries costs before that.
set -euo pipefail
binary=${1:-./build/chainrun}
runs=${2:-7}
scene=${3:-1}
work=$(mktemp -d "/tmp/first_frame.$$.XXXX")
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

# One play run: waits for the first frame in the report written at SIGTERM, retrying longer.
first_frame() {
  local run=$1
  for wait in 2 4 8; do
    rm -f "$run/report.json"
    timeout 30 "$binary" play --scene "$scene" --save "$run/save.db" --report "$run/report.json" >"$run/log" 2>&1 &
    local pid=$!
    sleep "$wait"
    kill -TERM "$pid"
    wait "$pid" || true
    local ms
    ms=$(jq -r '.first_frame_ms // 0' "$run/report.json" 2>/dev/null || echo 0)
    if [ "$ms" != 0 ]; then echo "$ms"; return; fi
  done
  echo "no first frame; the game said:" >&2; cat "$run/log" >&2; return 1
}

# Runs one way RUNS times; $1 names it, $2 says which caches start warm: mesa, ours, both, none,
# or off (Mesa's cache disabled, which also leaves the driver without program binaries).
measure() {
  local name=$1 warm=$2 values=()
  for i in $(seq "$runs"); do
    local run="$work/$name.$i"
    mkdir -p "$run"
    local mesa="$run/mesa" ours="$run/cache"
    if [[ $warm == mesa || $warm == both ]]; then mesa="$work/mesa-warm"; fi
    if [[ $warm == ours || $warm == both ]]; then ours="$work/ours-warm.$name"; fi
    mkdir -p "$mesa" "$ours"
    local off=false
    [[ $warm == off ]] && off=true
    values+=("$(MESA_SHADER_CACHE_DISABLE=$off MESA_SHADER_CACHE_DIR=$mesa XDG_CACHE_HOME=$ours first_frame "$run")")
  done
  printf '%-28s median %7.1f ms   runs %s\n' "$name" "$(printf '%s\n' "${values[@]}" | median)" "${values[*]}"
}

# Warm both caches once, then time each way.
mkdir -p "$work/warmup" "$work/mesa-warm"
MESA_SHADER_CACHE_DIR=$work/mesa-warm XDG_CACHE_HOME=$work/warmup first_frame "$work/warmup" >/dev/null
for name in mesa-cold.ours-warm mesa-warm.ours-warm; do cp -r "$work/warmup" "$work/ours-warm.$name"; done
measure mesa-cold.ours-cold none
measure mesa-cold.ours-warm ours
measure mesa-warm.ours-cold mesa
measure mesa-warm.ours-warm both
measure mesa-off off

help=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$binary" help >/dev/null
  help+=("$(( ($(date +%s%N) - start) / 1000 ))")
done
printf '%-28s median %7.1f ms   runs (us) %s\n' "help wall time" "$(printf '%s\n' "${help[@]}" | median | awk '{print $1/1000}')" "${help[*]}"
