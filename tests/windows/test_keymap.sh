#!/usr/bin/env bash
# Visitors' names with accents, typed into zarvento.exe under Wine on a Brazilian keyboard
# (X keymap br, abnt2): letters composed with its dead keys, one after another in the same
# run as visitors follow one another at an event, and an é from a key of its own, as other
# keyboards have one. Each name is read back as the name box holds it (copied and taken
# from the clipboard), which is the name the greeting shows; the last one goes on to the
# greeting box. The world's keymap is put back as it was at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_setup "$@"
put_exercise_file
work=$(mktemp -d)

# The X server forgets a keymap when its last client leaves: a client of the test's own
# keeps it, from before the quiz starts (Wine reads the layout as a program starts) to the
# end. The keymap it found is put back before that client goes.
xkbcomp -w 0 -xkb "$DISPLAY" "$work/before.xkb" || fail "could not read the X server's keymap"
xdotool sleep 100000 &
holder=$!
restore_keymap() {
  xkbcomp -w 0 "$work/before.xkb" "$DISPLAY" 2>/dev/null || true
  kill "$holder" 2>/dev/null || true
}
trap 'restore_keymap; rm -rf "$work"; e2e_cleanup; wine_world_down' EXIT

# Brazil's ABNT2 layout, with an é on a key of its own, as French and Swiss keyboards have
# one: the key left of Z (backslash and bar on ABNT2). xdotool then finds every keysym on a
# key and never maps a key of its own for a moment, which Wine may read only after the
# moment has passed (the key is then lost, in any program).
cat > "$work/br.xkb" <<'EOF'
xkb_keymap {
  xkb_keycodes { include "evdev+aliases(qwerty)" };
  xkb_types    { include "complete" };
  xkb_compat   { include "complete" };
  xkb_symbols  {
    include "pc+br+inet(evdev)"
    key <LSGT> { [ eacute, Eacute ] };
  };
};
EOF
xkbcomp -w 0 "$work/br.xkb" "$DISPLAY" || fail "could not load the br keymap"
xkbcomp -w 0 -xkb "$DISPLAY" "$work/now.xkb" || fail "could not read the X server's keymap"
for keysym in dead_acute dead_tilde dead_circumflex ccedilla eacute; do
  grep -qw "$keysym" "$work/now.xkb" || fail "the keymap loaded has no $keysym"
done

start - "$STAGE/zarvento.exe"
quiz=$started
window_of "$quiz" Quorvane >/dev/null
ready Quorvane
key Return                                # Registro: the name box has the focus

# The name box's text, copied as a visitor would copy it, once it holds WANTED or the guard
# has passed: on a busy machine the quiz may take the copy after the clipboard is first read,
# which then still holds the name before.
name_in_box() {
  local wanted=$1 got="" deadline=$((SECONDS + step_guard))
  key ctrl+a ctrl+c
  while :; do
    got=$(probe clipboard) || got=""
    [[ $got == "$wanted" ]] && break
    (( SECONDS < deadline )) || break
    sleep 0.5
  done
  printf '%s\n' "$got"
}

# NAME, then the keys that type it on the br keyboard: a name typed anew each time, the
# box emptied first.
cases=(
  'José|J o s dead_acute e'
  'Inês|I n dead_circumflex e s'
  'João|J o dead_tilde a o'
  'Conceição|C o n c e i ccedilla dead_tilde a o'
  'Ângela|dead_circumflex A n g e l a'
  'Zé|Z eacute'
  'Amélia|A m eacute l i a'
  'Antônio|A n t dead_circumflex o n i o'
)
failed=0
for row in "${cases[@]}"; do
  wanted=${row%%|*}
  read -r -a keys <<< "${row#*|}"
  key ctrl+a BackSpace
  key "${keys[@]}"
  got=$(name_in_box "$wanted")
  if [[ $got == "$wanted" ]]; then
    echo "ok: $wanted (${keys[*]})"
  else
    echo "FAIL: typed ${keys[*]}: the box holds \"$got\", not \"$wanted\"" >&2
    failed=1
  fi
done
(( failed == 0 )) || fail "names typed on the br keyboard did not arrive as typed"

key Tab Return                            # Iniciar Teste: the greeting for the last name
probe wait zarvento "$step_guard" '| foreground |' >/dev/null || fail "no greeting came"
key Return
ready Quorvane "after the greeting"

probe close Quorvane || fail "could not send the close message"
wait_exit "$quiz"
[[ $exit_code == 0 ]] || fail "exit code $exit_code after the close message"
echo "PASS"
