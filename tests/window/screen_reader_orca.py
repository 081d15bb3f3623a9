#!/usr/bin/python3
"""Runs dentaku under a real screen reader, Orca, and checks what Orca says
when keys are pressed with Space on the focused key, as a blind user presses
them: an operator pressed twice (the display stays, and is heard again),
the result of 1 ＋ 2 = (after the = only), a result the same as the one
before, the name of √ in words and its result, and the message of 1 ÷ 0 =.

Orca speaks through speech-dispatcher, whose generic module here writes every
text a voice would say as a line of a file, with no sound card. Everything
runs on this test's own buses and in a temporary home: nothing of the user's
settings is read or written. Orca's debug log is printed (its end) when a
check fails, and what Orca said always.

Usage: screen_reader_orca.py PATH-TO-DENTAKU
Run under a private session bus and a virtual screen, e.g.
  xvfb-run -a dbus-run-session -- screen_reader_orca.py build/ui/dentaku
Exits 77 (a skip) only when Orca or speech-dispatcher is not installed.
"""
import locale
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from atspi_app import (Atspi, GLib, START, Window, check_environment, fail, failures, fatal,
                       find_application, say, text_of, wait_for_controls, wait_for_state, xdotool)
from screen_reader_keys import DIVISION_MESSAGE, DIVISION_OVERLAY, holds, key_name

SKIP = 77
OVERALL_TIMEOUT = 100   # seconds for the whole run; ctest gives 120
START_TIMEOUT = 30.0    # seconds for Orca or dentaku to come up
SPEECH_TIMEOUT = 8.0    # seconds for Orca to say what a key or a focus brings
QUIET = 0.4             # seconds without speech before the next key

ORCA = "/usr/bin/orca"
SPEECH_DISPATCHER = "/usr/bin/speech-dispatcher"

# Orca's launcher refuses to start while any other Orca of the same user runs
# on the machine, whichever bus it reads (another test, another session).
# This one has a bus of its own, so that check is left out; the rest of the
# launcher (its options, settings and start) runs as it is.
LAUNCH_ORCA = r"""
import os, sys, types
path = sys.argv[1]
sys.argv = [path] + sys.argv[2:]
with open(path, "rb") as launcher_file:
    source = launcher_file.read()
main = None
if source.startswith(b"#!") and b"python" in source.split(b"\n", 1)[0]:
    launcher = types.ModuleType("orca_launcher")
    launcher.__file__ = path
    exec(compile(source, path, "exec"), launcher.__dict__)
    main = getattr(launcher, "main", None)
if main is None:
    os.execv(path, sys.argv)
if hasattr(launcher, "otherOrcas"):
    launcher.otherOrcas = lambda: []
sys.exit(main())
"""

# speech-dispatcher's generic module runs this with bash for every text,
# $DATA quoted by the module; no delimiter cuts a text into pieces. The
# languages Orca may ask for are recoded from UTF-8 to "UTF8", the same: any
# other language would go to Latin-1, and a text the module need not recode
# it keeps by a pointer that speech-dispatcher 0.12 frees before the voice
# reads it, which garbles the single characters Orca 48 sends as such ("3").
MODULE_CONF = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> '{spoken}'"
GenericMaxChunkLength 100000
GenericDelimiters "~"
GenericLanguage "ja" "ja" "UTF8"
GenericLanguage "en" "en" "UTF8"
GenericLanguage "c" "c" "UTF8"
AddVoice "ja" "FEMALE1" "file"
AddVoice "en" "MALE1" "file"
DefaultVoice "file"
"""

# No sound: ALSA's null device takes what a module would play. No symbol
# tables: the texts reach the module as Orca sent them.
SPEECHD_CONF = """\
LogLevel 3
LogDir "{logs}"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
DefaultLanguage "ja"
"""


class Speech:
    """The lines speech-dispatcher was given to say, with when each came."""

    def __init__(self, path):
        self.path = path
        self.lines = []  # (seconds since the start, text)

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as spoken:
                whole = spoken.read()
        except FileNotFoundError:
            return self.lines
        complete = whole.split("\n")[:-1]
        for line in complete[len(self.lines):]:
            self.lines.append((time.monotonic() - START, line))
        return self.lines

    def mark(self):
        return len(self.read())

    def wait_for(self, parts, since):
        """The first line from index `since` on that holds all `parts`, or
        None if none comes in time."""
        deadline = time.monotonic() + SPEECH_TIMEOUT
        while True:
            for _, line in self.read()[since:]:
                if all(holds(line, part) for part in parts):
                    return line
            if time.monotonic() > deadline:
                return None
            time.sleep(0.05)

    def wait_quiet(self, timeout=3.0):
        """Waits until nothing new has been said for QUIET seconds."""
        deadline = time.monotonic() + timeout
        count, since = self.mark(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.mark()
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= QUIET:
                return

    def said(self, since):
        return [line for _, line in self.read()[since:]]


class Processes:
    """The programs this test starts, each ended by its own process id at the
    end, with whatever they started and left behind."""

    def __init__(self, logs):
        self.logs = logs
        self.started = []  # (name, Popen)

    def start(self, name, args, env, cwd=None):
        log = open(os.path.join(self.logs, name + ".out"), "wb")
        process = subprocess.Popen(args, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT)
        log.close()
        self.started.append((name, process))
        return process

    def output(self, name, lines=30):
        return tail(os.path.join(self.logs, name + ".out"), lines)

    @staticmethod
    def _children():
        """Maps each process id to its parent's, with its start time."""
        table = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                table[int(entry)] = (int(fields[1]), fields[19])
            except (OSError, IndexError, ValueError):
                continue
        return table

    def _descendants(self, pids):
        table = self._children()
        found, todo = {}, list(pids)
        while todo:
            parent = todo.pop()
            for pid, (ppid, started) in table.items():
                if ppid == parent and pid not in found:
                    found[pid] = started
                    todo.append(pid)
        return found

    def end_all(self):
        left = self._descendants([p.pid for _, p in self.started if p.poll() is None])
        # The speech server last, which Orca may still be talking to. Orca
        # handles its signal once an event wakes it: dentaku closing is one.
        order = {"dentaku": 0, "orca": 1}
        for name, process in sorted(self.started, key=lambda s: order.get(s[0], 2)):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    say("note: %s (pid %d) did not end on SIGTERM: killed" % (name, process.pid))
                    process.kill()
                    process.wait(timeout=10)
        table = self._children()
        for pid, started in left.items():
            if pid in table and table[pid][1] == started:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass


def tail(path, lines):
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            return log.read().splitlines()[-lines:]
    except OSError as error:
        return ["(%s)" % error]


def japanese_locale():
    """ja_JP.UTF-8 where it is installed (locales-all), so that Orca and
    the bus name roles in Japanese; C.UTF-8 otherwise."""
    try:
        previous = locale.setlocale(locale.LC_ALL)
        locale.setlocale(locale.LC_ALL, "ja_JP.UTF-8")
        locale.setlocale(locale.LC_ALL, previous)
        return "ja_JP.UTF-8"
    except locale.Error:
        say("note: no ja_JP.UTF-8 locale here (locales-all): Orca runs in C.UTF-8")
        return "C.UTF-8"


def private_environment(root):
    """The environment of every program here: a home, runtime directory and
    settings of this run's own."""
    env = dict(os.environ)
    for variable in ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY", "LANGUAGE",
                     "SPEECHD_HOST", "SPEECHD_PORT", "SPEECHD_SOCKET"]:
        env.pop(variable, None)
    dirs = {}
    for name in ["home", "config", "data", "cache", "runtime"]:
        dirs[name] = os.path.join(root, name)
        os.mkdir(dirs[name], 0o700)
    env.update({
        "HOME": dirs["home"],
        "XDG_CONFIG_HOME": dirs["config"],
        "XDG_DATA_HOME": dirs["data"],
        "XDG_CACHE_HOME": dirs["cache"],
        "XDG_RUNTIME_DIR": dirs["runtime"],
        "GSETTINGS_BACKEND": "memory",
        "SPEECHD_ADDRESS": "unix_socket:" + os.path.join(dirs["runtime"], "speechd.sock"),
        # Nothing starts a speech-dispatcher of the user's in this one's place.
        "SPEECHD_CMD": "/bin/false",
    })
    return env


def use_in_activated_services(env):
    """The session bus starts the accessibility bus and its registry; they
    get the same home and settings. Only where they are not running yet: a
    desktop's own session keeps its environment."""
    from gi.repository import Gio
    names = ["HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
             "GSETTINGS_BACKEND"]
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(method, arguments, reply=None):
        return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", method, arguments,
                             GLib.VariantType(reply) if reply else None,
                             Gio.DBusCallFlags.NONE, 5000, None)

    if call("NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)), "(b)").unpack()[0]:
        say("note: the accessibility bus already runs on this session bus: its services keep"
            " their environment")
        return
    call("UpdateActivationEnvironment", GLib.Variant("(a{ss})", ({n: env[n] for n in names},)))


def start_speech_dispatcher(processes, root, env):
    conf = os.path.join(root, "speechd")
    logs = os.path.join(root, "speechd-logs")
    os.makedirs(os.path.join(conf, "modules"))
    os.mkdir(logs)
    spoken = os.path.join(root, "spoken.txt")
    with open(os.path.join(conf, "speechd.conf"), "w") as out:
        out.write(SPEECHD_CONF.format(logs=logs))
    with open(os.path.join(conf, "modules", "file.conf"), "w") as out:
        out.write(MODULE_CONF.format(spoken=spoken))
    socket = env["SPEECHD_ADDRESS"].split(":", 1)[1]
    server = processes.start("speech-dispatcher", [
        SPEECH_DISPATCHER, "--run-single", "--timeout", "0", "--config-dir", conf,
        "--communication-method", "unix_socket", "--socket-path", socket,
        "--log-dir", logs, "--log-level", "3"], env)
    deadline = time.monotonic() + START_TIMEOUT
    while not os.path.exists(socket):
        if server.poll() is not None or time.monotonic() > deadline:
            fatal("speech-dispatcher did not start (%s); its output and log:\n  %s"
                  % ("exit %s" % server.returncode if server.poll() is not None else "no socket",
                     "\n  ".join(processes.output("speech-dispatcher")
                                 + tail(os.path.join(logs, "speech-dispatcher.log"), 20))))
        time.sleep(0.05)
    say("ok: speech-dispatcher (pid %d) writes what it is given to say to a file" % server.pid)
    return Speech(spoken)


def orca_options(root, env):
    """The options that write Orca's debug log to a file, in the form this
    Orca takes; the log's path."""
    helped = subprocess.run([ORCA, "--help"], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, timeout=30).stdout.decode(errors="replace")
    debug_file = os.path.join(root, "orca-debug.txt")
    if "--debug-file" in helped:
        return ["--debug-file", debug_file], debug_file
    # An Orca without it writes debug-DATE.out in its working directory.
    return ["--debug"], None


def orca_debug_log(root, debug_file):
    if debug_file:
        return debug_file
    logs = sorted(f for f in os.listdir(root) if f.startswith("debug-"))
    return os.path.join(root, logs[-1]) if logs else os.path.join(root, "(no debug log)")


def orca_version():
    """Orca's version as numbers, (43, 1); (0,) when it does not say."""
    try:
        done = subprocess.run([ORCA, "--version"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=30, check=False)
    except (OSError, subprocess.TimeoutExpired):
        return (0,)
    words = done.stdout.decode(errors="replace").split()
    numbers = [w for w in words if w[:1].isdigit()]
    if not numbers:
        return (0,)
    return tuple(int(part) for part in numbers[0].split(".") if part.isdigit())


def start_orca(processes, root, env, speech):
    options, debug_file = orca_options(root, env)
    orca_env = dict(env)
    orca_env["LC_ALL"] = orca_env["LANG"] = japanese_locale()
    orca = processes.start("orca", ["/usr/bin/python3", "-c", LAUNCH_ORCA, ORCA] + options,
                           orca_env, cwd=root)
    # Orca says that it is on once it listens to the bus and can speak.
    deadline = time.monotonic() + START_TIMEOUT
    while not speech.read():
        if orca.poll() is not None or time.monotonic() > deadline:
            fatal("Orca %s; its output:\n  %s\nthe end of its debug log:\n  %s"
                  % ("exited with %d" % orca.returncode if orca.poll() is not None
                     else "said nothing in %.0f s" % START_TIMEOUT,
                     "\n  ".join(processes.output("orca")),
                     "\n  ".join(tail(orca_debug_log(root, debug_file), 40))))
        time.sleep(0.1)
    say("ok: Orca (pid %d) is on: %r" % (orca.pid, speech.read()[0][1]))
    return orca, debug_file



class Keys:
    """Focuses dentaku's keys and presses them with Space, one at a time,
    each once Orca has said what the one before brought."""

    def __init__(self, found, speech):
        self.found = found
        self.window = Window(found)
        self.speech = speech

    def focus(self, key):
        """Gives `key` the focus and waits for Orca to say so; the line it
        said, or None."""
        name = key_name(self.found, key)
        button = self.window.control(name, Atspi.Role.PUSH_BUTTON)
        button.clear_cache()
        if button.get_state_set().contains(Atspi.StateType.FOCUSED):
            return None
        since = self.speech.mark()
        if not Atspi.Component.grab_focus(button):
            fatal("key %r could not take the focus" % name)
        if not wait_for_state(button, Atspi.StateType.FOCUSED, "key %r never got the focus" % name):
            fatal("no key to press")
        line = self.speech.wait_for([name], since)
        if line is None:
            fail("Orca said nothing of the focus on %r; it said: %s"
                 % (name, self.speech.said(since)))
        self.speech.wait_quiet()
        return line

    def press(self, key):
        """Focuses `key` and presses it; the index of the first line said
        after the press."""
        self.focus(key)
        since = self.speech.mark()
        xdotool("key", "space")
        return since

    def enter(self, keys):
        """Presses `keys` one after another, each once Orca is done."""
        for key in keys:
            self.press(key)
            self.speech.wait_quiet()


def expect_said(speech, since, parts, what):
    line = speech.wait_for(parts, since)
    if line is None:
        fail("%s: Orca said no line holding %s; after the key it said: %s"
             % (what, " and ".join(repr(p) for p in parts), speech.said(since)))
    else:
        say("ok: %s: Orca said %r" % (what, line))


def checks(app, speech):
    found = wait_for_controls(app, ["表示", "1", "2", "9", "0"])
    keys = Keys(found, speech)
    display = keys.window.field("表示")

    keys.enter(["1", "プラス"])
    # The same key again leaves the display as it is, and is heard again.
    expect_said(speech, keys.press("プラス"), ["1", "プラス"], "1 ＋ ＋")
    keys.enter(["2"])
    # The sum only after =: what was said before it does not count.
    expect_said(speech, keys.press("イコール"), ["3"], "1 ＋ ＋ 2 =")

    # All Clear first: after a result, a number and ＋ would add to it.
    keys.enter(["オールクリア", "2", "プラス", "2"])
    expect_said(speech, keys.press("イコール"), ["4"], "2 ＋ 2 =")
    keys.enter(["オールクリア", "2", "プラス", "2"])
    expect_said(speech, keys.press("イコール"), ["4"], "2 ＋ 2 = again, after a 4")

    keys.enter(["9"])
    line = keys.focus("ルート")
    if line is None or not holds(line, "ルート"):
        fail("focusing √: Orca said %r, not its name in words (ルート)" % line)
    else:
        say("ok: focusing √: Orca said %r" % line)
    expect_said(speech, keys.press("ルート"), ["3"], "9 √")

    # An arrow moves the focus by place, and Orca says the new key once.
    for arrow, name in [("Down", "eのx乗"), ("Left", "かける")]:
        speech.wait_quiet()
        since = speech.mark()
        xdotool("key", arrow)
        expect_said(speech, since, [name], "%s to %s" % (arrow, name))
        speech.wait_quiet()
        heard = [line for line in speech.said(since) if holds(line, name)]
        if len(heard) != 1:
            fail("%s to %s: Orca said its name %d times: %s"
                 % (arrow, name, len(heard), speech.said(since)))

    keys.enter(["オールクリア", "1", "わる", "0"])
    expect_said(speech, keys.press("イコール"), [DIVISION_MESSAGE, "矢印キー"], "1 ÷ 0 =")
    speech.wait_quiet()
    # The arrows lead to the overlay, as its message says.
    since = speech.mark()
    xdotool("key", "Right")
    expect_said(speech, since, [DIVISION_OVERLAY], "Right from = under the overlay")
    speech.wait_quiet()
    since = speech.mark()
    xdotool("key", "space")
    expect_said(speech, since, ["エラー解除", "0"], "the overlay pressed")
    speech.wait_quiet()

    # The boxes are read as dialogs when they open (their title, the program's
    # name, and their text), and their OK takes Space. Orca 44 and later say
    # an alert's text only at times (its labels are read once they show, after
    # the alert itself has been spoken): there the title is what is checked.
    texts = orca_version() < (44,)
    keys.enter(["9", "符号反転"])
    expect_said(speech, keys.press("ルート"), ["DOMAIN"] if texts else ["dentaku"],
                "√ of -9: the maths library's box")
    speech.wait_quiet()
    since = speech.mark()
    xdotool("key", "space")
    expect_said(speech, since, ["NAN", "浮動小数点数"] if texts else ["dentaku"],
                "its OK pressed: the error dialog")
    speech.wait_quiet()
    since = speech.mark()
    xdotool("key", "space")
    expect_said(speech, since, ["NAN"], "the error dialog's OK pressed: the display")
    speech.wait_quiet()
    say("display at the end: %r" % text_of(display))


def report(speech, root, debug_file):
    say("what Orca said (%d lines, seconds since the start):" % len(speech.read()))
    for when, line in speech.read():
        print("  [%5.1fs] %s" % (when, line), flush=True)
    if failures:
        log = orca_debug_log(root, debug_file)
        lines = tail(log, 1000000)
        picked = []
        for i, line in enumerate(lines):
            if "SPEECH DISPATCHER: Speaking" in line:
                picked.append(line)
            elif "EVENT MANAGER: object:state-changed:showing" in line \
                    or "EVENT MANAGER: object:announcement" in line:
                # The event, and what Orca made of it.
                picked.extend(lines[i:i + 3])
        say("Orca's debug log (%s): its notifications, announcements and speech:" % log)
        for line in picked[-80:]:
            print("  " + line, flush=True)
        say("the end of Orca's debug log:")
        for line in tail(log, 80):
            print("  " + line, flush=True)


def main():
    program = check_environment("screen_reader_orca.py PATH-TO-DENTAKU")
    for needed, package in [(ORCA, "orca"), (SPEECH_DISPATCHER, "speech-dispatcher")]:
        if not os.access(needed, os.X_OK):
            say("SKIP: %s is not installed (apt-get install %s): no screen reader to run"
                % (needed, package))
            return SKIP

    def on_alarm(signum, frame):
        fatal("the run took longer than %d s" % OVERALL_TIMEOUT)

    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(OVERALL_TIMEOUT)
    root = tempfile.mkdtemp(prefix="dentaku-orca-")
    processes = Processes(root)
    speech = None
    debug_file = None
    try:
        env = private_environment(root)
        use_in_activated_services(env)
        if Atspi.init() not in (0, 1):
            fatal("Atspi.init() failed")
        Atspi.set_timeout(5000, 15000)
        speech = start_speech_dispatcher(processes, root, env)
        orca, debug_file = start_orca(processes, root, env, speech)
        speech.wait_quiet()

        # Qt turns its bridge to the bus on because a screen reader is there,
        # as on a user's desktop. A decimal point, whatever the host's locale.
        app_env = dict(env)
        app_env.update({"QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8"})
        # Orca may read the window out as soon as it opens.
        since = speech.mark()
        dentaku = processes.start("dentaku", [program], app_env)
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            if dentaku.poll() is not None:
                fatal("dentaku exited with %d before it showed up on the bus; its output:\n  %s"
                      % (dentaku.returncode, "\n  ".join(processes.output("dentaku"))))
            app, seen = find_application(dentaku.pid)
            if app is not None:
                break
            if time.monotonic() > deadline:
                fatal("dentaku (pid %d) never showed up on the accessibility bus; there: %s"
                      % (dentaku.pid, seen))
            time.sleep(0.2)
        ids = xdotool("search", "--sync", "--onlyvisible", "--pid", str(dentaku.pid),
                      "--name", "電卓")
        xdotool("windowfocus", "--sync", ids.split()[0])
        if speech.wait_for(["電卓"], since) is None:
            fail("Orca said nothing of dentaku's window getting the focus: %s" % speech.said(since))
        speech.wait_quiet()
        say("ok: dentaku (pid %d) has the focus, and Orca reads it" % dentaku.pid)

        checks(app, speech)
        if orca.poll() is not None:
            fail("Orca exited with %d during the run" % orca.returncode)
        if dentaku.poll() is not None:
            fail("dentaku exited with %d during the run" % dentaku.returncode)
    except SystemExit:
        if not failures:
            failures.append("fatal")
        raise
    finally:
        signal.alarm(0)
        processes.end_all()
        if speech is not None:
            report(speech, root, debug_file)
        shutil.rmtree(root, ignore_errors=True)

    if failures:
        say("screen_reader_orca: %d check(s) failed" % len(failures))
        return 1
    say("screen_reader_orca: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
