#pragma once
// The error raised by composite formatting and by number formatting when a format string is not
// valid. Messages are those of the mobile runtime's base library, plus the limits this host adds so
// that content cannot make a format allocate without bound.

#include <stdexcept>
#include <string>

namespace Engine::Text {

class FormatError : public std::runtime_error {
public:
    // A brace that is not paired, or a placeholder that is not "{index[,alignment][:format]}".
    static constexpr const char* kInvalidString = "Input string was not in a correct format.";
    // A placeholder index not smaller than the number of arguments.
    static constexpr const char* kIndexOutOfRange =
        "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
    // A standard format letter that does not apply to the value (D or X on a float, an unknown letter).
    static constexpr const char* kBadFormatSpecifier = "Format specifier was invalid.";
    // Limits of this host (the base library reads on without bound).
    static constexpr const char* kIndexTooLarge = "Format item index must be less than 1000000.";
    static constexpr const char* kAlignmentTooLarge = "Format item alignment must be less than 1000000.";
    static constexpr const char* kPrecisionTooLarge = "Format precision must be between 0 and 99.";

    explicit FormatError(const char* message) : std::runtime_error(message) {}
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine::Text
