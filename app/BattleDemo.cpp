#include "app/BattleDemo.h"

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ParticleSystemRenderer.h"
#include "engine/ui/RenderLog.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Shader.h"
#include "engine/ui/SortingLayer.h"
#include "src/widgets/Bloom.h"
#include "src/widgets/SC_shakeCamera.h"
#include "src/widgets/ShowNumber.h"
#include "src/widgets/UpdateSortingOrder.h"

#include <memory>
#include <string>

namespace {

class BattleDemoDriver final : public Engine::Component {
protected:
    void Start() override {
        Engine::SortingLayer::Define("Character");  // the content's layer when it defines one
        Engine::GameObject* hero = Engine::GameObject::Create("DemoHero", transform());
        m_Avatar = Engine::GameObject::Create("avatar", hero->transform())->AddComponent<Engine::MeshRenderer>();
        m_Avatar->SetSortingOrder(10);
        m_Sorter = hero->AddComponent<Quarn::UpdateSortingOrder>();
        m_Sorter->bg = Layer(hero, "bg");
        m_Sorter->fx = Layer(hero, "fx");
        m_Sorter->fg = Layer(hero, "fg");
        m_Sorter->font = Layer(hero, "font");
        m_Sorter->SetOwner(hero);
        PrintLayers();

        Engine::GameObject* number = Engine::GameObject::Create("DemoDamage", transform());
        for (int i = 0; i < 7; ++i) {
            Engine::GameObject* slot = Engine::GameObject::Create("Digit" + std::to_string(i), number->transform());
            slot->AddComponent<Engine::ParticleSystem>()->playOnAwake = false;
            slot->AddComponent<Engine::ParticleSystemRenderer>();
        }
        auto mat = std::make_shared<Engine::Material>(Engine::Shader::Register("Battle/Number"));
        Quarn::ShowNumber::SetBaoJiNumberEffect(number, mat, mat, 1234, 1, 0.4f);
        std::string rows;
        for (int i = 0; i < 4; ++i)
            rows += std::to_string(number->transform()
                                       ->GetChild(i)
                                       ->gameObject()
                                       ->GetComponent<Engine::ParticleSystem>()
                                       ->textureSheetRowIndex);
        Engine::Console::Log("battle demo: critical hit 1234 shown as particle rows {} with its mark", rows);

        Engine::GameObject* cameraObject = Engine::GameObject::Create("DemoBattleCamera", transform());
        m_Camera = cameraObject->AddComponent<Engine::Camera>();
        m_Camera->depth = 100;
        auto* bloom = cameraObject->AddComponent<Quarn::Effect::Bloom>();
        bloom->bloomShader = Engine::Shader::Register("Hidden/Bloom");
        bloom->CullingLayer = {8};
        m_Shake = cameraObject->AddComponent<Quarn::SC_shakeCamera>();
    }
    void Update() override {
        ++m_Frame;
        if (m_Frame == 2) {
            m_Shake->cam = Engine::Ref<Engine::Camera>(m_Camera);  // this camera, not the scene's main one
            Quarn::SC_shakeCamera::shakeCamera();
        } else if (m_Frame == 4) {
            Engine::Console::Log("battle demo: camera shaking, viewport at ({:.4f}, {:.4f})", m_Camera->rect.x,
                                 m_Camera->rect.y);
            m_Avatar->SetSortingOrder(20);
        } else if (m_Frame == 5) {
            PrintLayers();
        } else if (m_Frame == 12) {
            Engine::Console::Log("battle demo: shake over, viewport back at ({}, {}, {}, {})", m_Camera->rect.x,
                                 m_Camera->rect.y, m_Camera->rect.width, m_Camera->rect.height);
            Engine::RenderLog::Clear();
            m_Camera->Render();
            for (const auto& e : Engine::RenderLog::Entries())
                if (e.kind == Engine::RenderLog::Kind::Blit || e.kind == Engine::RenderLog::Kind::Render)
                    Engine::Console::Log("battle demo: {}", Engine::RenderLog::Describe(e));
        }
    }

private:
    static Engine::Ref<Engine::GameObject> Layer(Engine::GameObject* hero, const char* name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, hero->transform());
        go->AddComponent<Engine::MeshRenderer>();
        return Engine::Ref<Engine::GameObject>(go);
    }
    void PrintLayers() const {
        auto order = [](const Engine::Ref<Engine::GameObject>& go) {
            return go->GetComponent<Engine::MeshRenderer>()->sortingOrder();
        };
        Engine::Console::Log("battle demo: avatar {} sorts bg {} fx {} fg {} font {} on \"{}\"",
                             m_Avatar->sortingOrder(), order(m_Sorter->bg), order(m_Sorter->fx), order(m_Sorter->fg),
                             order(m_Sorter->font),
                             m_Sorter->fg->GetComponent<Engine::MeshRenderer>()->sortingLayerName());
    }

    Engine::MeshRenderer* m_Avatar = nullptr;
    Quarn::UpdateSortingOrder* m_Sorter = nullptr;
    Engine::Camera* m_Camera = nullptr;
    Quarn::SC_shakeCamera* m_Shake = nullptr;
    int m_Frame = 0;
};

}  // namespace

void BattleDemo::Start() {
    Engine::GameObject::Create("BattleDemo")->AddComponent<BattleDemoDriver>();
}
