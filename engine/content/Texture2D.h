#pragma once
// Texture2D: a decoded image (PNG, JPG, ... through stb_image): width, height and RGBA8 pixels,
// rows from the top.

#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Texture2D : public Object {
public:
    Texture2D(std::string name, int width, int height, std::vector<uint8_t> rgba)
        : Object(std::move(name)), m_Width(width), m_Height(height), m_Pixels(std::move(rgba)) {}

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    const std::vector<uint8_t>& pixels() const { return m_Pixels; }  // width * height * 4 bytes

    // The image in bytes (any format stb_image reads), or null with error set. An image whose
    // header claims a side over kMaxSide, or more than kMaxPixels in all (the build setting
    // QUARN_MAX_IMAGE_PIXELS), is refused from its header before anything is decoded, with a
    // console error naming it.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = QUARN_MAX_IMAGE_PIXELS;
    static std::shared_ptr<Texture2D> Decode(std::string name, const std::vector<uint8_t>& bytes, std::string& error);

private:
    int m_Width;
    int m_Height;
    std::vector<uint8_t> m_Pixels;
};

}  // namespace Engine
