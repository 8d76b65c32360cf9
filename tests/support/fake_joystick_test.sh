#!/usr/bin/env bash
# The fake joystick on its own, preloaded into plain programs: a device opens like the kernel's,
# with its state as init events; devices beyond the scripts are missing; a bad script ends the
# program with a message naming its file and line. Usage: fake_joystick_test.sh LIBRARY
set -u
lib=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# with SCRIPTS COMMAND...: runs COMMAND with one fake joystick per script (':' between them).
with() {
    local scripts=$1
    shift
    ZV_FAKE_JOYSTICKS="$scripts" LD_PRELOAD="$lib" "$@"
}

# events DEVICE: the events a reader finds on opening DEVICE, one "type number value" a line
# (struct js_event: 32-bit time, 16-bit value, 8-bit type, 8-bit number).
events() {
    cat "$1" 2>/dev/null | od -An -v -tu1 -w8 | awk '{
        value = $5 + 256 * $6; if (value >= 32768) value -= 65536
        printf "%x %d %d\n", $7, $8, value }'
}

# An open device reports its axes and buttons in order; the steps before the first wait give
# their state (0x82: axis, initial state; 0x81: button, initial state).
cat >"$work/pad.txt" <<'EOF'
axes 3
buttons 4
axis 1 -32767
button 2 1
polls 10
button 2 0
EOF
got=$(with "$work/pad.txt" bash -c "$(declare -f events); events /dev/input/js0")
want=$'82 0 0\n82 1 -32767\n82 2 0\n81 0 0\n81 1 0\n81 2 1\n81 3 0'
[ "$got" = "$want" ] || fail "init events: got $(echo $got), want $(echo $want)"

# /dev/jsN is the same device; devices past the scripts, and any with no scripts, are missing.
[ "$(with "$work/pad.txt" bash -c "$(declare -f events); events /dev/js0")" = "$want" ] ||
    fail "/dev/js0 is not the first device"
with "$work/pad.txt" cat /dev/input/js1 2>&1 | grep -q "No such file" || fail "js1 exists"
with "" cat /dev/input/js0 2>&1 | grep -q "No such file" || fail "js0 exists without scripts"
printf 'button 0 1\n' >"$work/pad1.txt"
[ "$(with "$work/pad.txt:$work/pad1.txt" bash -c "$(declare -f events); events /dev/input/js1")" \
    = $'82 0 0\n82 1 0\n81 0 1\n81 1 0' ] || fail "a second device with its own script"

# Bad scripts: the program ends with code 3 and the file and line of the fault.
bad() {
    printf '%b' "$1" >"$work/bad.txt"
    out=$(with "$work/bad.txt" /bin/true 2>&1)
    code=$?
    [ "$code" -eq 3 ] && [[ "$out" == *"bad.txt"*"$2"* ]] ||
        fail "script \"$1\": code $code, message \"$out\", want \"$2\""
}
bad 'axes 3\nfly 1\n' ':2: unknown step'
bad 'buttons 2\nbutton 2 1\n' 'the device has 2'
bad 'axis 0 40000\n' 'from -32767 to 32767'
bad 'button 0 2\n' 'a button is 0 or 1'
bad 'polls\n' 'wrong arguments'
bad 'polls 3 4\n' 'wrong arguments'
bad 'button 0 1\naxes 4\n' 'before the first step'
bad 'mark\n' 'missing text'
bad 'state 1\n' "needs the game's state trace"
out=$(ZV_FAKE_JOYSTICKS="$work/none.txt" LD_PRELOAD="$lib" /bin/true 2>&1)
[ $? -eq 3 ] && [[ "$out" == *"cannot read"* ]] || fail "a missing script: $out"

# Unset, the library leaves every call alone.
LD_PRELOAD="$lib" cat /dev/input/js0 2>&1 | grep -q "fake" && fail "active without scripts"
echo "ok: the fake joystick opens like a device and refuses bad scripts"
