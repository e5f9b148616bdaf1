# The visitor's road that the README's pictures show, shared by scripts/screenshots, which
# takes them, and test_screenshots.sh, which finds them again pixel for pixel. Source after
# lib.sh. The caller defines `picture NAME WINDOW`, called at each of the four places with the
# window (or box) to take: the title screen, the registration with a name typed, the first
# argument, and the result box.

# window_picture WINDOW FILE: the window as it is on the screen, cut out of a picture of the
# whole screen, without metadata (so that the same pixels make the same file).
window_picture() {
  local x y width height
  eval "$(xwininfo -id "$1" | awk -F: '
    /Absolute upper-left X/ {print "x=" $2+0} /Absolute upper-left Y/ {print "y=" $2+0}
    /Width/ {print "width=" $2+0} /Height/ {print "height=" $2+0}')"
  screenshot "$work/screen.png"
  convert "$work/screen.png" -crop "${width}x${height}+${x}+${y}" +repage -strip "$2"
}

# readme_road PROGRAM: starts the program on a screen of the resolution the layout was drawn
# for and takes a visitor through, four right answers of five.
readme_road() {
  local title main feedback result
  title=$(application_title "$1")
  start_xvfb 120
  make_home
  start_quiz "$1"
  picture title "$main"

  keys Return                              # "Iniciar" opens the registration
  xdotool type --delay 40 "Ana"
  picture registration "$main"

  keys Tab Return                          # "Iniciar Teste"
  wait_for_box "$title" >/dev/null         # the greeting
  keys Return
  wait_for_box_closed "$title" "$main"
  picture question "$main"

  # Incorreto, Correto, Incorreto, Correto (wrong), Correto.
  keys Tab                                 # Correto
  for _ in 1 2 3 4; do
    keys Tab Return                        # the other button
    wait_for_box "$title" >/dev/null
    keys Return
    wait_for_box_closed "$title" "$main"
  done
  keys Return                              # Correto again, for the last: its feedback, then the result
  feedback=$(wait_for_box "$title")
  keys Return
  result=$(wait_for_next_box "$title" "$feedback")
  picture result "$result"
  keys Return
  wait_for_box_closed "$title" "$main"
  close_window "$main"
  wait_for_exit 50
}
