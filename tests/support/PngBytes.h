/*
 * Fills a pixel buffer with one opaque colour and encodes it as PNG in memory, without touching a
 * file. The stb writer is compiled here with static linkage, so several test sources can include
 * this header without duplicate symbols.
 */
#pragma once
// PNG bytes of a solid image, for tests of image and sprite-sheet loading. Header-only.
//
//   content.Write("Assets/UI/Icons.png", PngBytes::Solid(64, 32));

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace PngBytes {

inline std::vector<uint8_t> Solid(int width, int height, uint8_t r = 200, uint8_t g = 100, uint8_t b = 50) {
    // Four bytes per pixel, so 64 x 32 needs 8192 bytes and each row spans 256.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = 255;
    }
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            // Appends, so the result is complete even if the encoder delivers it in several parts.
            o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

}  // namespace PngBytes
