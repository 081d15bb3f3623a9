#!/usr/bin/python3
"""Drives dentaku through the accessibility bus (AT-SPI), as a screen reader,
an on-screen keyboard or voice control would, and checks that the display and
the register fields cannot be written through it: a write must be refused or
leave the field showing the calculator's own text, and the next keys must
compute with what is shown.

Usage: readonly_fields_atspi.py PATH-TO-DENTAKU
Run under a private session bus and a virtual screen, e.g.
  xvfb-run -a dbus-run-session -- readonly_fields_atspi.py build/ui/dentaku
Fails (exit 1) whenever the bus, the application or a control cannot be found.
"""
import os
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


def attempt_writes(field, text, what, expected):
    """Tries each way EditableText offers to change the text of `field`: each
    must be refused, or leave `field` showing `expected`, the calculator's
    text."""
    if has_interface(field, "EditableText"):
        say("note: %s: offers EditableText" % what)
    else:
        say("ok: %s: offers no EditableText interface" % what)
    # A client may call the methods whether or not they are offered.
    writes = [
        ("set_text_contents(%r)" % text,
         lambda: Atspi.EditableText.set_text_contents(field, text)),
        ("insert_text(0, %r)" % text,
         lambda: Atspi.EditableText.insert_text(field, 0, text, len(text))),
        ("delete_text(0, 1)", lambda: Atspi.EditableText.delete_text(field, 0, 1)),
    ]
    for name, write in writes:
        try:
            say("note: %s: %s answered %s" % (what, name, write()))
        except GLib.Error as error:
            say("ok: %s: %s refused (%s)" % (what, name, error.message))
        # Let whatever the write caused reach the field before it is read.
        time.sleep(0.2)
        wait_text(field, expected, "%s after %s" % (what, name))


def check_read_only(field, what):
    field.clear_cache()
    states = field.get_state_set()
    if not states.contains(Atspi.StateType.READ_ONLY) or states.contains(Atspi.StateType.EDITABLE):
        fail("%s: not reported read-only to assistive technology" % what)
    else:
        say("ok: %s: reported read-only" % what)


def main():
    if len(sys.argv) != 2:
        fatal("usage: readonly_fields_atspi.py PATH-TO-DENTAKU")
    program = sys.argv[1]
    if not os.access(program, os.X_OK):
        fatal("%s is not an executable program" % program)
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        fatal("no session bus (DBUS_SESSION_BUS_ADDRESS unset): run under dbus-run-session")
    if not os.environ.get("DISPLAY"):
        fatal("no DISPLAY: run under xvfb-run")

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

        display_name = "表示"
        register_a = "メモリA"
        window = Window(wait_for_controls(app, [
            display_name, register_a, "1", "2", "3", "＋", "=",
            "メモリAに記憶", "メモリAを呼び出す", "メモリAをクリア", "AllClear"]))
        display = window.field(display_name)
        memory_a = window.field(register_a)

        wait_text(display, "0", "display at start")
        wait_text(memory_a, "0", "register A at start")
        check_read_only(display, "display")
        check_read_only(memory_a, "register A")

        # The display: 1 2 3, a write of 5, then + 1 = must use what is shown.
        for key in ["1", "2", "3"]:
            window.click(key)
        wait_text(display, "123", "display after 1 2 3")
        attempt_writes(display, "5", "display", "123")
        for key in ["＋", "1"]:
            window.click(key)
        wait_text(display, "1", "display after ＋ 1")
        attempt_writes(display, "9", "display in the second operand", "1")
        window.click("=")
        wait_text(display, "124", "display after =")

        # A register: store, a write, recall must bring back the stored text.
        window.click("メモリAに記憶")
        wait_text(memory_a, "124", "register A after store")
        attempt_writes(memory_a, "5", "register A", "124")
        # Storing the same text again changes nothing in the calculator.
        window.click("メモリAに記憶")
        wait_text(memory_a, "124", "register A after storing the same text")
        window.click("AllClear")
        wait_text(display, "0", "display after AllClear")
        wait_text(memory_a, "124", "register A after AllClear")
        window.click("メモリAを呼び出す")
        wait_text(display, "124", "display after recall of A")
        window.click("＋")
        window.click("1")
        window.click("=")
        wait_text(display, "125", "display after recall ＋ 1 =")

        # Clear A, then a write: the field must keep the calculator's text.
        window.click("メモリAをクリア")
        wait_text(memory_a, "0", "register A after Clear A")
        attempt_writes(memory_a, "7", "register A after Clear A", "0")
        window.click("メモリAをクリア")
        wait_text(memory_a, "0", "register A after a second Clear A")
        window.click("メモリAを呼び出す")
        wait_text(display, "0", "display after recall of the cleared A")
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
        say("readonly_fields_atspi: %d check(s) failed" % len(failures))
        return 1
    say("readonly_fields_atspi: all checks passed")
    return 0


if __name__ == "__main__":
    # Whatever hangs (the bus, the application), the run ends.
    import signal

    def on_alarm(signum, frame):
        fatal("the run took longer than %d s" % OVERALL_TIMEOUT)

    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(OVERALL_TIMEOUT)
    sys.exit(main())
