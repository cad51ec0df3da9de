#!/usr/bin/env bash
# End-to-end checks of `mechshift play`: MECHSHIFT CHECK [ARGS...]
set -euo pipefail
mechshift=$1
check=$2
shift 2
scratch=$(mktemp -d)
# A play left running in the background by a failed check is ended with it.
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
export XDG_DATA_HOME=$scratch/data

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits up to ten minutes (a sanitizer build on a busy machine is slow) for a line of the story,
# which is flushed line by line into the file.
wait_for() {
  for _ in $(seq 6000); do
    grep -q "$1" "$2" && return
    sleep 0.1
  done
  fail "no line \"$1\" in $2"
}

case "$check" in
  wins)  # BUILD SEED LEVELS: every level asked for is won
    build=$1 seed=$2 levels=$3
    "$mechshift" play --build "$build" --fresh --seed "$seed" --levels "$levels" >"$scratch/story"
    grep -q "^levels: $levels won, 0 lost$" "$scratch/story" || fail "$(grep -E 'lost|^levels' "$scratch/story")"
    ;;
  same-story)  # the same seed tells the same story, move for move
    "$mechshift" play --fresh --seed 4 --levels 2 >"$scratch/a"
    "$mechshift" play --fresh --seed 4 --levels 2 >"$scratch/b"
    diff "$scratch/a" "$scratch/b" || fail "two plays of seed 4 differ"
    "$mechshift" play --fresh --seed 5 --levels 2 >"$scratch/c"
    ! diff -q "$scratch/a" "$scratch/c" >/dev/null || fail "seeds 4 and 5 told the same story"
    ;;
  continues)  # a second play goes on where the first stopped; --fresh leaves the save alone
    "$mechshift" play --seed 1 --levels 1 >"$scratch/first"
    save=$XDG_DATA_HOME/mechshift/main.save
    head -1 "$scratch/first" | grep -qx "save: $save (new)" || fail "first: $(head -1 "$scratch/first")"
    "$mechshift" play --fresh --seed 1 --levels 1 >/dev/null
    "$mechshift" play --seed 2 --levels 1 >"$scratch/second"
    head -1 "$scratch/second" | grep -qx "save: $save (continued)" || fail "second: $(head -1 "$scratch/second")"
    grep -q "^level 2: won" "$scratch/second" || fail "the second play did not go on to level 2"
    ;;
  interrupted)  # Ctrl-C ends at once, keeps every level told as won, and removes the scratch store
    "$mechshift" play --seed 1 --levels 15 >"$scratch/story" &
    pid=$!
    wait_for "^level 3: won" "$scratch/story"
    kill -INT "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" = 130 ] || fail "exit status $status after Ctrl-C"
    grep -q "^levels: " "$scratch/story" || fail "no summary after Ctrl-C"
    won=$(grep -c ": won in" "$scratch/story")
    "$mechshift" play --seed 1 --levels 1 >"$scratch/after"
    grep -q "^level $((won + 1)): goal" "$scratch/after" || fail "after $won won: $(grep goal "$scratch/after")"
    "$mechshift" play --fresh --levels 15 >"$scratch/fresh" &
    pid=$!
    wait_for "^level 1: goal" "$scratch/fresh"
    kill -INT "$pid"
    wait "$pid" || true
    ! ls "${TMPDIR:-/tmp}/mechshift-stores/world-$pid-"* 2>/dev/null || fail "the fresh save was left behind"
    ;;
  open-world)  # SEED: a few minutes of the open world earn points and coins and end at home
    seed=$1
    "$mechshift" play --fresh --seed "$seed" --open-world 3 >"$scratch/a"
    summary=$(grep "^open world: .* played" "$scratch/a") || fail "no summary: $(tail -3 "$scratch/a")"
    [[ $summary =~ ^open\ world:\ 3:00\ played,\ ([0-9]+)\ enemies\ down,\ ([0-9]+)\ points ]] ||
      fail "$summary"
    ((BASH_REMATCH[1] > 0 && BASH_REMATCH[2] > 0)) || fail "nothing earned: $summary"
    grep -qE "^coins: (.*, )?[1-9][0-9]* levels" "$scratch/a" || fail "$(grep "^coins:" "$scratch/a")"
    [ "$(grep "^scene:" "$scratch/a" | tail -1)" = "scene: Menu" ] || fail "it did not go home"
    "$mechshift" play --fresh --seed "$seed" --open-world 3 >"$scratch/b"
    diff "$scratch/a" "$scratch/b" || fail "two plays of seed $seed differ"
    ;;
  json)  # every event carries the game time, in order; a level's end also how long it took
    "$mechshift" play --fresh --seed 1 --levels 1 --json >"$scratch/story"
    ! grep -v '"time":[0-9.e+-]*[,}]' "$scratch/story" || fail "events without their time"
    grep '"event":"won"' "$scratch/story" | grep -q '"seconds":[1-9]' || fail "no seconds on the win"
    sed 's/.*"time":\([0-9.e+-]*\).*/\1/' "$scratch/story" | sort -g -c || fail "time goes back"
    ;;
  *) fail "unknown check $check" ;;
esac
