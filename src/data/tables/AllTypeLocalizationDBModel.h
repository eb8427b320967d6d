#pragma once
// The all-type text table: "AllTypeLocalization/" and the current language's name.

#include "src/data/tables/TextTableDBModel.h"

namespace Quarn {

class AllTypeLocalizationDBModel : public TextTableDBModel {
public:
    AllTypeLocalizationDBModel() : TextTableDBModel("AllTypeLocalization/") {}
};

}  // namespace Quarn
