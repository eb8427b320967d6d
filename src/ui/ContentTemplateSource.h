#pragma once
// The template source the UI manager starts with: templates read from the content catalog's
// content root as template files, completing in frame step 2 of the next frame. It keeps no
// counts; the composition root replaces it with the catalog's counted template loads.

#include "src/ui/UITemplateSource.h"

namespace Quarn {

UITemplateSource ContentTemplateSource();

}  // namespace Quarn
