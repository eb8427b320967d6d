/*
 * Sends each console line to the registered captures and then, if echo allows, to stdout or
 * stderr. One mutex guards the capture list and the lines inside the captures, so a capture can be
 * read while other threads write. The switches are atomics read outside that lock. A capture is
 * registered from its constructor to its destructor.
 */
#include "engine/core/Console.h"

#include "engine/text/Utf.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

// A function-local static is built on first use, so code running during static initialisation can
// already write.
std::mutex& ConsoleMutex() {
    static std::mutex m;
    return m;
}
std::vector<ConsoleCapture*>& Captures() {
    static std::vector<ConsoleCapture*> captures;
    return captures;
}
std::atomic<bool> g_Enabled{true};
std::atomic<bool> g_Echo{true};
std::atomic<LogLevel> g_EchoLevel{LogLevel::Log};

void Print(std::FILE* out, std::string_view prefix, std::string_view line) {
    std::fwrite(prefix.data(), 1, prefix.size(), out);
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
}

}  // namespace

// While the console is disabled, captures receive nothing either.
void Console::Write(LogLevel level, std::string_view text) {
    if (!g_Enabled.load(std::memory_order_relaxed)) return;
    // Lines often carry text from content or servers: keep them valid UTF-8.
    std::string mended;
    if (!Text::IsWellFormedUtf8(text)) mended = Text::SanitizeUtf8(text);
    // mended is filled only for malformed text; otherwise the caller's view is used without a
    // copy.
    const std::string_view line = mended.empty() ? text : std::string_view(mended);
    std::lock_guard lock(ConsoleMutex());
    // Captures get lines of every level; the echo switch and level limit only what is printed.
    for (ConsoleCapture* c : Captures()) c->Append(level, line);
    if (!g_Echo.load(std::memory_order_relaxed) || level < g_EchoLevel.load(std::memory_order_relaxed)) return;
    switch (level) {
        case LogLevel::Log:
            Print(stdout, "", line);
            // stdout may be buffered while stderr normally is not, so flushing keeps the two
            // streams in order.
            std::fflush(stdout);
            break;
        case LogLevel::Warning:
            Print(stderr, "[warning] ", line);
            break;
        case LogLevel::Error:
            Print(stderr, "[error] ", line);
            break;
    }
}

void Console::SetEnabled(bool enabled) {
    g_Enabled.store(enabled);
}
bool Console::Enabled() {
    return g_Enabled.load();
}
void Console::SetEcho(bool echo) {
    g_Echo.store(echo);
}
void Console::SetEchoLevel(LogLevel lowest) {
    g_EchoLevel.store(lowest);
}

ConsoleCapture::ConsoleCapture() {
    std::lock_guard lock(ConsoleMutex());
    Captures().push_back(this);
}

// Taking the lock waits for a Write in progress, so no line is appended to a capture that is going
// away.
ConsoleCapture::~ConsoleCapture() {
    std::lock_guard lock(ConsoleMutex());
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// Write calls this with the mutex held. Locking here would deadlock, since std::mutex is not
// recursive.
void ConsoleCapture::Append(LogLevel level, std::string_view line) {
    m_Lines.push_back({level, std::string(line)});
}

// The copy is made before the lock is released, so later writes do not touch the result.
std::vector<ConsoleLine> ConsoleCapture::Lines() const {
    std::lock_guard lock(ConsoleMutex());
    return m_Lines;
}

std::vector<std::string> ConsoleCapture::Texts() const {
    std::lock_guard lock(ConsoleMutex());
    std::vector<std::string> out;
    for (auto& l : m_Lines) out.push_back(l.text);
    return out;
}

std::vector<std::string> ConsoleCapture::Texts(LogLevel level) const {
    std::lock_guard lock(ConsoleMutex());
    std::vector<std::string> out;
    for (auto& l : m_Lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

// Case-sensitive, and matched within single lines. An empty fragment matches as soon as one line
// exists.
bool ConsoleCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(ConsoleMutex());
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [&](const ConsoleLine& l) { return l.text.find(fragment) != std::string::npos; });
}

// Counts this exact level, not the more severe ones.
size_t ConsoleCapture::Count(LogLevel level) const {
    std::lock_guard lock(ConsoleMutex());
    return size_t(
        std::count_if(m_Lines.begin(), m_Lines.end(), [&](const ConsoleLine& l) { return l.level == level; }));
}

void ConsoleCapture::Clear() {
    std::lock_guard lock(ConsoleMutex());
    m_Lines.clear();
}

}  // namespace Engine
