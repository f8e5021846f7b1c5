#!/usr/bin/env bash
# Runs one program of the sanitizer build (the asan preset's test launcher): headless, every
# sanitizer report fatal, leaks of Mesa and X11 suppressed (tools/lsan.supp).
#   tools/asan-run.sh RUNTIME PROGRAM [ARGS]...
# RUNTIME is the address sanitizer's shared runtime the program was linked with (GCC), static
# when the runtime is inside the program (Clang), or - when there is none (no preload then).
# Mesa unloads its driver at eglTerminate; what the driver still held then has no module name
# left for a suppression to match, so the driver is kept loaded for the whole run (preloaded,
# after the sanitizer runtime, which must come first).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
unset DISPLAY WAYLAND_DISPLAY
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}
# The thread-sanitizer build (preset tsan) starts its tests here too: the first race ends the run.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

runtime=$1
shift
dri=""
for lib in /usr/lib/*/dri/swrast_dri.so; do
  [ -f "$lib" ] && dri=$lib
  break
done
if [ -n "$dri" ]; then
  case "$runtime" in
    -) ;;
    static) export LD_PRELOAD="$dri${LD_PRELOAD:+ $LD_PRELOAD}" ;;
    *) [ -f "$runtime" ] && export LD_PRELOAD="$runtime $dri${LD_PRELOAD:+ $LD_PRELOAD}" ;;
  esac
fi
exec "$@"
