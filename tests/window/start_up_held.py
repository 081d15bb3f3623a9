#!/usr/bin/python3
"""The platform plugins' warnings, which dentaku's start holds back for its
window, reach standard error however the start ends, byte for byte as Qt
writes them when nothing is held: passed on once the window shows, before a
hung start that a signal ends (with that signal's status), and before Qt
aborts on a warning made fatal.

The starts ask for Wayland first ("wayland;xcb", unless a case says
otherwise) in a runtime folder with no compositor, so that Qt warns and
falls back to X. What Qt writes itself
comes from the same start with a logging rule that changes nothing (and
makes the start hold nothing).

Usage: start_up_held.py PATH-TO-DENTAKU
Runs an Xvfb of its own, behind it a display whose server says it has no
XKB (a proxy that asks for an extension of another name in its place), and
a display that takes the connection and never answers.
"""
import os
import queue
import resource
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

PROGRAM = None
NEUTRAL_RULES = "dentaku.start.held.debug=false"  # a category nobody logs in
failures = []
cleanups = []


def report(ok, what, detail=""):
    print("%s %s%s" % ("ok  " if ok else "FAIL", what, ": " + detail if detail else ""),
          flush=True)
    if not ok:
        failures.append(what)


def claim_display():
    """A display number nobody uses, kept from X servers and xvfb-run -a by
    the lock file they respect."""
    os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
    for number in range(60, 1000):
        lock = "/tmp/.X%d-lock" % number
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        if os.path.exists("/tmp/.X11-unix/X%d" % number):
            os.close(fd)
            os.unlink(lock)
            continue
        os.write(fd, b"%10d\n" % os.getpid())
        os.close(fd)
        cleanups.append(lambda: os.unlink(lock))
        return number
    raise RuntimeError("no free display number")


def listen_on_display(number):
    path = "/tmp/.X11-unix/X%d" % number
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(8)
    cleanups.append(lambda: (listener.close(), os.unlink(path)))
    return listener


def serve(listener, connection_handler):
    def accept_all():
        while True:
            try:
                client, _ = listener.accept()
            except OSError:
                return
            threading.Thread(target=connection_handler, args=(client,), daemon=True).start()
    threading.Thread(target=accept_all, daemon=True).start()


def shut_down(*connections):
    """Ends both directions of each connection, whatever state it is in."""
    for end in connections:
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def receive(connection, size):
    data = b""
    while len(data) < size:
        part = connection.recv(size - len(data))
        if not part:
            raise EOFError
        data += part
    return data


class SilentDisplay:
    """Takes each connection, reads the client's setup and never answers, as
    an X server that stopped would: the client waits in its setup."""

    def __init__(self):
        self.number = claim_display()
        self.waiting = queue.Queue()
        self.kept = []
        serve(listen_on_display(self.number), self.take)

    def take(self, client):
        self.kept.append(client)
        try:
            receive(client, 12)
        except (EOFError, OSError):
            return
        self.waiting.put(client)


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                               "-noreset", "-screen", "0", "1024x768x24"],
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, pass_fds=(write_end,))
    os.close(write_end)

    def stop():
        server.terminate()
        server.wait(timeout=10)
    cleanups.append(stop)
    number = b""
    deadline = time.monotonic() + 30
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([read_end], [], [], deadline - time.monotonic())
        part = os.read(read_end, 16) if ready else b""
        if not part:
            break
        number += part
    os.close(read_end)
    if not number.strip().isdigit():
        raise RuntimeError("Xvfb did not start")
    return int(number)


class DisplayWithoutXkb:
    """A display whose server answers that it has no XKEYBOARD extension:
    the client's requests go to the real server, a query for that extension
    asking for one of the same length that no server has. (Xvfb itself
    cannot be started without XKB.)"""

    def __init__(self, server_number):
        self.server_path = "/tmp/.X11-unix/X%d" % server_number
        self.number = claim_display()
        serve(listen_on_display(self.number), self.take)

    def take(self, client):
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            server.connect(self.server_path)
        except OSError:
            client.close()
            return
        threading.Thread(target=self.answers, args=(server, client), daemon=True).start()
        self.requests(client, server)

    @staticmethod
    def answers(server, client):
        try:
            while True:
                data = server.recv(65536)
                if not data:
                    break
                client.sendall(data)
        except OSError:
            pass
        shut_down(client, server)

    @staticmethod
    def requests(client, server):
        def padded(size):
            return (size + 3) & ~3
        try:
            setup = receive(client, 12)
            order = "<" if setup[:1] == b"l" else ">"
            name, data = struct.unpack(order + "HH", setup[6:10])
            server.sendall(setup + receive(client, padded(name) + padded(data)))
            while True:
                head = receive(client, 4)
                units = struct.unpack(order + "H", head[2:4])[0]
                if units == 0:  # BIG-REQUESTS: the length follows
                    more = receive(client, 4)
                    units = struct.unpack(order + "I", more)[0]
                    head += more
                body = receive(client, units * 4 - len(head))
                if head[0] == 98 and body[:2] == struct.pack(order + "H", 9) \
                        and body[4:13] == b"XKEYBOARD":  # QueryExtension
                    body = body[:4] + b"XKEYBOARX" + body[13:]
                server.sendall(head + body)
        except (EOFError, OSError):
            pass
        shut_down(client, server)


def start_env(display, runtime, **extra):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("QT_") and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(DISPLAY=":%d" % display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="wayland;xcb")
    env.update(extra)
    return env


def start(env, program=None):
    return subprocess.Popen((program or []) + [PROGRAM], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def finish(process, timeout=30):
    try:
        _, err = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        _, err = process.communicate()
        return None, err.decode(errors="replace")
    return process.returncode, err.decode(errors="replace")


def status_name(status):
    if status is None:
        return "still running"
    if status < 0:
        return signal.Signals(-status).name
    return "status %d" % status


def hung_start(silent, env, ending, nohup=False):
    """Starts on the silent display, sends `ending` once the start waits for
    it; with `nohup`, SIGHUP first, which must change nothing."""
    while not silent.waiting.empty():
        silent.waiting.get()
    process = start(env, ["nohup"] if nohup else None)
    try:
        silent.waiting.get(timeout=30)
    except queue.Empty:
        process.kill()
        return "never reached the display", finish(process)
    if nohup:
        process.send_signal(signal.SIGHUP)
        time.sleep(0.5)
        if process.poll() is not None:
            return "an ignored SIGHUP ended it", finish(process)
    process.send_signal(ending)
    return None, finish(process, timeout=10)


def same_as_qt(what, expected_status, reference, result):
    """`result` (status, standard error) is Qt's own `reference` and ends
    with `expected_status`."""
    status, err = result
    ref_status, ref_err = reference
    if ref_status != expected_status or not ref_err:
        report(False, what, "the start as Qt alone runs it gave %s and %r"
               % (status_name(ref_status), ref_err))
        return
    report(status == expected_status and err == ref_err, what,
           "%s, standard error %r%s" % (status_name(status), err,
                                        "" if err == ref_err else ", Qt writes %r" % ref_err))


def hangs_ended_by_signals(silent, runtime):
    env = start_env(silent.number, runtime)
    cases = [  # the signal that ends the start, after an ignored SIGHUP
        (signal.SIGTERM, False),
        (signal.SIGINT, False),
        (signal.SIGHUP, False),
        (signal.SIGTERM, True),
    ]
    for ending, nohup in cases:
        what = "a hung start ended by %s%s shows what it held" % (
            ending.name, " after an ignored SIGHUP (nohup)" if nohup else "")
        problem, reference = hung_start(silent, dict(env, QT_LOGGING_RULES=NEUTRAL_RULES),
                                        ending, nohup)
        if not problem:
            problem, result = hung_start(silent, env, ending, nohup)
        else:
            result = reference
        if problem:
            report(False, what, "%s: %s, %r" % (problem, status_name(result[0]), result[1]))
        else:
            same_as_qt(what, -ending, reference, result)


def fatal_warnings(plain, without_xkb, runtime):
    # Without a compositor the Wayland plugin's report is a critical message
    # in Qt 6.4, which QT_FATAL_CRITICALS makes Qt abort on; Qt 6.8 writes a
    # warning and then fails to load the plugin. Either way the start must end
    # as Qt alone ends it, its words included: no other platform to fall back
    # to, so that no window opens.
    cases = [  # what the display lacks | display | environment | how Qt ends
        ("XKB", without_xkb, dict(QT_QPA_PLATFORM="xcb", QT_FATAL_WARNINGS="1"), -signal.SIGABRT),
        ("Wayland", plain, dict(QT_QPA_PLATFORM="wayland", QT_FATAL_CRITICALS="1"), None),
    ]
    for lacking, display, extra, ending in cases:
        env = start_env(display, runtime, **extra)
        what = "%s: the message without %s comes before the start ends" % (
            " ".join("%s=%s" % item for item in extra.items()), lacking)
        reference = finish(start(dict(env, QT_LOGGING_RULES=NEUTRAL_RULES)), timeout=30)
        expected = ending if ending is not None else reference[0]
        if expected is None:
            report(False, what, "the start as Qt alone runs it did not end")
            continue
        same_as_qt(what, expected, reference, finish(start(env), timeout=30))


def window_start(env, server):
    """Starts until the window shows and ends it with SIGTERM."""
    process = start(env)
    shown = False
    deadline = time.monotonic() + 30
    while not shown and process.poll() is None and time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid),
                                "--name", "電卓"], env=dict(os.environ, DISPLAY=":%d" % server),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shown = found.returncode == 0
        time.sleep(0.2)
    time.sleep(0.5)
    process.send_signal(signal.SIGTERM)
    return shown, finish(process, timeout=10)


def released_with_window(server, without_xkb, runtime):
    # Qt's own format, and one with the context and a category where there is one.
    patterns = [None, "%{file}:%{line} %{function} %{if-category}[%{category}] %{endif}%{message}"]
    for pattern in patterns:
        extra = {} if pattern is None else {"QT_MESSAGE_PATTERN": pattern}
        env = start_env(without_xkb, runtime, **extra)
        what = "held warnings passed on when the window shows, %s" % (
            "as Qt writes them" if pattern is None else "in the pattern %r" % pattern)
        ref_shown, reference = window_start(dict(env, QT_LOGGING_RULES=NEUTRAL_RULES), server)
        shown, result = window_start(env, server)
        if not (ref_shown and shown):
            report(False, what, "no window (%s, %r)" % (status_name(result[0]), result[1]))
        else:
            same_as_qt(what, -signal.SIGTERM, reference, result)


def main():
    global PROGRAM
    if len(sys.argv) != 2:
        print("usage: start_up_held.py PATH-TO-DENTAKU", file=sys.stderr)
        return 2
    PROGRAM = os.path.abspath(sys.argv[1])
    # The starts get the signals' default actions (a handler is not inherited,
    # as an ignored signal would be), and this script cleans up when one ends
    # it. They write no core files.
    def interrupted(number, frame):
        raise KeyboardInterrupt(signal.Signals(number).name)
    for number in (signal.SIGHUP, signal.SIGINT, signal.SIGTERM, signal.SIGQUIT):
        signal.signal(number, interrupted)
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    runtime = tempfile.mkdtemp()  # no Wayland compositor in it
    cleanups.append(lambda: shutil.rmtree(runtime))
    try:
        server = start_xvfb()
        without_xkb = DisplayWithoutXkb(server)
        silent = SilentDisplay()
        hangs_ended_by_signals(silent, runtime)
        fatal_warnings(server, without_xkb.number, runtime)
        released_with_window(server, without_xkb.number, runtime)
    finally:
        for cleanup in reversed(cleanups):
            try:
                cleanup()
            except (OSError, subprocess.SubprocessError):
                pass
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
