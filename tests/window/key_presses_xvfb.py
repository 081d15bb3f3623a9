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
                       wait_for_state, xdotool)

PRESSES = 500
HOLD_SECONDS = 3.0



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
    ids = xdotool("search", "--sync", "--all", "--onlyvisible", "--pid", str(app_pid), "--name", "電卓")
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


def boxes(app):
    """The boxes dentaku has open: its windows other than the main window."""
    found = []
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is None or window.get_role() == Atspi.Role.FRAME:
            continue
        window.clear_cache()
        if window.get_state_set().contains(Atspi.StateType.SHOWING):
            found.append(window)
    return found


def texts_in(accessible, found, depth=0):
    if depth > 6:
        return
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is None:
            continue
        if child.get_role() == Atspi.Role.LABEL and child.get_name():
            found.append(child.get_name())
        texts_in(child, found, depth + 1)


def box_texts(app):
    """The texts of the boxes dentaku has open."""
    found = []
    for box in boxes(app):
        texts_in(box, found)
    return found


def wait_for_box(app, text, what):
    """Waits until the one box open is the one that says `text` (None: no
    box open)."""
    deadline = time.monotonic() + 5.0
    while True:
        texts = box_texts(app)
        if (text is None and not boxes(app)) or (
                text is not None and len(boxes(app)) == 1 and any(text in t for t in texts)):
            say("ok: %s: %s" % (what, "no box open" if text is None else "the box says %r" % text))
            return
        if time.monotonic() > deadline:
            fail("%s: the boxes open say %r, not %r" % (what, texts, text))
            return
        time.sleep(0.1)


def into_a_box(app, app_pid, window, display, hold):
    """Space on √ after 9 +/-, pressed or held: the box it opens stays open
    through the repeats and the release, until a press of its own; the next
    press closes it, and the error dialog for "NAN" follows."""
    window.click("オールクリア")
    for key in ["9", "符号反転"]:
        window.click(key)
    focus_key(app_pid, window, "ルート")
    how = "held %.1f s" % hold if hold else "pressed"
    if hold:
        xdotool("keydown", "space")
        time.sleep(hold)
        xdotool("keyup", "space")
    else:
        xdotool("key", "space")
    time.sleep(0.5)
    wait_for_box(app, "DOMAIN", "Space %s on √ of -9" % how)
    xdotool("key", "space")
    wait_for_box(app, "NAN", "Space %s, then its box pressed" % how)
    xdotool("key", "space")
    wait_for_box(app, None, "Space %s, then both boxes pressed" % how)
    shown = settle(display)
    if shown != "NAN":
        fail("after the boxes the display shows %r, not 'NAN'" % shown)


def focus_field(app_pid, window, name):
    """Activates dentaku's window with a click on the field `name` (a focus
    request does nothing in an inactive window) and gives that field the
    focus."""
    field = window.field(name)
    x, y = centre(field)
    xdotool("mousemove", "--sync", str(x), str(y), "click", "1")
    if not Atspi.Component.grab_focus(field):
        fatal("field %r could not take the focus" % name)
    if not wait_for_state(field, Atspi.StateType.FOCUSED, "field %r never got the focus" % name):
        fatal("no field to hold a key on")


def centre(accessible):
    box = Atspi.Component.get_extents(accessible, Atspi.CoordType.SCREEN)
    return box.x + box.width // 2, box.y + box.height // 2


def held_on_the_display(app_pid, window, display):
    """Space held on the display, which no key press reaches, while the
    focus moves to 1 (by a mouse click, or by an assistive tool's focus
    request), then released: only the click counts."""
    for how in ["clicked", "focused"]:
        window.click("オールクリア")
        focus_field(app_pid, window, "表示")
        xdotool("keydown", "space")
        time.sleep(1.0)  # past the server's auto-repeat delay
        key = window.control("1", Atspi.Role.PUSH_BUTTON)
        if how == "clicked":
            x, y = centre(key)
            xdotool("mousemove", "--sync", str(x), str(y), "click", "1")
        else:
            Atspi.Component.grab_focus(key)
        wait_for_state(key, Atspi.StateType.FOCUSED, "1 %s while Space was held" % how)
        time.sleep(1.0)
        xdotool("keyup", "space")
        shown = settle(display)
        expected = "1" if how == "clicked" else "0"
        if shown != expected:
            fail("Space held on the display, 1 %s, Space released: the display shows %r, not %r"
                 % (how, shown, expected))
        else:
            say("ok: Space held on the display, 1 %s: %r" % (how, shown))


def held_on_a_box(app, app_pid, window, display, key_name):
    """Return or keypad Enter held 1.5 s on the box of √ of -9: its press
    closes that box, and the error dialog that follows stays open until a
    press of its own."""
    window.click("オールクリア")
    for key in ["9", "符号反転"]:
        window.click(key)
    focus_key(app_pid, window, "ルート")
    xdotool("key", "space")
    wait_for_box(app, "DOMAIN", "Space on √ of -9")
    xdotool("keydown", key_name)
    time.sleep(1.5)
    xdotool("keyup", key_name)
    time.sleep(0.5)
    wait_for_box(app, "NAN", "%s held 1.5 s on the DOMAIN box" % key_name)
    xdotool("key", key_name)
    wait_for_box(app, None, "%s held, then the NAN box pressed" % key_name)
    shown = settle(display)
    if shown != "NAN":
        fail("after the boxes the display shows %r, not 'NAN'" % shown)


def hold_while_away(program, app_pid, window, display):
    """Space held on 1 while another program's window has the keyboard, and
    released once back: one press."""
    other = subprocess.Popen([program])
    try:
        ids = xdotool("search", "--sync", "--all", "--onlyvisible", "--pid", str(other.pid),
                      "--name", "電卓")
        window.click("オールクリア")
        focus_key(app_pid, window, "1")
        xdotool("keydown", "space")
        time.sleep(1.0)
        xdotool("windowfocus", "--sync", ids.split()[0])
        time.sleep(1.0)
        focus_key(app_pid, window, "1")
        time.sleep(1.0)
        xdotool("keyup", "space")
        count(display, "1", "Space held on 1 while another window had the keyboard", 1)
        # Released while away: the next press after the return counts.
        xdotool("windowfocus", "--sync", ids.split()[0])
        xdotool("keydown", "space")
        time.sleep(0.3)
        xdotool("keyup", "space")
        count(display, "1", "a press in the other window", 1)
        focus_key(app_pid, window, "1")
        xdotool("key", "space")
        count(display, "1", "a press after a key released elsewhere", 2)
    finally:
        other.terminate()
        other.wait(timeout=10)


# Chords of Shift, Ctrl and Space in every order: Shift leaves a press a
# press, Ctrl makes it none, and no key is left drawn down.
CHORDS = [
    (["keydown", "shift", "keydown", "space", "keyup", "shift", "keyup", "space"], 1),
    (["keydown", "space", "keydown", "shift", "keyup", "space", "keyup", "shift"], 1),
    (["key", "shift+space"], 1),
    (["key", "ctrl+space"], 0),
    (["keydown", "ctrl", "keydown", "space", "keyup", "ctrl", "keyup", "space"], 0),
]


def chords(app_pid, window, display):
    pressed = 0
    for steps, presses in CHORDS:
        focus_key(app_pid, window, "1")
        xdotool(*steps)
        pressed += presses
        count(display, "1", "after %s" % " ".join(steps), pressed)
        key = window.control("1", Atspi.Role.PUSH_BUTTON)
        key.clear_cache()
        if key.get_state_set().contains(Atspi.StateType.PRESSED):
            fail("after %s the key 1 is drawn pressed" % " ".join(steps))
            xdotool("key", "space")  # lets it up for the next chord
            pressed += 1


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

    window.click("オールクリア")
    chords(app_pid, window, display)
    into_a_box(app, app_pid, window, display, 0)
    into_a_box(app, app_pid, window, display, 1.5)
    held_on_the_display(app_pid, window, display)
    for key_name in ["Return", "KP_Enter"]:
        held_on_a_box(app, app_pid, window, display, key_name)
    hold_while_away(sys.argv[1], app_pid, window, display)


if __name__ == "__main__":
    sys.exit(run("key_presses_xvfb", "key_presses_xvfb.py PATH-TO-DENTAKU", checks,
                 pass_pid=True))
