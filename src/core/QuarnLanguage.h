#pragma once
// Languages of the text tables. Scripts pass them as plain integers.

#include <string>

namespace Quarn {

enum class QuarnLanguage { Chinese = 0, ChineseTraditional = 1, Japanese = 2, Korean = 3, English = 4 };

// The enumerator's name ("Chinese"); the number as text for a value outside the enumeration.
std::string QuarnLanguageName(QuarnLanguage language);

}  // namespace Quarn
