/*
 * Formats values after rounding them down, and parses label text back into a number.
 */
#include "src/widgets/NumberText.h"

#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

#include <cmath>

namespace Quarn::NumberText {

void AppendFloat(std::string& out, float value) {
    // std::floor keeps the float type here, so the number is written in the float form, not the
    // double one.
    Engine::Text::AppendNumber(out, std::floor(value));
}

void AppendDouble(std::string& out, double value) {
    Engine::Text::AppendNumber(out, std::floor(value));
}

std::string FloatText(float value) {
    std::string s;
    AppendFloat(s, value);
    return s;
}

std::string DoubleText(double value) {
    std::string s;
    AppendDouble(s, value);
    return s;
}

// On failure value is left untouched; a text that parses to NaN or an infinity counts as a
// failure.
bool ReadNumberText(std::string_view text, double& value) {
    double v = 0;
    if (!Engine::Text::TryParseDouble(text, v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

}  // namespace Quarn::NumberText
