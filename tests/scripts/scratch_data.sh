# Sourced by the whole-program test scripts.
# scratch_data DATA DEST [NAME...]: DEST gets the data set of DATA, each entry
# linked, or copied when named so that a test may change its files. Saved
# settings, records and replays stay out: what a player saved in DATA changes
# no run, and no run writes over it.
scratch_data() {
  local data dest="$2" entry name
  data="$(cd "$1" && pwd)"
  shift 2
  mkdir -p "$dest"
  for entry in "$data"/*; do
    name="$(basename "$entry")"
    case "$name" in config.dat | playdata*.dat | replay) continue ;; esac
    if [[ " $* " == *" $name "* ]]; then cp -r "$entry" "$dest/"; else ln -s "$entry" "$dest/"; fi
  done
}
