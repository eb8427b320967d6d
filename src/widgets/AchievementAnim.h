#pragma once
// AchievementAnim: a queue of sliding achievement toasts. PlayAnim("a|b") appends the texts
// between the bars (empty ones kept) to achievementList; when no toast is playing it starts the
// run: the toasts of entries curCount to maxCount - 1, one every 2.8 s. A PlayAnim during a run
// only raises maxCount to the list's new length, so the run goes on into the new entries. At
// the run's end the list is replaced by an empty one and isPlaying clears; the toast object
// stays active, parked at (0, 132).
//
// One toast: achievementPrefab is activated at anchored position (0, 132), its child "Logo" at
// scale 2 and group alpha 0, its child "AchievementText" showing the entry. From there: slide to
// (0, -200) in 0.8 s (out-back); at 0.7 s the logo scales to 1 in 0.5 s (out-back) and fades in
// over 0.3 s; at 2 s the toast slides back to (0, 132) in 0.8 s (out-back); at 2.8 s the next
// toast, laid in the tween step that ends the last one and moving from the next frame on. Missing
// pieces of the toast are logged and the rest plays; without a toast object, or with curCount
// outside the list (scripts write both), the run ends at once with an error.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quarn {

class AchievementAnim : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> achievementPrefab;
    int32_t maxCount = 1;
    int32_t curCount = 0;
    std::vector<std::string> achievementList;
    bool isPlaying = false;

    void PlayAnim(const std::string& strList);

private:
    void ShowToast();
    void Next();
    void EndRun();
};
ENGINE_DECLARE_COMPONENT(AchievementAnim);

}  // namespace Quarn
