/*
 * Turns encoded image bytes into an RGBA8 texture. The header is read and its size checked before
 * the full decode, so memory for pixels is taken only for an image within the limits. Each refusal
 * returns null with error set.
 */
#include "engine/content/Texture2D.h"

#include "engine/core/Console.h"

#include <fmt/format.h>

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace Engine {

std::shared_ptr<Texture2D> Texture2D::Decode(std::string name, const std::vector<uint8_t>& bytes, std::string& error) {
    // stb_image takes the length as an int, so a larger buffer cannot be described to it.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "empty image" : "image too large";
        return nullptr;
    }
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &channels)) {
        error = fmt::format("not an image ({})", stbi_failure_reason());
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = fmt::format("image of {}x{} refused (at most {} a side)", w, h, kMaxSide);
        Console::Error("image {}: {}", name, error);
        return nullptr;
    }
    // One factor is widened to 64 bits first, so the product cannot overflow whatever the side
    // limit is.
    if (static_cast<int64_t>(w) * h > kMaxPixels) {
        error = fmt::format("image of {}x{} refused (at most {} pixels)", w, h, kMaxPixels);
        Console::Error("image {}: {}", name, error);
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file stores, so the buffer holds w * h * 4 bytes;
    // channels still receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), len, &w, &h, &channels, 4);
    if (!data) {
        error = fmt::format("cannot decode the image ({})", stbi_failure_reason());
        return nullptr;
    }
    // stb_image's buffer must go back through stbi_image_free, so the pixels are copied into a
    // vector.
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return std::make_shared<Texture2D>(std::move(name), w, h, std::move(rgba));
}

}  // namespace Engine
