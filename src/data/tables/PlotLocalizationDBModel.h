#pragma once
// The plot text table: "PlotLocalization/" and the current language's name.

#include "src/data/tables/TextTableDBModel.h"

namespace Quarn {

class PlotLocalizationDBModel : public TextTableDBModel {
public:
    PlotLocalizationDBModel() : TextTableDBModel("PlotLocalization/") {}
};

}  // namespace Quarn
