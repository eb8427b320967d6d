#include "src/ui/ContentTemplateSource.h"

#include "engine/content/Catalog.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/TemplateFile.h"
#include "engine/core/Player.h"

namespace Quarn {
namespace {
class TemplateFileLoad final : public UITemplateLoad {
public:
    TemplateFileLoad(std::shared_ptr<Engine::GameObject> tmpl, std::string error)
        : m_Template(std::move(tmpl)), m_Error(std::move(error)) {}
    bool IsValid() const override { return !m_Released; }
    bool Succeeded() const override { return m_Template != nullptr; }
    const Engine::GameObject* Result() const override { return m_Released ? nullptr : m_Template.get(); }
    std::string Error() const override { return m_Error; }
    void Release() override {
        m_Released = true;
        m_Template.reset();
    }

private:
    std::shared_ptr<Engine::GameObject> m_Template;
    std::string m_Error;
    bool m_Released = false;
};
}  // namespace

UITemplateSource ContentTemplateSource() {
    UITemplateSource source;
    source.LoadTemplate = [](const std::string& address, std::function<void(UITemplateLoadPtr)> done) {
        Engine::Player::PostCompletion([address, done = std::move(done)] {
            if (!Engine::Catalog::IsInitialized()) {
                done(std::make_shared<TemplateFileLoad>(nullptr, "the content catalog is not initialised"));
                return;
            }
            auto tmpl = Engine::TemplateFile::Load(Engine::ContentRoot(Engine::Catalog::ContentRootPath()), address);
            done(std::make_shared<TemplateFileLoad>(tmpl, tmpl ? "" : "no template at \"" + address + "\""));
        });
    };
    return source;
}

}  // namespace Quarn
