#pragma once
// The template source of the UI manager: object templates loaded by address through the content
// catalog, each load holding one counted reference until its handle is released (the form that
// was placed from it releases it at its destruction; a failed placement releases it at once), and
// the instance records kept by the pool manager (Resources.Pool) when there is one.

#include "src/ui/UITemplateSource.h"

namespace Quarn {

UITemplateSource ContentTemplateSource();

}  // namespace Quarn
