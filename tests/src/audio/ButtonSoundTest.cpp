/*
 * Follows the load handle that a button's sound component keeps, from the press that gets it to
 * the next press or the destruction that gives it back. Where an audio manager is present, the
 * tests press first and then step the world, because the handle and the player are ready only
 * after that step. The catalog's release and reference counts then show whether each load was
 * given back exactly once.
 */
#include "src/audio/ButtonSound.h"

#include <gtest/gtest.h>

#include "engine/content/Catalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/src/audio/AudioFixture.h"

TEST(ButtonSound, PressPressDestroyReleasesEachHandleExactlyOnce) {
    AudioFixture fx;
    const std::string click = "Assets/Download/Audio/Sound/Click.wav";
    const std::string other = "Assets/Download/Audio/Sound/Other.wav";
    fx.Clip(click, 1);
    fx.Clip(other, 1);
    auto* audio = fx.Load(1);  // one player: the second press cuts the first one off
    auto* button = Engine::GameObject::Create("Start")->AddComponent<Quarn::ButtonSound>();
    button->soundPath = click;

    button->PlaySound();
    fx.world.Step();
    // Copied, because the next press replaces the component's own handle and the old operation is
    // still needed for comparison.
    const auto first = button->_handle;
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(fx.sound(0)->_handle.Operation(), first.Operation());

    button->PlaySound();  // gives back the first handle, which the player also holds
    EXPECT_FALSE(fx.sound(0)->_handle.IsValid());
    // The component and the player held the same operation, so a single release ends both copies.
    // A count of 2 would mean that the player had released it too.
    EXPECT_EQ(Engine::Catalog::ReleaseCount(), 1);
    fx.world.Step();
    const auto second = button->_handle;
    ASSERT_TRUE(second.IsValid());
    EXPECT_NE(second.Operation(), first.Operation());
    EXPECT_EQ(Engine::Catalog::ReleaseCount(), 1);  // the player saw the first one released

    Engine::Object::DestroyImmediate(button->gameObject());
    EXPECT_EQ(Engine::Catalog::ReleaseCount(), 2);
    // Playing another clip makes the only player drop its copy of the second handle. The count
    // must stay at 2, since destroying the button already gave that load back.
    audio->PlaySound(other, 1, nullptr, nullptr);  // the player moves on from the second clip
    fx.world.Step();
    EXPECT_EQ(Engine::Catalog::ReleaseCount(), 2);
    EXPECT_EQ(Engine::Catalog::RefCount(click), 0);
    EXPECT_EQ(fx.world.Capture().Count(Engine::LogLevel::Warning), 0u)
        << testing::PrintToString(fx.world.Capture().Texts());
}

TEST(ButtonSound, WithoutAnAudioManagerAPressIsAConsoleError) {
    TestWorld world;
    auto* button = Engine::GameObject::Create("Start")->AddComponent<Quarn::ButtonSound>();
    button->soundPath = "Assets/Download/Audio/Sound/Click.wav";
    button->PlaySound();
    EXPECT_TRUE(world.Capture().Contains("there is no audio manager"));
}

TEST(ButtonSound, APressOfItsButtonPlaysTheSoundUntilTheComponentGoes) {
    AudioFixture fx;
    const std::string click = "Assets/Download/Audio/Sound/Click.wav";
    fx.Clip(click, 1);
    fx.Load(1);
    // Both orders are tried because the sound component looks for its button at start, in the step
    // below, so either one may be added first.
    for (const bool buttonFirst : {true, false}) {
        SCOPED_TRACE(buttonFirst ? "button added first" : "button added after the sound");
        auto* go = Engine::GameObject::Create("Start");
        if (buttonFirst) go->AddComponent<Engine::UI::Button>();
        auto* sound = go->AddComponent<Quarn::ButtonSound>();
        sound->soundPath = click;
        if (!buttonFirst) go->AddComponent<Engine::UI::Button>();
        fx.world.Step();  // its start
        auto* button = go->GetComponent<Engine::UI::Button>();
        ASSERT_TRUE(sound->listensToButton());
        EXPECT_EQ(button->onClick.listenerCount(), 1);
        button->Press();
        fx.world.Step();
        EXPECT_TRUE(sound->_handle.IsValid());
        EXPECT_TRUE(fx.sound(0)->audioSource->isPlaying());

        Engine::Object::DestroyImmediate(sound);
        // The button outlives the sound component here, so a listener left behind would point at a
        // destroyed object.
        EXPECT_EQ(button->onClick.listenerCount(), 0);
        button->Press();  // nothing left to play it
        Engine::Object::DestroyImmediate(go);
        fx.world.Step();
    }
    EXPECT_EQ(Engine::Catalog::RefCount(click), 0);
}
