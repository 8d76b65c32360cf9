// The start-up's error box: the text in a box with an OK button, as Allegro's allegro_message
// shows it (xmessage under X), except that the box ends with the game: a quit signal while it
// is up closes it, and a game killed outright takes it along instead of leaving it on the
// desktop. Without a box (no X, no xmessage) the text goes to standard output.
#pragma once

// Returns once the player has closed the box, or a quit signal has closed it.
void show_message_box(const char* text);
