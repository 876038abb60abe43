// Fatal checks and the fatal error box.
#include "MDevice/MDeviceLib/Core/Debug.h"

#include <iconv.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Core/Log.h"

namespace pw {
namespace {

constexpr size_t kFatalMessageRoom = 1023;

[[noreturn]] void ShowBoxAndExit(const std::string& message, int exitCode)
{
    ShowMessageBox("Error", message);
    std::exit(exitCode);
}

FatalHandler g_fatalHandler = nullptr;
MessageBoxHandler g_messageBoxHandler = nullptr;

// How deep the running thread is in RunCatchingFatal; a fatal error unwinds to the innermost one.
thread_local int t_catchingFatal = 0;

// What a caught fatal error unwinds with; only RunCatchingFatal catches it.
struct CaughtFatal {
    std::string message;
};

}  // namespace

void ShowMessageBox(const char* caption, const std::string& message)
{
    const std::string text = GbkToUtf8(message);
    std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
    // The box itself belongs to the platform layer, which installs it; until then (and in tools
    // and tests) stderr is where the message goes.
    if (g_messageBoxHandler) g_messageBoxHandler(caption, text);
}

FatalHandler SetFatalHandler(FatalHandler handler)
{
    FatalHandler previous = g_fatalHandler;
    g_fatalHandler = handler;
    return previous;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = g_messageBoxHandler;
    g_messageBoxHandler = handler;
    return previous;
}

std::string RunCatchingFatal(const std::function<void()>& work)
{
    ++t_catchingFatal;
    try {
        work();
    } catch (const CaughtFatal& fatal) {
        --t_catchingFatal;
        return fatal.message.empty() ? std::string("(no message)") : fatal.message;
    } catch (...) {
        --t_catchingFatal;
        throw;
    }
    --t_catchingFatal;
    return std::string();
}

namespace {
bool IsCatchingFatal() { return t_catchingFatal > 0; }

[[noreturn]] void ThrowCaughtFatal(const std::string& message) { throw CaughtFatal{message}; }
}  // namespace

std::string GbkToUtf8(const std::string& text)
{
    bool ascii = true;
    for (unsigned char c : text) ascii = ascii && c < 0x80;
    if (ascii) return text;

    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) return text;
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1)) break;
        // An invalid byte is shown as '?' and skipped, so a damaged message is still shown.
        if (outLeft == 0) break;
        *dst++ = '?';
        --outLeft;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace pw

void ErrorBox(const char* format, ...)
{
    if (!format) return;
    va_list args;
    va_start(args, format);
    std::string message = pw::VFormat(format, args);
    va_end(args);
    if (message.size() > pw::kFatalMessageRoom) message.resize(pw::kFatalMessageRoom);

    // The box says what went wrong; the log keeps it for whoever looks into it later.
    LogError("%s", message.c_str());
    if (pw::IsCatchingFatal()) pw::ThrowCaughtFatal(message);
    if (pw::g_fatalHandler) pw::g_fatalHandler(message, pw::kFatalExitCode);
    pw::ShowBoxAndExit(message, pw::kFatalExitCode);
}
