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
    if [ "$want" = 2 ] && { [ "$(wc -l <"$tmp/err")" != 1 ] || [ "$(wc -c <"$tmp/err")" -gt 250 ]; }; then
        echo "FAIL $name: wanted one short line on stderr, got:"; cat "$tmp/err"; fails=$((fails + 1)); return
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
# Bad values: each is one short line naming what is wrong, and exit 2; none runs the game.
says() {  # name, text the one line must hold
    grep -qF -- "$2" "$tmp/err" || { echo "FAIL $1: the line does not say '$2':"; cat "$tmp/err"; fails=$((fails + 1)); }
}
for flag in --room --room-file --script --seed --frames --save-dir --data-dir --dump-state --screenshot --window; do
    args=(--headless)
    [ "$flag" != --save-dir ] && args+=($S)
    [ "$flag" != --frames ] && args+=(--frames 5)
    check "empty $flag" 2 "$exe" "${args[@]}" "$flag" ""
    says "empty $flag" "$flag needs a value"
done
while read -r flag value; do
    check "$flag $value" 2 "$exe" --headless $S "$flag" "$value" --dump-state "$tmp/no_folder/d.json"
    says "$flag $value" "$flag takes a whole number"
done <<'CASES'
--seed -1
--seed 18446744073709551616
--seed 1.5
--frames 1.5
--frames 1e3
--frames 99999999999
--frames 0
--screenshot-frame 2.5
CASES
for flag in --screenshot --record --dump-state; do
    check "unwritable $flag" 2 "$exe" --headless $S --frames 5 "$flag" "$tmp/no_folder/out"
    says "unwritable $flag" "$flag: cannot write"
done
mkfifo "$tmp/fifo"
for input in "--script $tmp/fifo" "--room-file $tmp/fifo" "--script /dev/zero" "--room-file /dev/zero"; do
    check "reading $input" 2 timeout 10 "$exe" --headless $S --frames 5 $input
    says "reading $input" "(not a regular file)"
done

# Broken data files, each named with its field. The python expression turns the parsed file d
# into the broken one (a text is written as it is).
broken() {  # name, file under assets/, expression, what the line must say
    rm -rf "$tmp/broken" && mkdir -p "$tmp/broken" && cp -r "$build/assets" "$build/rooms" "$tmp/broken/"
    python3 -c "import json, sys; f = sys.argv[1]; d = json.load(open(f)); d = $3
open(f, 'w').write(d if isinstance(d, str) else json.dumps(d))" "$tmp/broken/assets/$2"
    check "$1" 2 "$exe" --headless $S --data-dir "$tmp/broken" --frames 5
    says "$1" "$4"
}
broken backgrounds-json backgrounds.json '"{\"0\": ["' "backgrounds.json: not valid JSON at line 1"
broken background-size backgrounds.json '{**d, "0": {**d["0"], "size": [1, 1]}}' '0: "size" must be [w, h]'
broken font-size fonts.json '{"font0": {"file": "DejaVuSans-Bold.ttf", "size": 1e300}}' 'font0: "size" must be a whole number'
broken font-file fonts.json '{"font0": {"file": "NoSuchFont.ttf"}}' "font0: font file NoSuchFont.ttf not found"
broken sound-entry sounds.json '{**d, "snd_square": {"layers": [{"wave": "square", "f0": "high", "ms": 90}]}}' \
    "sound 'snd_square' layer 1: 'f0' must be a number"

# Rooms out of bounds, or nested past what the stack could copy.
python3 - "$tmp" <<'PY'
import json, sys
tmp = sys.argv[1]
obj = {"id": 5, "type": "block", "x": 1e40, "y": 300}
json.dump({"type": "map", "layers": [{"type": "objectgroup", "objects": [obj]}]}, open(tmp + "/far.json", "w"))
value = "[" * 200000 + "]" * 200000
open(tmp + "/deep.json", "w").write('{"type": "map", "layers": [{"type": "objectgroup", "objects": [{"id": 1, '
                                    '"type": "control", "properties": [{"name": "x", "value": ' + value + '}]}]}]}')
PY
check far-object 2 "$exe" --headless $S --room-file "$tmp/far.json" --frames 5
says far-object "far.json: object 5 'x' must be from -1000000 to 1000000"
check deep-room 2 "$exe" --headless $S --room-file "$tmp/deep.json" --frames 5
says deep-room "deep.json: nested deeper than 32 levels"

# Headless with a script and no --frames: the script's "frames" is the run's length.
echo '{"frames": 7, "events": [{"f": 2, "tap": [10, 10]}]}' >"$tmp/seven.json"
check script-length 0 "$exe" --headless $S --script "$tmp/seven.json" --dump-state "$tmp/seven-dump.json"
python3 -c "import json, sys; f = json.load(open(sys.argv[1]))['frame']; f == 7 or sys.exit(f'FAIL script-length: frame {f}')" \
    "$tmp/seven-dump.json" || fails=$((fails + 1))

# Without a sound device: one line, and none of the sound library's own.
check no-sound-device 0 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa AUDIODEV=pushpull_no_such_device "$exe" $S --frames 5
if [ "$(wc -l <"$tmp/err")" != 1 ] || ! grep -q "sounds are silent" "$tmp/err"; then
    echo "FAIL no-sound-device: wanted the one line 'sounds are silent', got:"; cat "$tmp/err"; fails=$((fails + 1))
fi

if [ "$fails" = 0 ]; then echo "all command-line checks passed"; fi
exit $((fails > 0))
