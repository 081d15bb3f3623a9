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
import sys
import time

from atspi_app import (Atspi, GLib, Window, fail, has_interface, run, say, wait_for_controls,
                       wait_text)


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


def checks(app):
    display_name = "表示"
    register_a = "メモリA"
    window = Window(wait_for_controls(app, [
        display_name, register_a, "1", "2", "3", "プラス", "イコール",
        "メモリAに記憶", "メモリAを呼び出す", "メモリAをクリア", "オールクリア"]))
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
    for key in ["プラス", "1"]:
        window.click(key)
    wait_text(display, "1", "display after ＋ 1")
    attempt_writes(display, "9", "display in the second operand", "1")
    window.click("イコール")
    wait_text(display, "124", "display after =")

    # A register: store, a write, recall must bring back the stored text.
    window.click("メモリAに記憶")
    wait_text(memory_a, "124", "register A after store")
    attempt_writes(memory_a, "5", "register A", "124")
    # Storing the same text again changes nothing in the calculator.
    window.click("メモリAに記憶")
    wait_text(memory_a, "124", "register A after storing the same text")
    window.click("オールクリア")
    wait_text(display, "0", "display after AllClear")
    wait_text(memory_a, "124", "register A after AllClear")
    window.click("メモリAを呼び出す")
    wait_text(display, "124", "display after recall of A")
    window.click("プラス")
    window.click("1")
    window.click("イコール")
    wait_text(display, "125", "display after recall ＋ 1 =")

    # Clear A, then a write: the field must keep the calculator's text.
    window.click("メモリAをクリア")
    wait_text(memory_a, "0", "register A after Clear A")
    attempt_writes(memory_a, "7", "register A after Clear A", "0")
    window.click("メモリAをクリア")
    wait_text(memory_a, "0", "register A after a second Clear A")
    window.click("メモリAを呼び出す")
    wait_text(display, "0", "display after recall of the cleared A")


if __name__ == "__main__":
    sys.exit(run("readonly_fields_atspi", "readonly_fields_atspi.py PATH-TO-DENTAKU", checks))
