# Helpers for tests that run the real program under a window manager, as on a desktop:
# openbox, with the configuration shipped beside this file (theme, fonts and key bindings of
# its own) and folders of its own, so no setting of the machine's desktop takes part.
# Source after lib.sh and start_xvfb.
wm_pid=

start_openbox() {
  command -v openbox >/dev/null || fail "openbox is missing; run scripts/setup"
  local wm_home="$work/openbox-home"
  mkdir -p "$wm_home/config" "$wm_home/data" "$wm_home/cache" "$wm_home/runtime" "$wm_home/dirs"
  chmod 700 "$wm_home/runtime"
  env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$wm_home" XDG_CONFIG_HOME="$wm_home/config" \
    XDG_CONFIG_DIRS="$wm_home/dirs" XDG_DATA_HOME="$wm_home/data" XDG_DATA_DIRS=/usr/share \
    XDG_CACHE_HOME="$wm_home/cache" XDG_RUNTIME_DIR="$wm_home/runtime" \
    openbox --sm-disable --config-file "$here/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wm_running() {
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox did not start: $(cat "$work/openbox.log")"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
  }
  poll "openbox did not take over the screen" wm_running
}

stop_openbox() {
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  wm_pid=
}
trap 'stop_openbox; cleanup' EXIT

# start_framed_quiz PROGRAM: starts the program under the window manager and waits until its
# window, framed, is 804 x 573 at (2, 0) with the frame and has the keyboard; its id in `main`.
start_framed_quiz() {
  start_app "$1"
  main=$(wait_for_window Quorvane)
  poll "the window's outer rectangle is not 2,0 804x573" framed_at "$main" "2,0 804x573"
  wait_for_keyboard "$main"
}

# frame_extents ID: "left right top bottom" as the window manager reports them.
frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [[ -n "$extents" ]] || { echo "0 0 0 0"; return; }
  echo "${extents//,/ }"
}

# client_geometry ID: "x y width height" of the window itself, on the screen.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                           /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# outer_geometry ID: "x,y wxh" of the window with its frame and caption bar, measured twice:
# from the frame extents the window manager announces, and from the frame window it
# wrapped the client in (the client's ancestor just below the root). Fails where the two
# do not agree (yet).
outer_geometry() {
  local l r t b x y w h
  read -r l r t b < <(frame_extents "$1")
  read -r x y w h < <(client_geometry "$1")
  local announced="$((x - l)),$((y - t)) $((w + l + r))x$((h + t + b))"
  local root frame="$1" parent
  root=$(xwininfo -root | awk '/Window id:/{print $4}')
  while parent=$(xwininfo -id "$frame" -tree | awk '/Parent window id:/{print $4}'); [[ "$parent" != "$root" ]]; do
    frame=$parent
  done
  local fx fy fw fh
  read -r fx fy fw fh < <(client_geometry "$frame")
  local drawn="$fx,$fy ${fw}x${fh}"
  echo "$drawn"
  [[ "$announced" == "$drawn" ]]
}

# framed_at ID GEOMETRY: the window with its frame is at GEOMETRY ("x,y wxh"), as announced
# and as drawn.
framed_at() {
  local outer
  outer=$(outer_geometry "$1") && [[ "$outer" == "$2" ]]
}

# centre_offset ID: how far the centre of the window with its frame lies from the screen's
# centre, as "dx dy" in half pixels (so that odd sizes measure exactly).
centre_offset() {
  local outer x y w h sw sh
  outer=$(outer_geometry "$1" || true)
  IFS=', x' read -r x y w h <<<"$outer"
  read -r sw sh < <(xwininfo -root | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')
  echo "$((2 * x + w - sw)) $((2 * y + h - sh))"
}

# Asks the window manager to close a window, as its close button does (_NET_CLOSE_WINDOW).
close_through_wm() { /usr/bin/python3 "$here/wmclose.py" --through-wm "$1"; }

# expect_no_box TITLE WHAT: a key just pressed opens no box. A box opens within a few tenths
# of a second; a second without one means the key pressed nothing.
expect_no_box() {
  never "$2" 1 visible_window "$1"
}

# box_height ID: the height of the box, its frame left out. The box is made at its size.
box_height() {
  client_geometry "$1" | awk '{print $4}'
}

# centred ID WHAT: the box with its frame comes to the centre of the screen, to the half
# pixel, once the window manager has framed it and the box has placed itself again.
centred() {
  local deadline=$((SECONDS + guard)) dx dy
  while [[ $SECONDS -lt $deadline ]]; do
    read -r dx dy < <(centre_offset "$1")
    outer_geometry "$1" >/dev/null && [[ ${dx#-} -le 1 && ${dy#-} -le 1 ]] && return 0
    sleep 0.1
  done
  fail "$2 is not centred on the screen: ($dx, $dy) half pixels off, frame $(outer_geometry "$1" || echo "announced otherwise than drawn")"
}

# frame_of ID: the frame window the window manager wrapped the window in.
frame_of() {
  local root frame="$1" parent
  root=$(xwininfo -root | awk '/Window id:/{print $4}')
  while parent=$(xwininfo -id "$frame" -tree | awk '/Parent window id:/{print $4}'); [[ "$parent" != "$root" ]]; do
    frame=$parent
  done
  echo "$frame"
}

# caption_buttons ID: "x y" on the screen of each button shown on the right of the window's
# caption bar, left to right. openbox draws each button as a small square window of its
# frame, mapped only while shown; the rc puts the window's icon alone on the left.
caption_buttons() {
  local frame fx fy fw fh child
  frame=$(frame_of "$1")
  read -r fx fy fw fh < <(client_geometry "$frame")
  for child in $(xwininfo -id "$frame" -tree | awk '/^ +0x/{print $1}'); do
    xwininfo -id "$child" | awk -v right=$((fx + fw / 2)) -v top=$((fy + 40)) '
      /Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} /Map State/{m=$NF}
      END{ if (m == "IsViewable" && w == h && w >= 8 && w <= 32 && x > right && y < top) print x + int(w / 2), y + int(h / 2) }'
  done | sort -n
}

# click_caption_button ID N: clicks the Nth button from the right: 1 close, 2 maximise, 3 minimise.
click_caption_button() {
  local x y
  read -r x y < <(caption_buttons "$1" | tac | sed -n "${2}p")
  [[ -n "$x" ]] || fail "window $1 has no caption button $2 from the right"
  xdotool mousemove "$x" "$y" click 1
}

map_state() { xwininfo -id "$1" | awk '/Map State/{print $NF}'; }

# allowed_actions ID: the actions the window manager offers for the window, one a line.
allowed_actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed 's/.*= //' | tr -d ' ' | tr ',' '\n'; }

# motif_hints ID: "functions decorations" of the window's _MOTIF_WM_HINTS, in decimal.
motif_hints() {
  local values
  IFS=', ' read -r -a values <<<"$(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //')"
  echo "$((values[1])) $((values[2]))"
}
