// The local version list (JSON) from outside text: parsed, written back and parsed again, which
// must give the same entries in the same order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Console.h"
#include "src/data/versions/LocalVersionFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Console::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    AssetBundleVersionList list;
    std::string error;
    if (!LocalVersionFile::Parse(text, list, error)) return 0;
    AssetBundleVersionList again;
    if (!LocalVersionFile::Parse(LocalVersionFile::Write(list), again, error)) std::abort();
    if (again.size() != list.size()) std::abort();
    auto a = again.begin();
    for (const auto& e : list)
        if (!(e == *a++)) std::abort();
    return 0;
}
