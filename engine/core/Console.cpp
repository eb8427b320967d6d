#include "engine/core/Console.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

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

}  // namespace

void Console::Write(LogLevel level, std::string_view line) {
    if (!g_Enabled.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(ConsoleMutex());
    for (ConsoleCapture* c : Captures()) c->Append(level, line);
    if (!g_Echo.load(std::memory_order_relaxed)) return;
    switch (level) {
        case LogLevel::Log: std::fprintf(stdout, "%.*s\n", int(line.size()), line.data()); std::fflush(stdout); break;
        case LogLevel::Warning: std::fprintf(stderr, "[warning] %.*s\n", int(line.size()), line.data()); break;
        case LogLevel::Error: std::fprintf(stderr, "[error] %.*s\n", int(line.size()), line.data()); break;
    }
}

void Console::SetEnabled(bool enabled) { g_Enabled.store(enabled); }
bool Console::Enabled() { return g_Enabled.load(); }
void Console::SetEcho(bool echo) { g_Echo.store(echo); }

ConsoleCapture::ConsoleCapture() {
    std::lock_guard lock(ConsoleMutex());
    Captures().push_back(this);
}

ConsoleCapture::~ConsoleCapture() {
    std::lock_guard lock(ConsoleMutex());
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void ConsoleCapture::Append(LogLevel level, std::string_view line) { m_Lines.push_back({level, std::string(line)}); }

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

bool ConsoleCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(ConsoleMutex());
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [&](const ConsoleLine& l) { return l.text.find(fragment) != std::string::npos; });
}

size_t ConsoleCapture::Count(LogLevel level) const {
    std::lock_guard lock(ConsoleMutex());
    return size_t(std::count_if(m_Lines.begin(), m_Lines.end(), [&](const ConsoleLine& l) { return l.level == level; }));
}

void ConsoleCapture::Clear() {
    std::lock_guard lock(ConsoleMutex());
    m_Lines.clear();
}

}  // namespace Engine
