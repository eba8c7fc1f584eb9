#!/usr/bin/env bash
# Prints the desktop program's resource figures as a table, from a release build:
#   - wake-ups per second of every thread (voluntary context switches from /proc/PID/task/*/status)
#     and the processor share, over a window of idle time with the window shown, and again with it
#     hidden in the tray (-hide);
#   - process start to the first frame on screen (--first-frame, median of five warm runs);
#   - the first visit of every page and the settings page, a full paint with every strip rebuilt
#     and the resident memory after every page was visited (build/bin/bench_first_visits).
#
#   scripts/figures.sh [--seconds=N] [--build=DIR]
#
# Without a display it runs itself again under xvfb-run; with openbox (a window manager) and
# trayer (an XEmbed tray) on the machine, both are started, so that hiding in the tray is real.
# The program runs with the virtual mouse (--simulate) in a private home and session bus.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
build=build
for arg in "$@"; do
  case "$arg" in
    --seconds=*) seconds=${arg#--seconds=} ;;
    --build=*) build=${arg#--build=} ;;
    *) echo "usage: scripts/figures.sh [--seconds=N] [--build=DIR]" >&2; exit 2 ;;
  esac
done
korvane=$PWD/$build/bin/korvane
visits=$PWD/$build/bin/bench_first_visits
for program in "$korvane" "$visits"; do
  [ -x "$program" ] || { echo "missing $program: run scripts/build.sh release first" >&2; exit 1; }
done

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
if [ -z "${FIGURES_SESSION:-}" ] && command -v dbus-run-session >/dev/null; then
  # A private bus: the tray and notifications are this run's own, never the desktop's.
  FIGURES_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

home=$(mktemp -d /tmp/korvane-figures-XXXXXX)
helpers=()
cleanup() {
  for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime
export LC_ALL=C.UTF-8 GDK_SCALE=1

if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  helpers+=($!)
fi
if command -v trayer >/dev/null; then
  trayer --edge top --align right --widthtype pixel --width 64 >/dev/null 2>&1 &
  helpers+=($!)
fi
sleep 1 # the window manager and the tray take their selections before the program looks for them

python=/usr/bin/python3
[ -x "$python" ] || python=python3

# Samples every thread of PID twice, SECONDS apart, and prints one line per thread and a total:
# wake-ups per second (voluntary switches: the thread blocked and was woken) and processor share.
sample() {
  "$python" - "$1" "$2" "$3" <<'EOF'
import os, sys, time
pid, seconds, label = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
tick = os.sysconf("SC_CLK_TCK")
def read():
    threads = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                status = dict(line.split(":", 1) for line in f if ":" in line)
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        threads[tid] = (status["Name"].strip(), int(status["voluntary_ctxt_switches"]),
                        (int(fields[11]) + int(fields[12])) / tick)
    return threads
before, start = read(), time.monotonic()
time.sleep(seconds)
after, elapsed = read(), time.monotonic() - start
total_wakes = total_cpu = 0.0
rows = []
for tid, (name, wakes, cpu) in after.items():
    w0, c0 = before.get(tid, (name, 0, 0.0))[1:]
    rate, share = (wakes - w0) / elapsed, (cpu - c0) / elapsed * 100
    total_wakes += rate
    total_cpu += share
    rows.append((rate, f"  {label:<7} {name + ' (' + tid + ')':<28} {rate:8.2f} /s {share:7.3f} %"))
for _, line in sorted(rows, reverse=True):
    print(line)
print(f"TOTAL {label} {total_wakes:.2f} {total_cpu:.3f}")
EOF
}

# Starts korvane with the given options, waits for its window to be mapped (or for the tray icon
# to settle when hidden), lets start-up settle, samples it and ends it.
idle_figures() {
  local label=$1
  shift
  rm -f "$home/runtime"/korvane* 2>/dev/null || true
  "$korvane" --simulate "$@" >"$home/$label.log" 2>&1 &
  local pid=$!
  xdotool search --sync --pid "$pid" >/dev/null 2>&1 &
  local search=$!
  # Bounded: a hidden window is never searchable as visible, so the search may not return.
  for _ in $(seq 50); do kill -0 "$search" 2>/dev/null || break; sleep 0.1; done
  kill "$search" 2>/dev/null || true
  sleep 3 # the mouse read, the tray settled, the first frames drawn
  sample "$pid" "$seconds" "$label"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

echo "Sampling ${seconds} s with the window shown, then ${seconds} s hidden (-hide)..." >&2
threads=$(
  idle_figures shown
  idle_figures hidden -hide
)

# Start to first frame: one warm-up run (font cache, settings database), then five.
frames=()
"$korvane" --simulate=latency=0 --first-frame >/dev/null 2>&1 || true
for _ in 1 2 3 4 5; do
  line=$("$korvane" --simulate=latency=0 --first-frame 2>/dev/null || true)
  frames+=("$(sed -n 's/.*first-frame-ms=\([0-9.]*\).*/\1/p' <<<"$line")")
done
first_frame=$(printf '%s\n' "${frames[@]}" | sort -n | sed -n 3p)

visit_json=$("$visits" --benchmark_format=json 2>/dev/null || echo '{"benchmarks": []}')

"$python" - "$threads" "$first_frame" "$visit_json" <<'EOF'
import json, sys
threads, first_frame, visits = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
totals = {}
for line in threads.splitlines():
    if line.startswith("TOTAL "):
        _, label, wakes, cpu = line.split()
        totals[label] = (float(wakes), float(cpu))
counters = {}
for b in visits["benchmarks"]:
    counters.update({k: v for k, v in b.items() if isinstance(v, float)})
rows = [
    ("wake-ups per second, window shown, nothing changing", f"{totals['shown'][0]:.2f}", "<= 2"),
    ("wake-ups per second, hidden in the tray", f"{totals['hidden'][0]:.2f}", "0"),
    ("processor share idle, shown (% of a core)", f"{totals['shown'][1]:.3f}", "< 0.05"),
    ("processor share idle, hidden (% of a core)", f"{totals['hidden'][1]:.3f}", "< 0.05"),
]
# Timings as "wall / processor time of the window thread": on a busy machine the wall time is
# mostly the wait for a core.
def timing(key):
    return f"{counters[key]:.1f} / {counters.get(key[:-3] + '_cpu_ms', -1):.1f}"
pages = sorted(k for k in counters
               if k.startswith("first_visit_") and k.endswith("_ms") and not k.endswith("_cpu_ms"))
for k in pages:
    rows.append((f"first visit: {k[len('first_visit_'):-3]} (ms wall / cpu, to the frame)", timing(k), "<= 16"))
if "full_paint_rebuilt_ms" in counters:
    rows.append(("full paint, every strip rebuilt (ms wall / cpu)", timing("full_paint_rebuilt_ms"), "<= 8"))
if "rss_mb_all_pages" in counters:
    rows.append(("resident memory after every page (MB)", f"{counters['rss_mb_all_pages']:.1f}", "<= 50"))
rows.append(("start to window mapped (ms, first frame, median of 5)", first_frame or "?", "< 150"))
width = max(len(r[0]) for r in rows)
print(f"| {'Figure':<{width}} | {'measured':>13} | {'goal':>7} |")
print(f"|{'-' * (width + 2)}|{'-' * 15}|{'-' * 9}|")
for name, value, goal in rows:
    print(f"| {name:<{width}} | {value:>13} | {goal:>7} |")
print()
print("Wake-ups and processor share per thread:")
print("\n".join(l for l in threads.splitlines() if not l.startswith("TOTAL ")))
EOF
