#pragma once
// Connects the scene changes to the UI manager's loading form (form 100): the scene manager's
// OpenLoadingForm opens it with OpenUIForm (no user data, loading mode "0") and goes on in its
// open callback; the change leaves it open for the scripts to close. A loading form that cannot
// open (no row for it, a template that fails) is reported on the console and the change goes on
// without it, so a broken loading form never stops scene changes. An open of form 100 that finds
// its load already under way goes on once that load has placed it.

#include "src/resources/QuarnSceneManager.h"
#include "src/ui/QuarnUIManager.h"

#include <memory>

namespace Quarn {

inline constexpr int32_t kSceneLoadingFormId = 100;

void ConnectSceneLoadingForm(QuarnSceneManager& scene, const std::shared_ptr<QuarnUIManager>& ui);

}  // namespace Quarn
