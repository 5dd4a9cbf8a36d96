#!/usr/bin/env bash
# The command line is a contract: good runs exit 0 and write the dump with its keys; bad
# arguments, unknown rooms and broken data give one line on stderr and exit 2.
set -u
exe=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0
check() {  # name, expected code, command...
    local name=$1 want=$2
    shift 2
    "$@" >"$tmp/out" 2>"$tmp/err"
    local got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL $name: exit $got, wanted $want"; cat "$tmp/err"; fails=$((fails + 1)); return
    fi
    if [ "$want" = 2 ] && [ "$(wc -l <"$tmp/err")" != 1 ]; then
        echo "FAIL $name: wanted one line on stderr, got:"; cat "$tmp/err"; fails=$((fails + 1)); return
    fi
    echo "ok   $name"
}
S="--save-dir $tmp/save"
check version 0 "$exe" --version
check help 0 "$exe" --help
check bad-flag 2 "$exe" --headless --no-such-flag
check bad-frames 2 "$exe" --headless --frames abc
check bad-window 2 "$exe" --headless --window 12
check unknown-room 2 "$exe" --headless $S --room room_999 --frames 5
grep -q "room 'room_999' is not in rooms/order.json" "$tmp/err" || { echo "FAIL unknown-room message"; fails=$((fails + 1)); }
check missing-room-file 2 "$exe" --headless $S --room-file "$tmp/none.json" --frames 5
echo '{"type":"map","layers":[{"type":"objectgroup","objects":[{"id":3,"type":"no_such_kind","x":1,"y":1}]}]}' >"$tmp/bad.json"
check unknown-kind 2 "$exe" --headless $S --room-file "$tmp/bad.json" --frames 5
grep -q "object 3 has an unknown kind 'no_such_kind'" "$tmp/err" || { echo "FAIL unknown-kind message"; fails=$((fails + 1)); }
mkdir -p "$tmp/data/rooms" && cp -r "$build/assets" "$tmp/data/" && echo '{ "order": [' >"$tmp/data/rooms/order.json"
check broken-data 2 "$exe" --headless $S --data-dir "$tmp/data" --frames 5
# A misspelt kind in any room of the order stops the start, not only in the first room.
mkdir -p "$tmp/typo" && cp -r "$build/assets" "$build/rooms" "$tmp/typo/"
sed -i 's/"type": *"block_end"/"type": "blok_end"/' "$tmp/typo/rooms/room_7.json"
check misspelt-kind-in-a-later-room 2 "$exe" --headless $S --data-dir "$tmp/typo" --frames 5
grep -q "room_7.json: object [0-9]* has an unknown kind 'blok_end'" "$tmp/err" || { echo "FAIL misspelt kind message"; cat "$tmp/err"; fails=$((fails + 1)); }
echo '{"events": [{"f": 0, "tap": [1, 2]}]}' >"$tmp/bad-script.json"
check bad-script 2 "$exe" --headless $S --script "$tmp/bad-script.json" --frames 5

# A damaged save file is no error: it is kept aside and the game goes on.
mkdir -p "$tmp/save" && printf 'garbage\0\377\n' >"$tmp/save/SaveGame.sav"
check damaged-save 0 "$exe" --headless $S --frames 10
[ -f "$tmp/save/SaveGame.sav.damaged" ] || { echo "FAIL damaged save not kept aside"; fails=$((fails + 1)); }

check room-file 0 "$exe" --headless $S --room-file "$build/rooms/dev/feel.json" --frames 600 --dump-state "$tmp/dump.json"
python3 - "$tmp/dump.json" <<'PY' || fails=$((fails + 1))
import json, sys
d = json.load(open(sys.argv[1]))
assert list(d.keys()) == ["room", "frame", "view", "globals", "instances", "sounds_played"], list(d.keys())
assert d["room"] == "feel" and d["frame"] == 600, (d["room"], d["frame"])
assert len(d["view"]) == 4
i = d["instances"][0]
assert list(i.keys()) == ["kind", "id", "x", "y", "active", "visible", "depth", "bbox"], list(i.keys())
assert len(d["instances"]) > 60
print("ok   dump keys")
PY
check windowless-dummy 0 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$exe" $S --frames 120
check screenshot 0 "$exe" --headless $S --room-file "$build/rooms/dev/feel.json" --frames 30 --screenshot "$tmp/shot.png"
[ -s "$tmp/shot.png" ] || { echo "FAIL no screenshot"; fails=$((fails + 1)); }
if [ "$fails" = 0 ]; then echo "all command-line checks passed"; fi
exit $((fails > 0))
