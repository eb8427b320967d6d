#pragma once
// TextAsset: a content file loaded whole, read as raw bytes or as UTF-8 text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class TextAsset : public Object {
public:
    TextAsset(std::string name, std::vector<uint8_t> bytes) : Object(std::move(name)), m_Bytes(std::move(bytes)) {}

    std::span<const uint8_t> bytes() const { return m_Bytes; }
    std::string_view text() const { return {reinterpret_cast<const char*>(m_Bytes.data()), m_Bytes.size()}; }

private:
    std::vector<uint8_t> m_Bytes;
};

}  // namespace Engine
