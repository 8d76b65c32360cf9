// An optional trace of the front end for tests: when the environment variable ZV_STATE_TRACE
// names a file, every state the loop enters and every event a screen reports is appended to it
// as one line ("state 4 race", "event demo") and flushed at once, so a window test can wait for
// the program's state instead of catching a picture.
#pragma once

// The state the loop is entering.
void trace_state(int state);
// Something a test may wait for inside a screen.
void trace_event(const char* what);
