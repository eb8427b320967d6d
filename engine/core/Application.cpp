#include "engine/core/Application.h"

#include <atomic>

namespace Engine {
namespace {
std::string g_PersistentDataPath;
std::string g_DataPath;
std::atomic<bool> g_Quitting{false};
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
void Application::Reset() {
    g_Quitting = false;
}

}  // namespace Engine
