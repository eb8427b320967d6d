#pragma once
// One API base address of the channel table with its selection weight (0: never chosen while any
// other weight is positive; a negative weight counts as 0).

#include <cstdint>
#include <string>

namespace GameInfo {

struct DomainWeight {
    int32_t id = 0;
    std::string domain;  // ends in "/"
    int32_t weight = 0;

    bool operator==(const DomainWeight&) const = default;
};

}  // namespace GameInfo
