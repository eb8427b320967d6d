#pragma once
// The event-plot text table: "EventPlotLocalization/" and the current language's name.

#include "src/data/tables/TextTableDBModel.h"

namespace Quarn {

class EventPlotLocalizationDBModel : public TextTableDBModel {
public:
    EventPlotLocalizationDBModel() : TextTableDBModel("EventPlotLocalization/") {}
};

}  // namespace Quarn
