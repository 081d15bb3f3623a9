#!/bin/sh
# The scripts that click controls take them from the tool's list
# (dentaku-replay --controls): make_corpus.py writes from it the seed corpus
# as committed, random_session.py clicks only controls the tool knows, and
# both stop with a message when the list is missing, empty, repeats a name or
# lacks one they need.
# usage: controls-readers.sh PYTHON TESTS_DIR [EMULATOR ARGUMENTS...] DENTAKU-REPLAY
python="$1" tests="$2"
shift 2
tool="$*"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
ok() { echo "ok   $1"; }
bad() { echo "FAIL $1"; failures=1; }

# The committed seeds are what the script writes from the core's table.
if "$python" "$tests/fuzz/make_corpus.py" --replay "$tool" --corpus "$work/corpus"; then
  written=0
  for file in "$work"/corpus/*/*; do
    name="${file#"$work/corpus/"}"
    written=$((written + 1))
    cmp -s "$file" "$tests/fuzz/corpus/$name" || bad "corpus: $name differs from the committed seed"
  done
  [ "$written" -gt 0 ] && ok "corpus: $written seeds as committed" || bad "corpus: no seed written"
else
  bad "make_corpus.py failed"
fi

# Every click of a random session names a control the tool knows.
"$python" "$tests/replay/random_session.py" --replay "$tool" --requests 5000 > "$work/session" ||
  bad "random_session.py failed"
clicks=$(grep -c '^Button' "$work/session")
$tool < "$work/session" > "$work/answers"
unknown=$(grep -c '"error":"unknown request"' "$work/answers")
if [ "$clicks" -gt 0 ] && [ "$unknown" -eq 0 ]; then
  ok "session: $clicks clicks, all known to the tool"
else
  bad "session: $clicks clicks, $unknown requests unknown to the tool"
fi

# Stand-ins for the tool that must stop both scripts: one that fails, one
# that lists nothing, one that lists a name twice, one that lacks Button0.
stand_in() {
  case "$1" in
    fails) printf '#!/bin/sh\necho "no such option" >&2\nexit 2\n' ;;
    empty) printf '#!/bin/sh\n' ;;
    twice) printf '#!/bin/sh\n%s --controls\n%s --controls | head -n 1\n' "$tool" "$tool" ;;
    lacks) printf '#!/bin/sh\n%s --controls | grep -v "^Button0$"\n' "$tool" ;;
  esac
}
run() {
  case "$1" in
    make_corpus.py) "$python" "$tests/fuzz/make_corpus.py" --replay "$2" --corpus "$work/stopped" ;;
    random_session.py) "$python" "$tests/replay/random_session.py" --replay "$2" --requests 10 ;;
  esac
}
for kind in fails empty twice lacks; do
  stand_in "$kind" > "$work/$kind"
  chmod +x "$work/$kind"
  for script in make_corpus.py random_session.py; do
    if run "$script" "$work/$kind" > "$work/out" 2> "$work/err"; then
      bad "$script went on after a tool that $kind"
    elif grep -q "^$script: " "$work/err"; then
      ok "$script stops after a tool that $kind: $(cat "$work/err")"
    else
      bad "$script stopped after a tool that $kind without saying why: $(cat "$work/err")"
    fi
  done
done
[ "$failures" -eq 0 ]
