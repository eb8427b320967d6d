// The boot's server replies and text table: the version service's reply, the language-pack
// version file, the binding reply, and the boot-text table with its lookups.
#include "engine/core/Console.h"
#include "src/boot/BootTextTable.h"
#include "src/boot/ResVersionFile.h"
#include "src/boot/VersionReply.h"
#include "src/net/BindAccountReply.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Console::SetEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)Quarn::ResVersionFile::Parse(text);
    if (auto reply = Quarn::VersionReply::Parse(text)) (void)reply->AllowsRun("0.7.1");
    (void)Quarn::BindAccountReply::Read(text);
    auto table = Quarn::BootTextTable::Parse(text);
    for (int type = 0; type <= 6; ++type) {
        (void)table.GetTipString("Tip1", "default", type);
        (void)table.UiTexts({{"TipText", "Tip"}, {"Title", "BG"}}, type);
    }
    return 0;
}
