# Source entries for Debian's source packages, shared by the scripts that build web libraries
# from them (sourced; needs `say` and the SUDO array):
#   has_deb_src   true when deb-src entries are configured
#   add_deb_src   adds source entries for the binary sources already configured, then updates
#   fetch_source DIR ARGS...  `apt-get source -q ARGS...` in DIR, adding the source entries when
#                 there are none and updating the lists once when they predate them

has_deb_src() {
  grep -rqsE '^[[:space:]]*Types:.*\bdeb-src\b' /etc/apt/sources.list.d/*.sources && return 0
  grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list
}

add_deb_src() {
  local deb822=/etc/apt/sources.list.d/debian.sources
  local out=/etc/apt/sources.list.d/velmorant-deb-src
  if [ -f "$deb822" ]; then
    # The same URIs, suites and components as each binary stanza, as source stanzas.
    awk '
      function flush() {
        if (binary && body != "") printf "%sTypes: deb-src\n%s", sep, body
        if (binary && body != "") sep = "\n"
        body = ""; binary = 0
      }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") binary = 1; next }
      { body = body $0 "\n" }
      END { flush() }
    ' "$deb822" | "${SUDO[@]}" tee "$out.sources" >/dev/null
    say "added source entries in $out.sources"
  elif [ -f /etc/apt/sources.list ]; then
    sed -n -e 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list | "${SUDO[@]}" tee "$out.list" >/dev/null
    say "added source entries in $out.list"
  else
    echo "build-bullet: no Debian sources configured to take source entries from" >&2
    exit 1
  fi
  say "apt-get update"
  "${SUDO[@]}" apt-get update -q
}


fetch_source() {
  local dir=$1
  shift
  has_deb_src || add_deb_src
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -q "$@") || {
    # The lists may predate the source entries: update once and retry.
    "${SUDO[@]}" apt-get update -q
    (cd "$dir" && apt-get source -q "$@")
  }
}
