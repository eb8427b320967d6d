#pragma once
// The requests of AssetBundle (AssetBundle.h): a bundle load and an asset load. Copies share
// one request; routines wait on them with WaitFor (Routine.h).

#include <memory>
#include <string>

namespace Engine {

class AssetBundle;
class Object;

class AssetBundleCreateRequest {
public:
    struct State {
        bool done = false;
        std::shared_ptr<AssetBundle> bundle;
    };
    AssetBundleCreateRequest() : m_State(std::make_shared<State>()) {}
    explicit AssetBundleCreateRequest(std::shared_ptr<State> state) : m_State(std::move(state)) {}

    bool IsDone() const { return m_State->done; }
    float progress() const { return m_State->done ? 1.0f : 0.0f; }
    // The bundle once done; null before, and when it could not be loaded.
    const std::shared_ptr<AssetBundle>& assetBundle() const { return m_State->bundle; }
    const std::shared_ptr<State>& state() const { return m_State; }

private:
    std::shared_ptr<State> m_State;
};

class AssetBundleRequest {
public:
    struct State {
        std::string name;
        bool done = false;
        std::shared_ptr<Object> asset;
    };
    AssetBundleRequest() : m_State(std::make_shared<State>()) {}
    explicit AssetBundleRequest(std::shared_ptr<State> state) : m_State(std::move(state)) {}

    bool IsDone() const { return m_State->done; }
    float progress() const { return m_State->done ? 1.0f : 0.0f; }
    const std::string& assetName() const { return m_State->name; }
    // The asset once done; null before, and when it could not be loaded.
    const std::shared_ptr<Object>& asset() const { return m_State->asset; }
    const std::shared_ptr<State>& state() const { return m_State; }

private:
    std::shared_ptr<State> m_State;
};

}  // namespace Engine
