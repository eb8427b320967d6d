#pragma once
// The user data of the tip form (form 200): a text-table key and the text it stands for, as the
// form's scripts read them (userData.id, userData.desc).

#include <cstdint>
#include <string>

struct TipFormData {
    int32_t id = 0;
    std::string desc;
};
