#pragma once
// Ends the process at once, in order, from any thread, when the window's own way out can no
// longer be taken:
// - the X server went away (the session ended, or the server was killed). Xlib then calls one
//   process-wide handler on whichever thread found out, on any of the program's connections
//   (the window's, the tray icon's, the macro recorder's), and calls exit() when it returns:
//   static objects would be destroyed under threads that still run, and a thread that went on
//   with its dead connection would abort inside Xlib;
// - SIGTERM or SIGINT came while no window runs its loop to take the exit request.
// The first thread to get here says why on stderr, runs the program's stop (in main: the worker
// stopped and the settings database closed, each within a bound) and ends the process at once,
// without static destructors or exit handlers. Any other thread that gets here meanwhile waits for
// that end.
#include <functional>
#include <string>

class PromptExit
{
public:
    // The exit status of a program whose display went away.
    static constexpr int kDisplayLostStatus = 1;

    // Takes Xlib's connection errors for the whole process. Call before the first connection
    // opens.
    static void HandleDisplayLoss();
    // What runs before the end (empty: nothing). It must not use the display, and what it uses
    // must live until the stop is replaced: replacing waits while a stop runs, and an end
    // under way never lets go of it.
    static void SetStop(std::function<void()> stop);
    // Writes `line` (unless empty) to stderr, runs the stop and ends the process with `status`.
    [[noreturn]] static void Now(const std::string& line, int status);
};
