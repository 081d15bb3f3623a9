"""Shared by the tests that drive dentaku through the accessibility bus
(AT-SPI), as a screen reader, an on-screen keyboard or voice control would:
starting the program on a private bus, finding its controls by their
accessible names, pressing keys and reading fields.
Fails (exit 1) whenever the bus, the application or a control cannot be found.
"""
import os
import signal
import subprocess
import sys
import time

STARTUP_TIMEOUT = 30.0   # seconds for the application to show up on the bus
SETTLE_TIMEOUT = 5.0     # seconds for a click to show in a field
OVERALL_TIMEOUT = 90     # seconds for the whole run, whatever hangs

failures = []
START = time.monotonic()


def say(message):
    print("[%5.1fs] %s" % (time.monotonic() - START, message), flush=True)


def fail(message):
    say("FAIL: " + message)
    failures.append(message)


def fatal(message):
    say("FATAL: " + message)
    raise SystemExit(1)


# The buses are this run's own: none named by the caller may be used.
os.environ.pop("AT_SPI_BUS_ADDRESS", None)

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as error:
    fatal("the AT-SPI Python bindings are missing (gir1.2-atspi-2.0, python3-gi): %s" % error)


def xdotool(*args):
    """Runs xdotool (keys and focus through the X server's XTEST keyboard);
    its output, or a fatal failure."""
    result = subprocess.run(["xdotool"] + list(args), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=120)
    if result.returncode != 0:
        fatal("xdotool %s failed: %s" % (" ".join(args), result.stderr.decode().strip()))
    return result.stdout.decode()


def has_interface(accessible, name):
    return name in accessible.get_interfaces()


def text_of(accessible):
    if not has_interface(accessible, "Text"):
        fatal("%s exposes no Text interface" % accessible.get_name())
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    if desktop is None:
        fatal("no AT-SPI desktop: the accessibility bus is not running")
    seen = []
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None:
            continue
        try:
            if app.get_process_id() == pid:
                return app, seen
            seen.append("%s(pid %d)" % (app.get_name(), app.get_process_id()))
        except GLib.Error:
            continue
    return None, seen


def collect(accessible, found, depth=0):
    """Maps accessible names to the objects under `accessible`."""
    if depth > 12:
        return
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is None:
            continue
        name = child.get_name()
        if name:
            found.setdefault(name, []).append(child)
        collect(child, found, depth + 1)


def wait_for_controls(app, names):
    deadline = time.monotonic() + STARTUP_TIMEOUT
    while True:
        found = {}
        collect(app, found)
        missing = [n for n in names if n not in found]
        if not missing:
            return found
        if time.monotonic() > deadline:
            fatal("controls not found on the bus: %s; names seen: %s"
                  % (missing, sorted(found)[:60]))
        time.sleep(0.2)


class Window:
    def __init__(self, found):
        self.found = found

    def control(self, name, role):
        matches = [a for a in self.found[name] if a.get_role() == role]
        if len(matches) != 1:
            fatal("expected one %s named %r, found %d" % (role.value_nick, name, len(matches)))
        return matches[0]

    def field(self, name):
        matches = [a for a in self.found[name] if has_interface(a, "Text")]
        if len(matches) != 1:
            fatal("expected one text field named %r, found %d" % (name, len(matches)))
        return matches[0]

    def click(self, name):
        button = self.control(name, Atspi.Role.PUSH_BUTTON)
        if not has_interface(button, "Action") or Atspi.Action.get_n_actions(button) < 1:
            fatal("key %r offers no action" % name)
        if not Atspi.Action.do_action(button, 0):
            fatal("key %r refused its action" % name)
        # The press action clicks the key when its short animation ends and
        # the key is released; only then has the window run the key.
        deadline = time.monotonic() + SETTLE_TIMEOUT
        while True:
            button.clear_cache()
            if not button.get_state_set().contains(Atspi.StateType.PRESSED):
                break
            if time.monotonic() > deadline:
                fatal("key %r stayed pressed" % name)
            time.sleep(0.02)


def wait_for_state(accessible, state, what, timeout=SETTLE_TIMEOUT):
    """Waits until `accessible` reports `state`; False (and a failure recorded
    as `what`) when it does not within `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        accessible.clear_cache()
        if accessible.get_state_set().contains(state):
            return True
        if time.monotonic() > deadline:
            fail(what)
            return False
        time.sleep(0.05)


def wait_text(field, expected, what):
    """Waits for `field` to show `expected` (a pressed key is clicked after a
    short animation); records a failure with what it shows otherwise."""
    deadline = time.monotonic() + SETTLE_TIMEOUT
    shown = text_of(field)
    while shown != expected and time.monotonic() < deadline:
        time.sleep(0.05)
        shown = text_of(field)
    if shown != expected:
        fail("%s: shows %r, the calculator's text is %r" % (what, shown, expected))
    else:
        say("ok: %s: %r" % (what, shown))
    return shown


def check_environment(usage):
    if len(sys.argv) != 2:
        fatal("usage: " + usage)
    program = sys.argv[1]
    if not os.access(program, os.X_OK):
        fatal("%s is not an executable program" % program)
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        fatal("no session bus (DBUS_SESSION_BUS_ADDRESS unset): run under dbus-run-session")
    if not os.environ.get("DISPLAY"):
        fatal("no DISPLAY: run under xvfb-run")
    return program


def run(name, usage, checks, pass_pid=False):
    """Starts dentaku, waits for it on the bus and runs `checks(app)` (with
    `pass_pid`, `checks(app, pid)`); returns the exit status of the test.
    Whatever hangs, the run ends."""
    def on_alarm(signum, frame):
        fatal("the run took longer than %d s" % OVERALL_TIMEOUT)

    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(OVERALL_TIMEOUT)
    program = check_environment(usage)
    if Atspi.init() not in (0, 1):
        fatal("Atspi.init() failed")
    # No single call to the bus may hang the test.
    Atspi.set_timeout(5000, 15000)

    env = dict(os.environ)
    env.update({
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
        "QT_QPA_PLATFORM": "xcb",
        # A decimal point, whatever the host's locale.
        "LC_ALL": "C.UTF-8",
    })
    app_process = subprocess.Popen([program], env=env)
    try:
        deadline = time.monotonic() + STARTUP_TIMEOUT
        while True:
            if app_process.poll() is not None:
                fatal("dentaku exited with %d before it showed up on the bus"
                      % app_process.returncode)
            app, seen = find_application(app_process.pid)
            if app is not None:
                break
            if time.monotonic() > deadline:
                fatal("dentaku (pid %d) never showed up on the accessibility bus; "
                      "applications there: %s" % (app_process.pid, seen))
            time.sleep(0.2)
        say("ok: found %r (pid %d) on the accessibility bus"
            % (app.get_name(), app_process.pid))
        if pass_pid:
            checks(app, app_process.pid)
        else:
            checks(app)
        if app_process.poll() is not None:
            fail("dentaku exited with %d during the run" % app_process.returncode)
    finally:
        app_process.terminate()
        try:
            app_process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            app_process.kill()
            app_process.wait(timeout=10)

    if failures:
        say("%s: %d check(s) failed" % (name, len(failures)))
        return 1
    say("%s: all checks passed" % name)
    return 0
