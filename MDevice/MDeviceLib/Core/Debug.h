// Fatal checks and the fatal error box: ASSERT (active in every build) and ErrorBox.
#pragma once

#include <functional>
#include <string>

// The assertion text: a GBK star (bytes A1 EF) on each side of "ASSERT(expr)".
#define PW_ASSERT_FORMAT \
    "\xA1\xEF"           \
    "ASSERT(%s)"         \
    "\xA1\xEF"           \
    " in %s, %d"

// Checks a condition that holds unless the program is broken; the expression must have no
// effect of its own, so that reading the code without the checks tells what it does.
#define ASSERT(expr)                                                          \
    do {                                                                      \
        if (!(expr)) ::ErrorBox(PW_ASSERT_FORMAT, #expr, __FILE__, __LINE__); \
    } while (0)

// Runs a call that must succeed and ends the program as a failed ASSERT does when it does not,
// with the same message naming the call. Here the call is the point, not a check beside it.
#define VERIFY(call)                                                          \
    do {                                                                      \
        if (!(call)) ::ErrorBox(PW_ASSERT_FORMAT, #call, __FILE__, __LINE__); \
    } while (0)

// Allocation: objects of a fixed size are made with new or std::make_unique and never checked,
// since a failure throws and ends the program; a block whose size comes from data (pictures,
// pixel buffers, files) is asked for with new (std::nothrow) and a null answer is handled there
// (a refused picture, or an ASSERT where the program cannot go on without it).

// Shows the formatted message in a box captioned "Error" (and on stderr), then ends the
// process with exit code -1. A null format does nothing.
void ErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace pw {

// What ErrorBox does with its message. The default shows the box and exits with -1; tests
// install a handler that throws so fatal paths can be checked without ending the runner.
using FatalHandler = void (*)(const std::string& message, int exitCode);
FatalHandler SetFatalHandler(FatalHandler handler);

// The exit code of every fatal error.
inline constexpr int kFatalExitCode = -1;

// Tells the player something the program cannot go on without saying: the message goes to
// stderr and, when a box is installed (SetMessageBoxHandler), into the box with the caption;
// returns once the box is closed. Callable before the window system starts.
void ShowMessageBox(const char* caption, const std::string& message);

// Where ShowMessageBox's box goes. The program installs the desktop's box from the platform layer;
// tests install one that records the boxes (stderr gets the message either way). Returns the one
// installed before; null leaves stderr alone.
using MessageBoxHandler = void (*)(const char* caption, const std::string& message);
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Runs work. A fatal error (ErrorBox, a failed ASSERT) raised on this thread while it runs ends
// work there and comes back as its message instead of ending the process: a worker thread cannot
// end the process safely under the main thread's feet, so it hands the message over and the
// main thread reports it. Empty when work ran through. The error has been logged already.
std::string RunCatchingFatal(const std::function<void()>& work);

// Converts GBK text (code page 936) to UTF-8 for display; ASCII passes unchanged.
std::string GbkToUtf8(const std::string& text);

}  // namespace pw
