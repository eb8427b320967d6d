// sheetmaker: writes a sprite sheet for demo content: an image of square cells in a row, each a
// colour of its own, and its index beside it (OUT + ".sheet") naming one sprite per cell.
//
//   sheetmaker OUT.(png|jpg) CELL NAME...
//
// CELL is the cell's side in pixels (1 to 512); at most 16 names.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/cli/CommandLine.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// Paints a row of coloured square cells, saves it as PNG or JPEG, and writes a JSON index that
// gives each cell's name and rectangle. The command line fixes the cell size and names, the names
// are checked before any file is written, and the image is written before its index. A bad name
// ends the run with 2, a failed write with 1.
bool SafeName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int32_t cell = 0;
    std::filesystem::path out;
    std::vector<std::string> names;
    CLI::App app(
        "Writes a sprite sheet for demo content: square cells in a row, each a colour of its own, and "
        "its index beside it (OUT.sheet) naming one sprite per cell.",
        "sheetmaker");
    app.add_option("out", out, "the image to write, .png or .jpg")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                const std::string ext = std::filesystem::path(text).extension().string();
                return ext == ".png" || ext == ".jpg" ? "" : "the image must be .png or .jpg";
            },
            "OUT.(png|jpg)"));
    app.add_option("cell", cell, "the cell's side in pixels")->required()->transform(Cli::Integer(1, 512));
    app.add_option("names", names, "one sprite name per cell, at most 16")->required()->expected(1, 16);
    if (int rc = Cli::Parse(app, argc, argv)) return rc < 0 ? 0 : rc;
    const std::string ext = out.extension().string();
    // Names go into the JSON below without escaping, so a quote or backslash in one would break
    // the index.
    for (const auto& n : names)
        if (!SafeName(n)) {
            std::fprintf(stderr, "sheetmaker: sprite name \"%s\" is not letters, digits, '_' or '-'\n", n.c_str());
            return 2;
        }

    const int width = cell * static_cast<int>(names.size());
    const int height = cell;
    // Three bytes per pixel, rows from top to bottom with no padding. At the limits, 16 cells of
    // 512, that is 8192 * 512 * 3 = 12582912 bytes, well within int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division gives the cell a pixel falls in: with cells of 32, x = 70 is in
            // cell 2.
            const int i = x / cell;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
            // The casts wrap modulo 256: cell 5 gets red 260, stored as 4. Steps of 40 repeat only
            // after 32 cells, so red alone keeps the 16 possible cells apart.
            p[0] = static_cast<uint8_t>(60 + 40 * i);
            p[1] = static_cast<uint8_t>(200 - 30 * i);
            p[2] = static_cast<uint8_t>(120 + 20 * (i % 4));
        }
    std::error_code ec;
    // OUT without a folder has an empty parent path. The error code keeps this call from throwing,
    // and a folder that is really missing shows up as a failed write below.
    std::filesystem::create_directories(out.parent_path(), ec);
    // The validator let only two extensions through, so anything but .png is .jpg here. The last
    // PNG argument is the bytes per row, the last JPEG one the quality.
    const int ok = ext == ".png" ? stbi_write_png(out.c_str(), width, height, 3, pixels.data(), width * 3)
                                 : stbi_write_jpg(out.c_str(), width, height, 3, pixels.data(), 90);
    if (!ok) {
        std::fprintf(stderr, "sheetmaker: cannot write %s\n", out.c_str());
        return 1;
    }

    std::string index = "{ \"sprites\": [";
    // Each sprite starts where the one before ends: with cells of 32, the third has x = 64.
    for (size_t i = 0; i < names.size(); ++i)
        index += (i ? ",\n  " : "\n  ") + std::string("{ \"name\": \"") + names[i] +
                 "\", \"x\": " + std::to_string(static_cast<int>(i) * cell) +
                 ", \"y\": 0, \"width\": " + std::to_string(cell) + ", \"height\": " + std::to_string(cell) + " }";
    index += " ] }\n";
    const std::filesystem::path indexPath = out.string() + ".sheet";
    std::ofstream file(indexPath, std::ios::binary | std::ios::trunc);
    file << index;
    // Without the flush, a write error could stay in the buffer until after the exit code is
    // chosen.
    if (!file.flush()) {
        std::fprintf(stderr, "sheetmaker: cannot write %s\n", indexPath.c_str());
        return 1;
    }
    return 0;
}
