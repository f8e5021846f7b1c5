#!/usr/bin/env bash
# Formats the tracked C++ files with the repository's .clang-format (make format), or checks
# that they are formatted (make format-check: lists every file that is not, exits 1).
#   tools/format.sh --fix | --check
# JavaScript inside EM_JS(...) is not C++: the formatter would break it (=== becomes == =), so
# either mode first refuses a file with an EM_JS line outside a "// clang-format off" fence.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mode=${1:-}
case "$mode" in --fix | --check) ;; *) echo "usage: tools/format.sh --fix | --check" >&2; exit 2 ;; esac

mapfile -t files < <(git ls-files '*.h' '*.cpp')
unfenced=$(awk '
  FNR == 1 { off = 0 }
  /^[[:space:]]*\/\/ clang-format off/ { off = 1 }
  /^[[:space:]]*\/\/ clang-format on/ { off = 0 }
  /^EM_JS\(/ && !off { print FILENAME ":" FNR ": EM_JS outside a clang-format off fence" }
' "${files[@]}")
if [ -n "$unfenced" ]; then
  echo "$unfenced"
  echo "format: fence the JavaScript with // clang-format off ... // clang-format on first"
  exit 1
fi

if [ "$mode" = --fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 clang-format -i
  exit 0
fi
unformatted=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 1 sh -c \
  'clang-format --dry-run --Werror "$0" >/dev/null 2>&1 || echo "$0"' | sort)
if [ -n "$unformatted" ]; then
  echo "$unformatted"
  echo "format-check: $(echo "$unformatted" | wc -l) file(s) not formatted (make format fixes them)"
  exit 1
fi
echo "format-check: ${#files[@]} files formatted"
