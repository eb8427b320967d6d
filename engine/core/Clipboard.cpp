/*
 * Keeps one process-wide string, built on first use; text() returns a reference that later writes
 * change.
 */
#include "engine/core/Clipboard.h"

namespace Engine {
namespace {
std::string& Held() {
    static std::string text;
    return text;
}
}  // namespace

const std::string& Clipboard::text() {
    return Held();
}

void Clipboard::SetText(std::string text) {
    Held() = std::move(text);
}

void Clipboard::Reset() {
    Held().clear();
}

}  // namespace Engine
