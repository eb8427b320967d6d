#pragma once
// ChangeBloom: switches the post-processing volume's profile with a flash. A switch drives the
// bloom threshold of the current profile up to 1.1 in 0.2 s, puts the new profile on the volume
// at 1.1 and eases its threshold down to the one its entry gives, in 0.2 s more. A switch during
// a flash starts from the threshold reached so far. ChangeCameraBloom2 also returns to the
// default profile `time` seconds later (with a flash of its own); a plain switch in between
// leaves that return standing.
//
// Indices are zero-based; one outside the list (negative or past the end) is refused with the
// line "序号不存在" and changes nothing. Without a volume nothing switches.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PostProcessProfile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn {

class ChangeBloom : public Engine::Component {
public:
    struct ProfileInfo {
        std::shared_ptr<Engine::PostProcessProfile> profile;
        float threshold = 0;
    };

    Engine::Ref<Engine::PostProcessVolume> postProcessVolume;
    ProfileInfo defaultProfile;
    std::vector<ProfileInfo> profileList;
    float stayTime = 5;
    float stayT = 0;
    bool isStay = false;
    std::shared_ptr<Engine::Tweening::Tween> t1;
    std::shared_ptr<Engine::Tweening::Tween> t2;

    void ChangeCameraBloom(int32_t index);
    void ChangeCameraBloom2(int32_t index, float time);
    void ResetCameraBloom();

protected:
    void Start() override;
    void Update() override;

private:
    bool ValidIndex(int32_t index) const;
    void SwitchTo(ProfileInfo info);
};
ENGINE_DECLARE_COMPONENT(ChangeBloom);

}  // namespace Quarn
