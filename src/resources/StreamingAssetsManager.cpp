/*
 * Reads one packaged file per request in a routine on the framework host and hands the bytes to
 * the callback a frame later, with null standing for every kind of failure.
 */
#include "src/resources/StreamingAssetsManager.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "src/base/platform/IOUtil.h"
#include "src/core/FrameworkSlots.h"
#include "src/data/versions/BundleName.h"

namespace Quarn {

StreamingAssetsManager::StreamingAssetsManager() : m_StreamingAssetsPath(Engine::Application::dataPath()) {}

void StreamingAssetsManager::ReadAssetBundle(const std::string& fileUrl, OnBytes onComplete) {
    Engine::StartRoutine(Framework.Host, Read(fileUrl, std::move(onComplete)));
}

// Both parameters are taken by value because the routine outlives the call that started it;
// references to the caller's arguments could dangle after the first wait.
Engine::Routine StreamingAssetsManager::Read(std::string fileUrl, OnBytes onComplete) {
    co_await Engine::NextFrame{};  // a GET answers in a later frame
    // Stays null through a refused address, an empty read result or an exception, so all three
    // reach the same callback below.
    std::shared_ptr<std::vector<uint8_t>> bytes;
    if (auto file = BundleName::Resolve(Engine::Application::dataPath(), fileUrl); !file) {
        Engine::Console::Error(
            "StreamingAssetsManager: the address '{}' is refused (not a file below the packaged folder)", fileUrl);
    } else {
        try {
            if (auto read = IOUtil::GetFileBuffer(file->string()))
                bytes = std::make_shared<std::vector<uint8_t>>(std::move(*read));
        } catch (const std::exception& e) {
            Engine::Console::Error("StreamingAssetsManager: '{}' cannot be read: {}", fileUrl, e.what());
        }
    }
    if (!onComplete) co_return;
    Engine::GuardScript(
        [&] { return fmt::format("StreamingAssetsManager: the completion of the read of \"{}\"", fileUrl); },
        [&] { onComplete(bytes); });
}

}  // namespace Quarn
