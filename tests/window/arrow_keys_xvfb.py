#!/usr/bin/python3
"""The arrow keys on a real X server: they move the focus by place and
press nothing, and reach an error overlay that covers the keys.

Usage: arrow_keys_xvfb.py PATH-TO-DENTAKU
Run under a private session bus and a virtual screen, e.g.
  xvfb-run -a dbus-run-session -- arrow_keys_xvfb.py build/ui/dentaku
The keys and clicks go through xdotool; the display is read through the
accessibility bus.
"""
import sys
import time

from atspi_app import Atspi, Window, fail, run, say, text_of, wait_for_controls, xdotool


def click(window, name):
    """A mouse click on the key `name`, which also gives it the focus."""
    key = window.control(name, Atspi.Role.PUSH_BUTTON)
    box = Atspi.Component.get_extents(key, Atspi.CoordType.SCREEN)
    xdotool("mousemove", "--sync", str(box.x + box.width // 2), str(box.y + box.height // 2),
            "click", "1")


def settled(display, expected):
    """The display, once it shows `expected` or a second has passed."""
    deadline = time.monotonic() + 2.0
    shown = text_of(display)
    while shown != expected and time.monotonic() < deadline:
        time.sleep(0.05)
        shown = text_of(display)
    return shown


def expect(display, expected, what):
    shown = settled(display, expected)
    if shown != expected:
        fail("%s: the display shows %r, not %r" % (what, shown, expected))
    else:
        say("ok: %s: %r" % (what, shown))


def keys(words):
    xdotool("key", "--delay", "60", *words.replace("Space", "space").split())


def checks(app):
    window = Window(wait_for_controls(app, ["表示", "1", "7", "わる", "イコール"]))
    display = window.field("表示")

    click(window, "1")
    expect(display, "1", "a click on 1")
    route = ("Up Space Up Space Right Space Down Down Space Down Left Space "
             "Right Right Right Space Up Left Space Down Down Space")
    keys(route)
    expect(display, "147823", "from 1: " + route)

    click(window, "オールクリア")
    for name in ["1", "わる", "0", "イコール"]:
        click(window, name)
    expect(display, "0", "1 ÷ 0 =")
    keys("Right Space")
    click(window, "7")
    expect(display, "7", "Right and Space on the overlay, then a click on 7")


if __name__ == "__main__":
    sys.exit(run("arrow_keys_xvfb", "arrow_keys_xvfb.py PATH-TO-DENTAKU", checks))
