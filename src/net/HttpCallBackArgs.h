#pragma once
// HttpCallBackArgs: the outcome of one HTTP request, handed to its callback. The routine reuses
// its one record for every request it runs. Data is valid only during the callback (cleared right
// after it): copy it to keep it. ErrorMsg is never written by the routine.

#include <cstdint>
#include <string>
#include <vector>

class HttpCallBackArgs {
public:
    bool HasError = false;
    std::string ErrorMsg;
    std::string Value;  // the response text, or the error text of the last attempt
    std::vector<uint8_t> Data;
};
