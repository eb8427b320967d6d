/*
 * Reads a sprite sheet's JSON index into a list of rectangles checked against the image size.
 * Parse handles two levels of failure: a broken document returns false with an empty list, while a
 * broken sprite is reported and skipped. The two helpers reflect the same split between required
 * integers and optional fractions.
 */
#include "engine/content/SpriteSheetIndex.h"

#include "engine/core/Console.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

// Fails on a missing member or anything but an integer; 32.0 is refused as well, since RapidJSON
// holds it as a double.
bool Int(const rapidjson::Value& obj, const char* name, int64_t& out) {
    auto it = obj.FindMember(name);
    if (it == obj.MemberEnd() || !it->value.IsInt64()) return false;
    out = it->value.GetInt64();
    return true;
}

// A missing, non-numeric or non-finite value quietly becomes the fallback. Values outside 0 to 1
// are let through, so a pivot may lie outside its rectangle.
float Fraction(const rapidjson::Value& obj, const char* name, float fallback) {
    auto it = obj.FindMember(name);
    if (it == obj.MemberEnd() || !it->value.IsNumber()) return fallback;
    const double v = it->value.GetDouble();
    return std::isfinite(v) ? static_cast<float>(v) : fallback;
}

}  // namespace

bool SpriteSheetIndex::Parse(std::string_view json, int imageWidth, int imageHeight, std::string_view source,
                             std::vector<SpriteRect>& out) {
    out.clear();
    rapidjson::Document doc;
    // Parsing stops at the end of the first JSON value, so text after it is ignored instead of
    // being an error.
    doc.Parse<rapidjson::kParseStopWhenDoneFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        Console::Error("{}: not a sprite-sheet index (bad JSON or not an object)", source);
        return false;
    }
    const rapidjson::Value& top = doc;
    auto sprites = top.FindMember("sprites");
    if (sprites == top.MemberEnd() || !sprites->value.IsArray()) {
        Console::Error("{}: a sprite-sheet index needs a \"sprites\" array", source);
        return false;
    }
    int index = -1;
    for (const auto& s : sprites->value.GetArray()) {
        // Counted before any check, so the number in a message is the entry's zero-based place in
        // the file, skipped ones included.
        ++index;
        if (!s.IsObject()) {
            Console::Error("{}: sprite {} is not an object; skipped", source, index);
            continue;
        }
        auto name = s.FindMember("name");
        int64_t x = 0, y = 0, w = 0, h = 0;
        if (name == s.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0) {
            Console::Error("{}: sprite {} has no name; skipped", source, index);
            continue;
        }
        std::string spriteName(name->value.GetString(), name->value.GetStringLength());
        // The tests run left to right, so w and h are known to be positive before they are
        // subtracted. Writing x > imageWidth - w instead of adding x and w avoids overflow with
        // huge values. In a 64-pixel-wide image, a width of 32 allows x up to 32; 33 is refused.
        if (!Int(s, "x", x) || !Int(s, "y", y) || !Int(s, "width", w) || !Int(s, "height", h) || x < 0 || y < 0 ||
            w <= 0 || h <= 0 || x > imageWidth - w || y > imageHeight - h) {
            // The printed name is cut at its first embedded null character; without one, find
            // returns npos and the whole name is shown.
            Console::Error("{}: sprite \"{}\" has a rectangle outside the {}x{} image; skipped", source,
                           spriteName.substr(0, spriteName.find('\0')), imageWidth, imageHeight);
            continue;
        }
        SpriteRect r;
        r.name = std::move(spriteName);
        r.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
        r.pivot = Vector2(Fraction(s, "pivotX", 0.5f), Fraction(s, "pivotY", 0.5f));
        out.push_back(std::move(r));
    }
    // True means the index was readable, even if every sprite was skipped and out is empty.
    return true;
}

}  // namespace Engine
