#pragma once
// The stored text of the save-game store's composite values (objects, object arrays, string
// lists): JSON, with every field's type kept by its JSON form (integer, number with a fraction or
// exponent, true/false, string). Floats are written as the shortest text of their exact double,
// so they read back bit for bit; NaN and the infinities as NaN, Infinity, -Infinity.
//
// Decoding reads saved files, so it accepts any bytes: text that is not JSON, or JSON of another
// shape (a nested object in a field, an integer past int32, a float past the float range), gives
// nullopt and the reason, never a partial value.

#include <optional>
#include <string>
#include <string_view>

#include "engine/store/SaveValue.h"

namespace Engine {

class SaveValueCodec {
public:
    // `value` must be an Object, ObjectArray or StringList.
    static std::string Encode(const SaveValue& value);
    static std::optional<SaveValue> Decode(SaveType type, std::string_view text, std::string& why);

    // A stored double as a float: false when it is past the float range (a double that rounds
    // to the largest float still counts as in range).
    static bool ToFloat(double d, float& out);
};

}  // namespace Engine
