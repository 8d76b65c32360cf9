// An optional trace of the program for tests: when the environment variable ZV_STATE_TRACE
// names a file, every state the loop enters and every event a screen or the race reports is
// appended to it as one line ("state 4 race", "event race_go") and flushed at once, so a window
// test can wait for the program's state instead of catching a picture. A line is written when
// the game decides, before the fade or frame that shows it. Beside it, FILE.times gets the
// moment each line was written (seconds since 1970, to the nanosecond), line for line, for a test
// that compares them with the times of its screenshots. It lives with the engine so that the
// race can report its own moments too.
#pragma once

// The name of a state ("race"), or "unknown".
const char* state_name(int state);
// The state the loop is entering.
void trace_state(int state);
// Something a test may wait for inside a screen or a race.
void trace_event(const char* what);
// The same with the numbers it concerns: "event menu_value 2 5".
void trace_event(const char* what, int a);
void trace_event(const char* what, int a, int b);
// Whether the trace is being written (so a caller can skip composing a line nobody reads).
bool trace_enabled();
