#pragma once
// The guide text table: "GuidePlotLocalization/" and the current language's name.

#include "src/data/tables/TextTableDBModel.h"

namespace Quarn {

class GuidePlotLocalizationDBModel : public TextTableDBModel {
public:
    GuidePlotLocalizationDBModel() : TextTableDBModel("GuidePlotLocalization/") {}
};

}  // namespace Quarn
