#!/usr/bin/python3
"""Presses a focused key of dentaku with the X keyboard, as a person, an
on-screen keyboard or an automation tool would, on a real X server: every
separate press must count, however fast they come, and a key held down must
count once however long the server repeats it.

Usage: key_presses_xvfb.py PATH-TO-DENTAKU
Run under a private session bus and a virtual screen, e.g.
  xvfb-run -a dbus-run-session -- key_presses_xvfb.py build/ui/dentaku
The display is read through the accessibility bus; the keys go through
xdotool (XTEST), which the server treats as a keyboard of its own.
"""
import subprocess
import sys
import time

from atspi_app import (Atspi, Window, fail, fatal, run, say, text_of, wait_for_controls,
                       wait_for_state)

PRESSES = 500
HOLD_SECONDS = 3.0


def xdotool(*args):
    result = subprocess.run(["xdotool"] + list(args), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=120)
    if result.returncode != 0:
        fatal("xdotool %s failed: %s" % (" ".join(args), result.stderr.decode().strip()))
    return result.stdout.decode()


def settle(display):
    """The display once it has stopped changing."""
    shown = text_of(display)
    stable_since = time.monotonic()
    while time.monotonic() - stable_since < 1.0:
        time.sleep(0.1)
        now = text_of(display)
        if now != shown:
            shown, stable_since = now, time.monotonic()
    return shown


def focus_key(app_pid, window, name):
    """Gives the X keyboard focus to dentaku's window and the Qt focus to the
    key `name`."""
    ids = xdotool("search", "--sync", "--onlyvisible", "--pid", str(app_pid), "--name", "電卓")
    xdotool("windowfocus", "--sync", ids.split()[0])
    key = window.control(name, Atspi.Role.PUSH_BUTTON)
    if not Atspi.Component.grab_focus(key):
        fatal("key %r could not take the focus" % name)
    if not wait_for_state(key, Atspi.StateType.FOCUSED, "key %r never got the focus" % name):
        fatal("no key to press")


def count(display, digit, what, expected):
    shown = settle(display)
    if shown != digit * expected:
        fail("%s: the display holds %d characters (%r...), not %d %r"
             % (what, len(shown), shown[:12], expected, digit))
    else:
        say("ok: %s: %d digits" % (what, expected))


def checks(app, app_pid):
    window = Window(wait_for_controls(app, ["表示", "1", "2", "オールクリア"]))
    display = window.field("表示")

    focus_key(app_pid, window, "1")
    xdotool("key", "--delay", "1", "--repeat", str(PRESSES), "space")
    count(display, "1", "%d presses of Space at 1 ms" % PRESSES, PRESSES)

    window.click("オールクリア")
    focus_key(app_pid, window, "2")
    xdotool("keydown", "space")
    time.sleep(HOLD_SECONDS)
    xdotool("keyup", "space")
    count(display, "2", "Space held for %.0f s" % HOLD_SECONDS, 1)
    # And the next press after the hold counts again.
    xdotool("key", "space")
    count(display, "2", "one more press after the hold", 2)

    # Held while the focus moves to another key: that key is not pressed.
    window.click("オールクリア")
    focus_key(app_pid, window, "1")
    xdotool("keydown", "space")
    time.sleep(1.0)
    focus_key(app_pid, window, "2")
    time.sleep(1.0)
    xdotool("keyup", "space")
    count(display, "1", "Space held while the focus moved from 1 to 2", 1)


if __name__ == "__main__":
    sys.exit(run("key_presses_xvfb", "key_presses_xvfb.py PATH-TO-DENTAKU", checks,
                 pass_pid=True))
