// The bundle build list from outside bytes: written to a file and read; a fault is an exception
// of the host's one type, and the items kept are whole (five attributes read, keys in order).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/support/ScratchFolder.h"
#include "src/base/HostException.h"
#include "src/data/versions/AssetBundleDAL.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = (FuzzSupport::ScratchFolder("fuzz-build-list") / "list.xml").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    AssetBundleDAL dal(file);
    try {
        (void)dal.GetList();
    } catch (const Quarn::HostException&) {
    }
    size_t position = 0;
    for (const auto& e : dal.CurrentList())
        if (!e || e->Key != "key" + std::to_string(++position) || e->IsChecked) __builtin_trap();
    return 0;
}
