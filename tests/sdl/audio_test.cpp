// Sound through SDL_mixer on the dummy audio driver, and silent play without a device.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "frontends/sdl/sdl_audio.h"
#include "sdl_fixture.h"

using eng::Scene;

namespace {

class AudioTest : public sdltest::SdlTest {
 protected:
  eng::AudioSource* source(const std::string& clip, bool loop = false, float volume = 1) {
    auto* src = engine->create("src_" + clip)->AddComponent<eng::AudioSource>();
    src->clip = clip;
    src->loop = loop;
    src->volume = volume;
    return src;
  }
  void openAudio(bool mute = false) {
    makeEngine([](Scene&) {});
    audio = std::make_unique<mmsdl::SdlAudio>(sdltest::dataDir() / "sounds", engine->log(), mute);
    engine->setAudioSink(audio.get());
  }
  void TearDown() override {
    engine.reset();
    audio.reset();
    SdlTest::TearDown();
  }
  std::unique_ptr<mmsdl::SdlAudio> audio;
};

TEST_F(AudioTest, SourcesPlayOnTheirOwnChannels) {
  openAudio();
  ASSERT_TRUE(audio->open());
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  EXPECT_EQ(freq, 44100);
  auto* a = source("beep");
  auto* b = source("beep", true, 2.5f);
  a->Play();
  b->Play();
  int ca = audio->channelOf(*a), cb = audio->channelOf(*b);
  ASSERT_GE(ca, 0);
  ASSERT_GE(cb, 0);
  EXPECT_NE(ca, cb);
  EXPECT_TRUE(audio->sounding(*a));
  EXPECT_EQ(Mix_Volume(cb, -1), MIX_MAX_VOLUME) << "louder than 1 plays at full scale";
  // Restarting keeps the channel; stopping silences only that source.
  a->Play();
  EXPECT_EQ(audio->channelOf(*a), ca);
  a->Stop();
  EXPECT_FALSE(audio->sounding(*a));
  EXPECT_TRUE(audio->sounding(*b));
  // The 0.4 s clip ends by itself; the looping one goes on.
  SDL_Delay(700);
  a->Play();
  SDL_Delay(700);
  EXPECT_FALSE(audio->sounding(*a));
  EXPECT_TRUE(audio->sounding(*b));
  b->Stop();
  EXPECT_FALSE(audio->sounding(*b));
}

TEST_F(AudioTest, BadClipsAreSilentAndLoggedOnce) {
  openAudio();
  ASSERT_TRUE(audio->open());
  for (const char* clip : {"garbage", "no_such_clip"}) {
    auto* s = source(clip);
    for (int i = 0; i < 3; ++i) s->Play();
    EXPECT_FALSE(audio->sounding(*s)) << clip;
    s->Stop();
    EXPECT_EQ(sdltest::linesMentioning(*engine, std::string(clip) + ".ogg"), 1) << clip;
  }
}

// Without a device (or muted) the game goes on: sources still report what they were told.
TEST_F(AudioTest, NoDeviceOrMutePlaysSilently) {
  struct Case {
    const char* driver;
    bool mute;
  };
  for (const Case c : {Case{"no-such-driver", false}, Case{"dummy", true}}) {
    SDL_setenv("SDL_AUDIODRIVER", c.driver, 1);
    openAudio(c.mute);
    EXPECT_FALSE(audio->open()) << c.driver;
    auto* s = source("beep", true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(audio->sounding(*s));
    engine->step(1.0 / 60);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    engine.reset();
    audio.reset();
  }
}

}  // namespace
