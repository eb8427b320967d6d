/*
 * Checks that encoded sound becomes an AudioClip with the right length, channels and rate, and
 * that damaged sound gives no clip but a reason. ToneBytes encodes a tone of known shape in
 * memory, so expected values follow from the input. The bytes then take one of three ways:
 * straight into Decode, which answers at once, or through the catalog or an asset bundle. Those
 * two deliver at a step of the TestWorld, so their tests start a load, step the world and only
 * then read the result.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/content/Catalog.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TestWorld.h"
#include "tools/tones/ToneWriter.h"

using Engine::AudioClip;

namespace {
// Reports a failed encoding with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller then goes on with empty bytes.
std::vector<uint8_t> ToneBytes(ToneFormat format, double seconds, int rate, int channels) {
    Tone tone;
    tone.format = format;
    tone.seconds = seconds;
    tone.sampleRate = rate;
    tone.channels = channels;
    std::string error;
    auto bytes = WriteTone(tone, error);
    EXPECT_FALSE(bytes.empty()) << error;
    return bytes;
}
}  // namespace

TEST(AudioClip, ReadsLengthChannelsAndRateFromEachFormat) {
    struct Case {
        const char* name;
        ToneFormat format;
        double seconds;
        int rate;
        int channels;
        float tolerance;  // lossy codecs pad or trim a little
    };
    // Rates and channel counts vary so that a fixed answer cannot pass. The MP3 tolerance of 0.06
    // s is 2646 samples at 44100 Hz, a little over two MP3 frames of 1152.
    const Case cases[] = {
        {"wav", ToneFormat::Wav, 0.5, 8000, 1, 1e-4f},
        {"flac", ToneFormat::Flac, 1.25, 22050, 2, 1e-4f},
        {"ogg", ToneFormat::Ogg, 1.0, 44100, 2, 0.01f},
        {"mp3", ToneFormat::Mp3, 1.0, 44100, 1, 0.06f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = ToneBytes(c.format, c.seconds, c.rate, c.channels);
        std::string error;
        auto clip = AudioClip::Decode("Tone", bytes, error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->name(), "Tone");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_NEAR(clip->length(), c.seconds, c.tolerance);
        // samples() counts per channel: 1.25 s of stereo at 22050 Hz is about 27562, which gives
        // 1.25 s back. Counting both channels would give 2.5 s.
        EXPECT_NEAR(static_cast<double>(clip->samples()) / c.rate, clip->length(), 1e-4);
    }
}

TEST(AudioClip, UnreadableBytesFailWithTheLibrarysReason) {
    // A WAV file names its rate and channel count after byte 20, so the third input below ends
    // before either is known.
    auto wav = ToneBytes(ToneFormat::Wav, 0.1, 8000, 1);
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(64, 0x5a),                       // no known header
        std::vector<uint8_t>(wav.begin(), wav.begin() + 20),  // header cut short
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        std::string error;
        EXPECT_EQ(AudioClip::Decode("x", bad[i], error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioClip, TheCatalogLoadsClipsByAddressAndReportsBadFiles) {
    TestWorld world;
    CatalogTestRoot content;
    content.Write("Assets/Download/Audio/Sound/Hit.flac", ToneBytes(ToneFormat::Flac, 0.25, 16000, 1));
    content.Write("Assets/Download/Audio/Sound/Broken.wav", "RIFF....WAVEnot really");

    auto good = Engine::Catalog::LoadAssetAsync<AudioClip>("Assets/Download/Audio/Sound/Hit.flac");
    auto bad = Engine::Catalog::LoadAssetAsync<AudioClip>("Assets/Download/Audio/Sound/Broken.wav");
    // One step delivers both loads, and the failure of one must not touch the other.
    world.Step();
    ASSERT_EQ(good.Status(), Engine::AsyncOperationStatus::Succeeded) << good.ErrorText();
    // The clip is named after its file, without folder and extension.
    EXPECT_EQ(good.Result()->name(), "Hit");
    EXPECT_FLOAT_EQ(good.Result()->length(), 0.25f);

    EXPECT_EQ(bad.Status(), Engine::AsyncOperationStatus::Failed);
    EXPECT_EQ(bad.Result(), nullptr);
    EXPECT_NE(bad.ErrorText().find("Broken.wav"), std::string::npos) << bad.ErrorText();
    // The text must be longer than its fixed lead, which shows that a reason follows the address.
    EXPECT_GT(bad.ErrorText().size(), std::string("cannot load 'Assets/Download/Audio/Sound/Broken.wav': ").size());
    Engine::Catalog::Release(good);
}

// Files cut short or with headers that lie fail to load, each with one console line naming it.
TEST(AudioClip, DamagedFilesFailToLoadWithOneConsoleLineEach) {
    TestWorld world;
    CatalogTestRoot content;
    const auto wav = ToneBytes(ToneFormat::Wav, 0.5, 8000, 1);
    const auto ogg = ToneBytes(ToneFormat::Ogg, 1.0, 22050, 1);
    const auto flac = ToneBytes(ToneFormat::Flac, 1.0, 22050, 1);
    // Keeps the leading part of a file. The cuts at 0.5, 0.6 and 0.9 lose sound at the end, and
    // such a file has to fail rather than load as a shorter clip.
    auto cut = [](const std::vector<uint8_t>& bytes, double fraction) {
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() * fraction));
    };
    auto fastWav = wav;  // the sample rate field says 2^31 - 1 Hz
    // Bytes 24 to 27 hold the rate with the lowest byte first, so FF FF FF 7F reads as 0x7FFFFFFF.
    fastWav[24] = fastWav[25] = fastWav[26] = 0xFF;
    fastWav[27] = 0x7F;
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> bad = {
        {"garbage.ogg", std::vector<uint8_t>(300, 0x5a)},
        {"header.wav", cut(wav, 0.004)},
        {"half.wav", cut(wav, 0.5)},
        {"tail.ogg", cut(ogg, 0.9)},
        {"half.flac", cut(flac, 0.6)},
        {"fast.wav", fastWav},
    };
    for (const auto& [name, bytes] : bad) content.Write("Assets/Download/Audio/Sound/" + name, bytes);
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        const std::string address = "Assets/Download/Audio/Sound/" + name;
        // Empties the capture so that the single error counted below belongs to this file.
        world.Capture().Clear();
        auto handle = Engine::Catalog::LoadAssetAsync<AudioClip>(address);
        world.Step();
        EXPECT_EQ(handle.Status(), Engine::AsyncOperationStatus::Failed);
        EXPECT_EQ(handle.Result(), nullptr);
        const auto errors = world.Capture().Texts(Engine::LogLevel::Error);
        // ASSERT, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("audio clip '" + address + "' cannot be decoded"), std::string::npos) << errors[0];
    }
}

TEST(AudioClip, LoadsFromAnAssetBundle) {
    TestWorld world;
    Engine::BundleContents contents;
    // The bundle is built from contents in memory, with no archive involved. The third field, "0",
    // ties the asset to the entry of that key.
    contents.assets = {{"Assets/Download/Audio/Click.wav", "audio", "0", ""}};
    contents.entries = {{"0", ToneBytes(ToneFormat::Wav, 0.5, 8000, 1)}};
    auto bundle = std::make_shared<Engine::AssetBundle>("sounds", std::move(contents));
    auto load = bundle->LoadAssetAsync("Assets/Download/Audio/Click.wav");
    world.Step();
    // The cast gives null both for a failed load and for an asset of another kind, so the check
    // below covers both.
    auto clip = std::dynamic_pointer_cast<AudioClip>(load.asset());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Click");
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
}
