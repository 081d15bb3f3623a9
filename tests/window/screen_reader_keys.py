"""Shared by the tests of what a screen reader says of dentaku: the names its
keys have on the accessibility bus, and how a text that was presented or
spoken is matched against what the calculator shows.
"""
import re
import unicodedata

from atspi_app import Atspi, fail, fatal

# The keys whose captions are signs are named in words, which a speech
# synthesizer reads the same in every voice. A key the bus still knows by its
# caption is found by that caption too, with a failure recorded, so that one
# run tells everything that is wrong.
CAPTIONS = {
    "ルート": "√",
    "小数点": "．",
    "符号反転": "+/-",
    "eのx乗": "e^x",
    "円周率": "π",
    "プラス": "＋",
    "マイナス": "－",
    "かける": "×",
    "わる": "÷",
    "イコール": "=",
    "クリア": "Clear",
    "オールクリア": "AllClear",
}

DIVISION_OVERLAY = "エラー表示：０で割れないエラー（クリックでリセット）"
DIVISION_MESSAGE = "０で割れないエラー"
BROKEN_ENTRY_OVERLAY = "エラー表示：不明なエラー（クリックでリセット）"
BROKEN_ENTRY_MESSAGE = "不明なエラー"

_named_by_caption = set()


def key_name(found, name):
    """The name under which the key `name` is on the bus (`found` maps names
    to objects, as atspi_app.collect makes it)."""
    def buttons(candidate):
        return [a for a in found.get(candidate, []) if a.get_role() == Atspi.Role.PUSH_BUTTON]

    if len(buttons(name)) == 1:
        return name
    caption = CAPTIONS.get(name)
    if caption is not None and len(buttons(caption)) == 1:
        if name not in _named_by_caption:
            _named_by_caption.add(name)
            fail("the key %r is named %r on the bus, not %r" % (caption, caption, name))
        return caption
    fatal("no single key named %r%s on the bus; names seen: %s"
          % (name, " or %r" % caption if caption else "", sorted(found)[:80]))


def normalized(text):
    """`text` as a speech synthesizer takes it: speech-dispatcher folds
    full-width digits and brackets into their plain forms before a voice gets
    them, so a message is matched in that form."""
    return unicodedata.normalize("NFKC", text)


def holds(text, part):
    """Whether `text` holds `part` as a whole: a number is not found inside a
    longer number ("3" is not in "13", "-3" or "3.5"), but may stand before a
    full stop that ends a sentence."""
    text, part = normalized(text), normalized(part)
    pattern = re.escape(part)
    if part[:1].isdigit():
        pattern = r"(?<![0-9.,\-])" + pattern
    if part[-1:].isdigit():
        pattern += r"(?![0-9]|[.,][0-9])"
    return re.search(pattern, text) is not None
