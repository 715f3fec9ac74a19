#pragma once

// Diagnostics shared by the engine drivers, usable from any thread.

// Sends "<function(line)>-message" to the diagnostic log; the message is a printf format with its values.
// The message and the whole line are each cut at 1024 bytes.
void TraceLog(const char* function, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Shows the calling thread's last system error (text, caption "Error(<code>)") in a modal box on the
// user-interface thread; called at once when a module cannot be loaded.
void ShowLastErrorBox();
