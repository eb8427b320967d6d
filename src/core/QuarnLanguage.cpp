/*
 * Turns a language value into its enumerator's name through a switch.
 */
#include "src/core/QuarnLanguage.h"

namespace Quarn {

std::string QuarnLanguageName(QuarnLanguage language) {
    switch (language) {
        case QuarnLanguage::Chinese:
            return "Chinese";
        case QuarnLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case QuarnLanguage::Japanese:
            return "Japanese";
        case QuarnLanguage::Korean:
            return "Korean";
        case QuarnLanguage::English:
            return "English";
    }
    // Reached when a script's integer matches no enumerator: 7 gives "7".
    return std::to_string(static_cast<int>(language));
}

}  // namespace Quarn
