#!/usr/bin/python3
"""Starts of dentaku whose diagnostics must reach the user whole: Qt's reason
for a platform plugin that cannot load, a crash before the window, and the
program's own line last with status 1 when the temporary folder is read-only
or standard error is closed. A start hung on a display that never answers
ends on one SIGTERM, even with standard error a full pipe. A window that
opens with standard error closed keeps running.

Usage: start_up_streams.py PATH-TO-DENTAKU
The window cases need an X server in DISPLAY (run under xvfb-run); the others
unset it or use a display of their own.
"""
import os
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

PROGRAM = None
ABSENT_DISPLAY = ":9999"
failures = []


def report(ok, what, detail=""):
    print("%s %s%s" % ("ok  " if ok else "FAIL", what, ": " + detail if detail else ""),
          flush=True)
    if not ok:
        failures.append(what)


def headless_env(**extra):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                        "QT_DEBUG_PLUGINS", "QT_LOGGING_RULES", "QT_LOGGING_CONF")}
    env.update(extra)
    return env


def run(args, env, stderr=subprocess.PIPE, preexec=None, timeout=60):
    return subprocess.run(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=stderr, preexec_fn=preexec, timeout=timeout)


def is_summary(line, display_missing=True):
    """The program's own line, with the xvfb-run remedy only where the
    display is what is missing."""
    return (line.startswith("dentaku: cannot open a window: ")
            and ("xvfb-run" in line) == display_missing)


def check_last_line(what, result, display_missing=True):
    """Status 1, the program's own line last, and never Qt's fatal message."""
    text = result.stderr.decode(errors="replace")
    lines = text.splitlines()
    ok = (result.returncode == 1 and bool(lines) and is_summary(lines[-1], display_missing)
          and "Reinstalling the application" not in text)
    report(ok, what, "status %d, %d line(s): %s" % (result.returncode, len(lines), lines))
    return lines


def broken_plugin_library():
    """An unloadable library under the X11 plugin: Qt's debug output names the
    cause, and the program's line still ends the start; without the debug
    output that line says how to see it. The display is not known to be
    missing, so xvfb-run is not offered."""
    folder = tempfile.mkdtemp()
    try:
        open(os.path.join(folder, "libxkbcommon-x11.so.0"), "wb").close()
        env = headless_env(LD_LIBRARY_PATH=folder, QT_QPA_PLATFORM="xcb",
                           DISPLAY=ABSENT_DISPLAY)
        result = run([PROGRAM], dict(env, QT_DEBUG_PLUGINS="1"))
        text = result.stderr.decode(errors="replace")
        lines = text.splitlines()
        report(result.returncode == 1 and "file too short" in text
               and bool(lines) and is_summary(lines[-1], display_missing=False),
               "QT_DEBUG_PLUGINS=1 with a broken plugin library shows Qt's reason",
               "status %d, last line %r" % (result.returncode, lines[-1] if lines else ""))
        lines = check_last_line("broken plugin library without QT_DEBUG_PLUGINS",
                                run([PROGRAM], env), display_missing=False)
        report(bool(lines) and "QT_DEBUG_PLUGINS=1" in lines[-1],
               "the program's line says how to see why the plugin failed")
    finally:
        shutil.rmtree(folder)


def read_only_tmp():
    """The start needs no temporary file: /tmp made read-only where it is, in
    a mount namespace of its own (the program may itself lie under /tmp)."""
    script = 'mount --bind /tmp /tmp && mount -o remount,bind,ro /tmp && exec "$0" "$@"'
    for unshare in (["unshare", "--mount"], ["unshare", "--mount", "--map-root-user"]):
        probe = subprocess.run(unshare + ["sh", "-c", script, "true"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if probe.returncode == 0:
            check_last_line("read-only /tmp",
                            run(unshare + ["sh", "-c", script, PROGRAM], headless_env()))
            return
    print("skip read-only /tmp: this machine lets no mount namespace be made", flush=True)


def closed_stderr():
    """Standard error a pipe nobody reads, or no standard error at all: the
    start that finds no display still ends with status 1, not a signal."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        result = run([PROGRAM], headless_env(), stderr=write_end)
    finally:
        os.close(write_end)
    report(result.returncode == 1, "standard error a closed pipe", "status %d" % result.returncode)
    result = run([PROGRAM], headless_env(), stderr=None, preexec=lambda: os.close(2))
    report(result.returncode == 1, "standard error closed", "status %d" % result.returncode)


class SilentDisplay:
    """A display that takes each connection and never answers, as an X server
    that stopped would: the client waits in its setup. Its number is kept from
    X servers and xvfb-run -a by the lock file they respect."""

    def __init__(self):
        os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
        for number in range(60, 1000):
            self.lock = "/tmp/.X%d-lock" % number
            self.path = "/tmp/.X11-unix/X%d" % number
            try:
                fd = os.open(self.lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
            except FileExistsError:
                continue
            os.write(fd, b"%10d\n" % os.getpid())
            os.close(fd)
            if not os.path.exists(self.path):
                break
            os.unlink(self.lock)
        else:
            raise RuntimeError("no free display number")
        self.number = number
        self.connected = threading.Event()
        self.kept = []
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.path)
        self.listener.listen(8)
        threading.Thread(target=self.accept_all, daemon=True).start()

    def accept_all(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            self.kept.append(client)
            self.connected.set()

    def close(self):
        self.listener.close()
        for client in self.kept:
            client.close()
        os.unlink(self.path)
        os.unlink(self.lock)


def full_pipe():
    """A pipe filled to the brim that nobody reads: a write to it blocks."""
    read_end, write_end = os.pipe()
    os.set_blocking(write_end, False)
    for size in (4096, 1):
        try:
            while True:
                os.write(write_end, b"x" * size)
        except BlockingIOError:
            pass
    os.set_blocking(write_end, True)
    return read_end, write_end


def hung_start_ended_by_sigterm():
    """A start that hangs on a display that never answers, with standard error
    a full pipe, ends on the first SIGTERM as that signal ends it. Wayland is
    tried first, so that Qt has warnings to write before it reaches X."""
    silent = SilentDisplay()
    runtime = tempfile.mkdtemp()  # no Wayland compositor in it
    read_end, write_end = full_pipe()
    try:
        env = headless_env(DISPLAY=":%d" % silent.number, QT_QPA_PLATFORM="wayland;xcb",
                           XDG_RUNTIME_DIR=runtime)
        process = subprocess.Popen([PROGRAM], env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=write_end)
        os.close(write_end)
        write_end = None
        # It waits on the display, or earlier on the full pipe.
        silent.connected.wait(timeout=2)
        time.sleep(0.5)
        hung = process.poll() is None
        process.send_signal(signal.SIGTERM)
        try:
            status = process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            status = None
        report(hung and status == -signal.SIGTERM,
               "a hung start with standard error a full pipe ends on one SIGTERM",
               "%s, then %s" % ("hung" if hung else "not hung",
                                "still running" if status is None else "status %d" % status))
    finally:
        if write_end is not None:
            os.close(write_end)
        os.close(read_end)
        shutil.rmtree(runtime)
        silent.close()


def built_with_address_sanitizer(program):
    """Whether `program` links AddressSanitizer's run-time library."""
    with open(program, "rb") as binary:
        return b"libasan.so" in binary.read()


def crash_before_window():
    """A start that dies before its window says why: the C++ run-time's words
    reach standard error."""
    if built_with_address_sanitizer(PROGRAM):
        # ASan reserves terabytes of shadow memory at start, past any small
        # limit on the address space: the program would die before main.
        print("skip a crash before the window: AddressSanitizer cannot start under a limit "
              "on the address space")
        return
    def limit_memory():
        resource.setrlimit(resource.RLIMIT_AS, (400_000_000, 400_000_000))
    result = run([PROGRAM, "-stylesheet", "/dev/zero"],
                 headless_env(DISPLAY=os.environ["DISPLAY"]), preexec=limit_memory, timeout=120)
    text = result.stderr.decode(errors="replace")
    report(result.returncode != 0 and "bad_alloc" in text,
           "a crash before the window shows its cause",
           "status %d, standard error %r" % (result.returncode, text[-200:]))


def window_with_closed_stderr(kind):
    """The window opens with standard error a pipe nobody reads, or with no
    standard error at all, while Qt logs plenty; the program lives on until it
    is asked to end."""
    env = headless_env(DISPLAY=os.environ["DISPLAY"], QT_QPA_PLATFORM="xcb",
                       QT_LOGGING_RULES="qt.*.debug=true")
    env.pop("XDG_RUNTIME_DIR", None)  # one more warning, before the window
    if kind == "pipe":
        read_end, write_end = os.pipe()
        os.close(read_end)
        process = subprocess.Popen([PROGRAM], env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=write_end)
        os.close(write_end)
    else:
        process = subprocess.Popen([PROGRAM], env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, preexec_fn=lambda: os.close(2))
    try:
        shown = False
        deadline = time.monotonic() + 30
        while not shown and process.poll() is None and time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(process.pid), "--name", "電卓"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            shown = found.returncode == 0
            time.sleep(0.2)
        time.sleep(1.0)
        alive = process.poll() is None
        report(shown and alive, "window with standard error %s" % kind,
               "window %s, %s" % ("shown" if shown else "not found",
                                  "running" if alive else "ended with %s" % process.returncode))
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        status = process.wait(timeout=10)
    report(status != -signal.SIGPIPE, "no SIGPIPE (%s)" % kind, "status %d" % status)


def main():
    global PROGRAM
    if len(sys.argv) != 2:
        print("usage: start_up_streams.py PATH-TO-DENTAKU", file=sys.stderr)
        return 2
    PROGRAM = os.path.abspath(sys.argv[1])
    broken_plugin_library()
    read_only_tmp()
    closed_stderr()
    hung_start_ended_by_sigterm()
    if os.environ.get("DISPLAY"):
        crash_before_window()
        window_with_closed_stderr("pipe")
        window_with_closed_stderr("closed")
    else:
        report(False, "the window cases need DISPLAY: run under xvfb-run")
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
