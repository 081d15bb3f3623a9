#!/usr/bin/python3
"""Drives dentaku through the accessibility bus (AT-SPI) and checks that the
two error overlays do nothing while they are hidden: every action either one
offers, run in the middle of a calculation, must leave the calculation alone.
Once shown, an overlay is pressed through the bus like any key.

Usage: hidden_overlays_atspi.py PATH-TO-DENTAKU
Run under a private session bus and a virtual screen, e.g.
  xvfb-run -a dbus-run-session -- hidden_overlays_atspi.py build/ui/dentaku
"""
import sys
import time

from atspi_app import (Atspi, GLib, Window, fail, run, say, wait_for_controls, wait_for_state,
                       wait_text)

DIVISION_OVERLAY = "エラー表示：０で割れないエラー（クリックでリセット）"
BROKEN_ENTRY_OVERLAY = "エラー表示：不明なエラー（クリックでリセット）"


def press_hidden(window, name, display, expected):
    """Runs every action the hidden overlay `name` offers; the display must
    keep `expected`."""
    overlay = window.control(name, Atspi.Role.PUSH_BUTTON)
    overlay.clear_cache()
    states = overlay.get_state_set()
    if states.contains(Atspi.StateType.SHOWING) or states.contains(Atspi.StateType.VISIBLE):
        fail("%s: reported visible while hidden" % name)
    actions = Atspi.Action.get_n_actions(overlay) if "Action" in overlay.get_interfaces() else 0
    # Two calls for each: a client may press whether or not a press is offered.
    for index in list(range(actions)) + [0]:
        try:
            answer = Atspi.Action.do_action(overlay, index)
            say("note: %s: action %d answered %s" % (name, index, answer))
        except GLib.Error as error:
            say("ok: %s: action %d refused (%s)" % (name, index, error.message))
    # A press clicks when its short animation ends: give it the time.
    time.sleep(0.5)
    wait_text(display, expected, "display after pressing the hidden %s" % name)


def checks(app):
    window = Window(wait_for_controls(app, [
        "表示", "1", "2", "3", "4", "プラス", "イコール", "わる", "0", "符号反転",
        DIVISION_OVERLAY, BROKEN_ENTRY_OVERLAY]))
    display = window.field("表示")

    for key in ["1", "2", "3", "プラス", "4"]:
        window.click(key)
    wait_text(display, "4", "display after 1 2 3 ＋ 4")
    press_hidden(window, DIVISION_OVERLAY, display, "4")
    press_hidden(window, BROKEN_ENTRY_OVERLAY, display, "4")
    window.click("イコール")
    wait_text(display, "127", "display after =: the calculation went on")

    # Shown, the overlay is a key like any other: its press resets.
    for key in ["わる", "0", "イコール"]:
        window.click(key)
    overlay = window.control(DIVISION_OVERLAY, Atspi.Role.PUSH_BUTTON)
    if not wait_for_state(overlay, Atspi.StateType.SHOWING,
                          "the division-by-zero overlay did not show after ÷ 0 ="):
        return
    window.click(DIVISION_OVERLAY)
    wait_text(display, "0", "display after pressing the shown overlay")
    overlay.clear_cache()
    if overlay.get_state_set().contains(Atspi.StateType.SHOWING):
        fail("the division-by-zero overlay is still shown after its press")
    for key in ["2", "プラス", "3", "イコール"]:
        window.click(key)
    wait_text(display, "5", "display after 2 ＋ 3 =")


if __name__ == "__main__":
    sys.exit(run("hidden_overlays_atspi", "hidden_overlays_atspi.py PATH-TO-DENTAKU", checks))
