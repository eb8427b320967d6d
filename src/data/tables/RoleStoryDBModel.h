#pragma once
// The role-story text table: "RoleStory/" and the current language's name.

#include "src/data/tables/TextTableDBModel.h"

namespace Quarn {

class RoleStoryDBModel : public TextTableDBModel {
public:
    RoleStoryDBModel() : TextTableDBModel("RoleStory/") {}
};

}  // namespace Quarn
