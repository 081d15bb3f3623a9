#!/usr/bin/python3
"""Presses dentaku's keys and listens on the accessibility bus for what the
window gives a screen reader to say: after every key exactly one
presentation, also when the display stays as it was, which holds what the
display then shows and what the key did (the operation waiting, a register
stored, recalled or cleared; an error overlay's message instead of the
display). The keys are pressed twice over: with Space on the X keyboard on a
focused key, and through the bus, as an on-screen keyboard or voice control
presses them.

A presentation is a notification object shown (again), as Qt 6.4 offers one
to Orca 43, or an announcement event, which Qt 6.8 sends and Orca 45 and
later speak; both are counted.

Usage: announcements_atspi.py PATH-TO-DENTAKU
Run under a private session bus and a virtual screen, e.g.
  xvfb-run -a dbus-run-session -- announcements_atspi.py build/ui/dentaku
"""
import sys
import time

from atspi_app import (Atspi, GLib, Window, fail, fatal, has_interface, run, say, text_of,
                       wait_for_controls, wait_for_state, wait_text, xdotool)
from screen_reader_keys import (BROKEN_ENTRY_MESSAGE, BROKEN_ENTRY_OVERLAY, DIVISION_MESSAGE,
                               DIVISION_OVERLAY, holds, key_name)

FIRST_TIMEOUT = 4.0  # seconds for a key's presentation to come
QUIET = 0.4          # seconds without another one before a key's count is taken
GIVE_UP_AFTER = 3    # keys in a row with no presentation at all end a run

# An announcement's detail1 (AT-SPI's live politeness). A notification object
# has none: Orca speaks every one at once.
POLITENESS = {1: "polite", 2: "assertive"}
# The keys that bring up an error overlay, said with its message, interrupt.
OVERLAY_MESSAGES = [DIVISION_MESSAGE, BROKEN_ENTRY_MESSAGE]

# Stands for the display's text (as read after the key) among what a
# presentation holds.
DISPLAY = object()
# Each key, what the display shows after it (None: whatever it shows; an
# overlay may cover it), and what its presentation holds.
STEPS = [
    ("オールクリア", "0", ["オールクリア", DISPLAY]),
    ("0", "0", [DISPLAY]),
    ("1", "1", [DISPLAY]),
    ("プラス", "1", [DISPLAY, "プラス"]),
    ("プラス", "1", [DISPLAY, "プラス"]),
    ("2", "2", [DISPLAY]),
    ("イコール", "3", [DISPLAY]),
    ("メモリAに記憶", "3", ["メモリA", DISPLAY]),
    ("かける", "3", [DISPLAY, "かける"]),
    ("9", "9", [DISPLAY]),
    ("ルート", "3", [DISPLAY]),
    ("イコール", "9", [DISPLAY]),
    ("マイナス", "9", [DISPLAY, "マイナス"]),
    ("メモリAを呼び出す", "3", ["メモリA", DISPLAY]),
    ("イコール", "6", [DISPLAY]),
    ("メモリAをクリア", "6", ["メモリA", "クリア"]),
    # A sign alone is no number: the other overlay.
    ("符号反転", None, [BROKEN_ENTRY_MESSAGE]),
    (BROKEN_ENTRY_OVERLAY, None, [DISPLAY]),
    ("クリア", "0", ["クリア", DISPLAY]),
    ("小数点", "0.", [DISPLAY]),
    ("円周率", None, [DISPLAY]),
    ("オールクリア", "0", ["オールクリア", DISPLAY]),
    ("2", "2", [DISPLAY]),
    ("プラス", "2", [DISPLAY, "プラス"]),
    ("2", "2", [DISPLAY]),
    ("イコール", "4", [DISPLAY]),
    ("わる", "4", [DISPLAY, "わる"]),
    ("0", "0", [DISPLAY]),
    ("イコール", None, [DIVISION_MESSAGE]),
    (DIVISION_OVERLAY, "0", [DISPLAY]),
]


def pump(seconds):
    """Lets the bus deliver its events for `seconds`."""
    context = GLib.MainContext.default()
    until = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= until:
            return
        time.sleep(0.01)


def notification_text(notification):
    """What a screen reader reads of a notification: its name and the texts
    of the labels in it."""
    notification.clear_cache()
    parts = [notification.get_name() or ""]
    for i in range(notification.get_child_count()):
        child = notification.get_child_at_index(i)
        if child is None:
            continue
        name = child.get_name() or ""
        if not name and has_interface(child, "Text"):
            name = text_of(child)
        parts.append(name)
    return " ".join(p for p in parts if p)


class Presentations:
    """What dentaku (process `pid`) gives a screen reader to say, in order."""

    def __init__(self, pid):
        self.pid = pid
        self.seen = []  # (time, kind, text, politeness or None)
        self.listener = Atspi.EventListener.new(self._on_event)
        for kind in ["object:state-changed:showing", "object:announcement"]:
            try:
                if not self.listener.register(kind):
                    fatal("the bus refused a listener for %s" % kind)
            except GLib.Error as error:
                # An older registry may not know announcements; Qt 6.4 sends none.
                say("note: no listener for %s on this bus: %s" % (kind, error.message))

    def _on_event(self, event):
        try:
            source = event.source
            if source is None or source.get_process_id() != self.pid:
                return
            if event.type.startswith("object:state-changed:showing"):
                if event.detail1 != 1 or source.get_role() != Atspi.Role.NOTIFICATION:
                    return
                kind, text, politeness = "notification shown", notification_text(source), None
            elif event.type.startswith("object:announcement"):
                kind, text = "announcement", str(event.any_data)
                politeness = POLITENESS.get(event.detail1, "politeness %d" % event.detail1)
            else:
                return
        except GLib.Error as error:
            fail("could not read the event %s: %s" % (event.type, error.message))
            return
        self.seen.append((time.monotonic(), kind, text, politeness))

    def after(self, start):
        """The presentations from index `start` on, once they have stopped
        coming (or none came in time)."""
        deadline = time.monotonic() + FIRST_TIMEOUT
        while True:
            pump(0.05)
            new = self.seen[start:]
            now = time.monotonic()
            if new and now - new[-1][0] >= QUIET:
                return new
            if not new and now > deadline:
                return new



class SpaceOnFocusedKey:
    what = "Space on the focused key"

    def __init__(self, window, pid):
        self.window = window
        ids = xdotool("search", "--sync", "--onlyvisible", "--pid", str(pid), "--name", "電卓")
        xdotool("windowfocus", "--sync", ids.split()[0])

    def prepare(self, name):
        key = self.window.control(name, Atspi.Role.PUSH_BUTTON)
        if not Atspi.Component.grab_focus(key):
            fatal("key %r could not take the focus" % name)
        if not wait_for_state(key, Atspi.StateType.FOCUSED, "key %r never got the focus" % name):
            fatal("no key to press")

    def press(self, name):
        xdotool("key", "space")


class BusAction:
    what = "the key's action on the bus"

    def __init__(self, window, pid):
        self.window = window

    def prepare(self, name):
        pass

    def press(self, name):
        self.window.click(name)


def run_steps(window, found, display, presentations, way):
    say("-- keys pressed by %s" % way.what)
    silent = 0
    for key, shown, parts in STEPS:
        name = key_name(found, key)
        way.prepare(name)
        # Whatever came before (a focus moving, a key before) is not this key's.
        pump(0.1)
        start = len(presentations.seen)
        way.press(name)
        if shown is not None:
            wait_text(display, shown, "display after %s (%s)" % (key, way.what))
        new = presentations.after(start)
        now_shown = text_of(display)
        what = "%s (%s; display %r)" % (key, way.what, now_shown)
        if not new:
            fail("%s: nothing was presented" % what)
            silent += 1
            if silent == GIVE_UP_AFTER:
                fail("no presentation after %d keys in a row: the rest of this run is left out"
                     % silent)
                return
            continue
        silent = 0
        texts = [text for _, _, text, _ in new]
        _, kind, text, politeness = new[-1]
        how = kind if politeness is None else "%s, %s" % (kind, politeness)
        ok = len(new) == 1
        if not ok:
            fail("%s: presented %d times, not once: %s" % (what, len(new), texts))
        wanted = [now_shown if p is DISPLAY else p for p in parts]
        missing = [p for p in wanted if not holds(text, p)]
        if missing:
            fail("%s: presented %r (%s), which lacks %s" % (what, text, how, missing))
            ok = False
        expected = "assertive" if any(p in OVERLAY_MESSAGES for p in parts) else "polite"
        if politeness is not None and politeness != expected:
            fail("%s: presented %r %s, not %s" % (what, text, politeness, expected))
            ok = False
        if ok:
            say("ok: %s: presented once (%s): %r" % (what, how, text))


def checks(app, pid):
    found = wait_for_controls(app, ["表示", "0", "1", "メモリAに記憶", DIVISION_OVERLAY,
                                    BROKEN_ENTRY_OVERLAY])
    window = Window(found)
    display = window.field("表示")
    presentations = Presentations(pid)
    pump(0.5)
    for way in [SpaceOnFocusedKey(window, pid), BusAction(window, pid)]:
        run_steps(window, found, display, presentations, way)


if __name__ == "__main__":
    sys.exit(run("announcements_atspi", "announcements_atspi.py PATH-TO-DENTAKU", checks,
                 pass_pid=True))
