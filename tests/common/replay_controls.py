"""The calculator's controls as the core's table lists them, read from the
replay tool: `dentaku-replay --controls` writes one name a line, control 0
first, and `dentaku-replay --tokens` how key sequences write each, in the
same order. The scripts keep no list of their own, so a control added, removed or
renamed in the core reaches them, and one they cannot find stops them."""
import os
import shlex
import subprocess
import sys


def fail(message):
    sys.exit(f"{os.path.basename(sys.argv[0])}: {message}")


def list_of(command, option):
    """The words that run COMMAND with `option`, and what it did; exits with a
    message when it does not run or fails."""
    words = shlex.split(command) + [option]
    try:
        done = subprocess.run(words, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, check=False)
    except OSError as error:
        fail(f"cannot run {command}: {error}")
    if done.returncode != 0:
        fail(f"{' '.join(words)} exited with status {done.returncode}: "
             + done.stderr.decode(errors="replace").strip())
    return words, done


def read_controls(command, needed=()):
    """The names that COMMAND --controls writes, in order. COMMAND is the
    tool's path, or the words that run it ("wine dentaku-replay.exe"). Exits
    with a message when the tool does not run, lists no control, lists one
    twice or lacks a name of `needed`."""
    words, done = list_of(command, "--controls")
    try:
        names = done.stdout.decode("ascii").splitlines()
    except UnicodeDecodeError:
        fail(f"{' '.join(words)} wrote no list of control names")
    if not names or not all(name.isidentifier() for name in names):
        fail(f"{' '.join(words)} wrote no list of control names: {done.stdout[:200]!r}")
    twice = sorted({name for name in names if names.count(name) > 1})
    if twice:
        fail(f"{' '.join(words)} lists {', '.join(twice)} more than once")
    missing = [name for name in needed if name not in names]
    if missing:
        fail(f"{' '.join(words)} lists no control {', '.join(missing)}")
    return names


def read_tokens(command, controls):
    """How key sequences write each of `controls` (as read_controls gave
    them), from COMMAND --tokens, in the same order. Exits with a message
    when the tool does not run or its list does not match `controls` one to
    one."""
    words, done = list_of(command, "--tokens")
    try:
        tokens = done.stdout.decode("utf-8").splitlines()
    except UnicodeDecodeError:
        fail(f"{' '.join(words)} wrote no list of tokens in UTF-8")
    if len(tokens) != len(controls) or len(set(tokens)) != len(tokens) or not all(
            token and " " not in token for token in tokens):
        fail(f"{' '.join(words)} wrote no token for each of the {len(controls)} controls, "
             f"each its own: {done.stdout[:200]!r}")
    return dict(zip(controls, tokens))
