"""Signals the real program in its first moments and prints how it ended.

    early_signal.py PROGRAM SIGNAL DELAY_MS

Starts PROGRAM with SIGTERM, SIGINT and SIGHUP blocked, as a launcher may hand them over,
waits until it has replaced this script's child (exec done), waits DELAY_MS more and sends
SIGNAL. Prints "exit N" or "signal N" once the program has ended, "running" when it has
not ended within 10 s (it is then killed)."""
import os
import signal
import sys
import time

program, name, delay = sys.argv[1], sys.argv[2], int(sys.argv[3])
number = getattr(signal, "SIG" + name)
target = os.path.realpath(program)

pid = os.fork()
if pid == 0:
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM, signal.SIGINT, signal.SIGHUP})
    os.execv(program, [program])

deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    try:
        if os.readlink(f"/proc/{pid}/exe") == target:
            break
    except OSError:
        pass
    time.sleep(0.0005)
time.sleep(delay / 1000)
os.kill(pid, number)

deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        print(f"exit {os.WEXITSTATUS(status)}" if os.WIFEXITED(status) else f"signal {os.WTERMSIG(status)}")
        sys.exit(0)
    time.sleep(0.01)
os.kill(pid, signal.SIGKILL)
os.waitpid(pid, 0)
print("running")
