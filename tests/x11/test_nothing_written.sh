#!/usr/bin/env bash
# One whole visitor on the real program under strace: the program, and anything it starts,
# reads the exercise file and writes no file at all. It opens nothing for writing, creates,
# renames or removes nothing, outside the toolkit's own places named in allowed() below
# (the README names them too). It starts no other program, not even one that is missing
# (libdbus runs dbus-launch to start a session bus where none is set), and once it has
# ended none of its processes is left. The session is as bare as a kiosk's: no session
# bus, no XDG_RUNTIME_DIR, a home of its own and a TMPDIR of its own.
source "$(dirname "$0")/lib.sh"
app=$1
title=$(application_title "$app")
command -v strace >/dev/null || fail "strace is missing; run scripts/setup"

start_xvfb 96
make_home
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$work/trace"
unset XDG_RUNTIME_DIR
# LeakSanitizer cannot work under a tracer; a sanitizer build keeps its other checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
find "$HOME" -printf '%p %s %T@\n' | sort >"$work/home.before"

calls=open,openat,openat2,creat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat
calls+=,rmdir,mkdir,mkdirat,mknod,mknodat,truncate,ftruncate,chmod,fchmod,fchmodat,bind,execve,execveat
strace -f -ff -qq -y -e trace="$calls" -o "$work/trace/call" "$app" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!

main=$(wait_for_window Quorvane)
program_pid=$(pgrep -P "$app_pid")
wait_for_keyboard "$main"
keys Return                               # Registro has the focus
xdotool type --delay 40 "Ana"
keys Tab Return                           # Iniciar Teste
wait_for_box "$title" >/dev/null          # the greeting
keys Return
wait_for_box_closed "$title" "$main"
keys Tab                                  # to Correto
for _ in 1 2 3 4; do
  keys Return
  wait_for_box "$title" >/dev/null
  keys Return
  wait_for_box_closed "$title" "$main"
done
keys Return                               # argument 5: its feedback, then the result
feedback=$(wait_for_box "$title")
keys Return
wait_for_next_box "$title" "$feedback" >/dev/null
keys Return
wait_for_box_closed "$title" "$main"
close_window "$main"
# strace waits for every process it follows: a process of the program's that outlives it
# would hold the trace open, so look for one before waiting for the trace to end.
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
poll "the program did not end" program_ended
left=()
for trace in "$work"/trace/call.*; do
  pid=${trace##*.}
  [[ $pid != "$program_pid" ]] && kill -0 "$pid" 2>/dev/null && left+=("$pid: $(ps -o cmd= -p "$pid")")
done
if [[ ${#left[@]} -gt 0 ]]; then
  printf 'left running: %s\n' "${left[@]}" >&2
  for entry in "${left[@]}"; do kill "${entry%%:*}" 2>/dev/null || true; done
  fail "processes of the program's outlived it"
fi
wait_for_exit 100
[[ "$exit_code" == "0" ]] || { cat "$work/app.err"; fail "exit code $exit_code after closing the window"; }

find "$HOME" -printf '%p %s %T@\n' | sort >"$work/home.after"
diff "$work/home.before" "$work/home.after" >&2 || fail "the home folder changed"

# Every traced call that writes, with the places the toolkit may write to left out.
/usr/bin/python3 - "$work/trace" "$HOME" "$TMPDIR" "$(id -un)" <<'PYTHON' || fail "the program wrote, or ran another program (see above)"
import os, re, sys

trace, home, tmpdir, user = sys.argv[1:]

# The toolkit's own places: Qt 6.4 makes its runtime folder when XDG_RUNTIME_DIR is unset,
# fontconfig keeps a cache of its own when the system's is out of date; /dev/null is no file.
def allowed(path):
    places = [os.path.join(tmpdir, "runtime-" + user), os.path.join(home, ".cache/fontconfig")]
    return path == "/dev/null" or any(path == p or path.startswith(p + "/") for p in places)

call = re.compile(r'^(\w+)\((.*)\)\s+=\s+(-?\d+)')
quoted = re.compile(r'"((?:[^"\\]|\\.)*)"')
written, exercise_reads = [], 0
names = sorted(os.listdir(trace), key=lambda n: int(n.rsplit(".", 1)[1]))
first, started = names[0], False
for name in names:
    for line in open(os.path.join(trace, name), errors="replace"):
        m = call.match(line)
        if not m:
            continue
        syscall, args, result = m.group(1), m.group(2), int(m.group(3))
        if result < 0 and not syscall.startswith("execve"):
            continue
        paths = quoted.findall(args)
        if syscall in ("open", "openat", "openat2", "creat"):
            path = paths[0] if paths else "?"
            # A relative path is shown with the folder it was opened in.
            if not path.startswith("/"):
                folder = re.match(r'^(?:AT_FDCWD|\d+)<([^>]*)>', args)
                path = os.path.join(folder.group(1) if folder else "?", path)
            if syscall != "creat" and not re.search(r'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|O_TMPFILE', args):
                if path.endswith("/zarvento/Exer.txt"):
                    exercise_reads += 1
                continue
        elif syscall in ("ftruncate", "fchmod"):
            fd = re.match(r'^\d+<([^>]*)>', args)
            path = fd.group(1) if fd else "?"
        elif syscall in ("execve", "execveat"):
            # The program itself, started by the tracer; anything else it tried to run.
            if name == first and not started:
                started = True
                continue
            written.append(f"{name}: ran {line.strip()}")
            continue
        elif syscall == "bind":
            if "AF_UNIX" not in args or 'sun_path=@' in args:
                continue
            path = paths[0] if paths else "?"
        else:
            path = paths[0] if paths else "?"
        if not allowed(path):
            written.append(f"{name}: {line.strip()}")
        else:
            print(f"toolkit: {syscall} {path}")

for line in written:
    print("written:", line, file=sys.stderr)
# Five loads: one at the registration, one after each of the first four answers.
if exercise_reads < 5:
    print(f"the trace shows {exercise_reads} reads of the exercise file, not 5", file=sys.stderr)
    sys.exit(1)
print(f"the exercise file was read {exercise_reads} times")
sys.exit(1 if written else 0)
PYTHON
