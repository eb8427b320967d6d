#pragma once
// The channel table: what the release channel in force sets for the whole process. Static.
// So far it holds the content language name, read by the data-table manager at its Init.

#include <string>

namespace GameInfo {

class RemoteAddress {
public:
    // Content language name of the channel ("Chinese", "TraditionalChinese", "Japanese", ...).
    static inline std::string Language = "Chinese";
};

}  // namespace GameInfo
