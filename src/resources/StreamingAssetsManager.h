#pragma once
// StreamingAssetsManager: files packaged with the app, read from the packaged folder (the
// engine's data path). ReadAssetBundle answers like a GET of the file's address: in a later frame,
// onComplete gets the bytes, or null when the file is missing or cannot be read or the relative
// address would leave the packaged folder (one console line says which). A script callback that
// raises is logged with the address and the frame goes on.
//
//   resources.StreamingAssetsManager.ReadAssetBundle("VersionFile.bytes", OnBytes::From(
//       [](std::shared_ptr<std::vector<uint8_t>> bytes) { if (bytes) Parse(*bytes); }));

#include "engine/core/Routine.h"
#include "src/base/BaseAction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quarn {

class StreamingAssetsManager {
public:
    using OnBytes = BaseAction<std::shared_ptr<std::vector<uint8_t>>>;

    StreamingAssetsManager();

    // The packaged folder when the manager was made (reads ask the engine each time).
    const std::string& StreamingAssetsPath() const { return m_StreamingAssetsPath; }

    void ReadAssetBundle(const std::string& fileUrl, OnBytes onComplete);

private:
    static Engine::Routine Read(std::string fileUrl, OnBytes onComplete);

    std::string m_StreamingAssetsPath;
};

}  // namespace Quarn
