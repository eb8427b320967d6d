#pragma once
// The battle-plot text table: "BattlePlotLocalization/" and the current language's name.

#include "src/data/tables/TextTableDBModel.h"

namespace Quarn {

class BattlePlotLocalizationDBModel : public TextTableDBModel {
public:
    BattlePlotLocalizationDBModel() : TextTableDBModel("BattlePlotLocalization/") {}
};

}  // namespace Quarn
