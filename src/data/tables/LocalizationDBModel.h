#pragma once
// The main text table: "Localization/" and the current language's name.

#include "src/data/tables/TextTableDBModel.h"

namespace Quarn {

class LocalizationDBModel : public TextTableDBModel {
public:
    LocalizationDBModel() : TextTableDBModel("Localization/") {}
};

}  // namespace Quarn
