/*
 * Keeps the host's paths, quit flag and URL opener as process-wide state. Opening an address
 * checks it, records it, then passes it to the installed opener or the log. Only the quit flag is
 * atomic; the strings, the opener and the list have no lock.
 */
#include "engine/core/Application.h"

#include "engine/core/Console.h"
#include "engine/text/AsciiCase.h"

#include <atomic>

namespace Engine {
namespace {
std::string g_PersistentDataPath;
std::string g_DataPath;
std::atomic<bool> g_Quitting{false};
std::function<void(const std::string&)> g_UrlOpener;
std::vector<std::string> g_OpenedUrls;
}  // namespace

const std::string& Application::persistentDataPath() {
    return g_PersistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    g_PersistentDataPath = std::move(path);
}
const std::string& Application::dataPath() {
    return g_DataPath;
}
void Application::SetDataPath(std::string path) {
    g_DataPath = std::move(path);
}
void Application::Quit() {
    g_Quitting = true;
}
bool Application::isQuitting() {
    return g_Quitting;
}
bool Application::IsWebUrl(std::string_view url) {
    std::string_view rest;
    if (Text::EqualsIgnoreAsciiCase(url.substr(0, 7), "http://"))
        rest = url.substr(7);
    else if (Text::EqualsIgnoreAsciiCase(url.substr(0, 8), "https://"))
        rest = url.substr(8);
    else
        return false;
    // A host must follow, and the address must be one plain line of visible characters.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebUrl(url)) {
        Console::Error("OpenURL: '{}' is not an http or https address; not opened", url);
        return false;
    }
    std::string address(url);
    // Recorded before the opener runs, so the address stays listed even if the opener throws.
    g_OpenedUrls.push_back(address);
    if (g_UrlOpener)
        g_UrlOpener(address);
    else
        Console::Log("OpenURL: {}", address);
    return true;
}

// An empty function removes the opener, and OpenURL goes back to logging.
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    g_UrlOpener = std::move(opener);
}

// Returns a copy, which later OpenURL or Reset calls do not change.
std::vector<std::string> Application::OpenedUrls() {
    return g_OpenedUrls;
}

void Application::Reset() {
    g_Quitting = false;
    g_UrlOpener = nullptr;
    g_OpenedUrls.clear();
}

}  // namespace Engine
