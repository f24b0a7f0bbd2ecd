// The cue player: the cue table, restarts, and the celebration guard.
#include <filesystem>
#include <set>
#include <string>

#include "engine/game_object.h"
#include "game/media/AudioScript.h"
#include "media_fixture.h"

namespace {
std::vector<std::string> started(const std::vector<eng::SoundEvent>& events) {
  std::vector<std::string> out;
  for (auto& e : events) out.push_back((e.start ? "+" : "-") + e.clip);
  return out;
}
bool isCelebration(const std::string& s) { return s.rfind("+celebration", 0) == 0; }

// A cue player whose every clip has a name, so that every cue can be heard.
void allClips(eng::Scene& s) {
  auto* o = s.create("AudioScript");
  auto* a = o->AddComponent<AudioScript>();
  std::string* clips[] = {&a->bgMusic,
                          &a->brush,
                          &a->atmInsert,
                          &a->transectionProcessing,
                          &a->cow,
                          &a->taficNoice,
                          &a->carHit,
                          &a->celebration,
                          &a->celebration2,
                          &a->celebration3,
                          &a->celebration4,
                          &a->celebration5,
                          &a->slip,
                          &a->oil,
                          &a->bigCelebration,
                          &a->microWave,
                          &a->trash,
                          &a->waterSourcewater,
                          &a->waterSourceShowerwater,
                          &a->cowEating,
                          &a->milking,
                          &a->coin,
                          &a->pen,
                          &a->kidsSitting,
                          &a->bus,
                          &a->busBreak,
                          &a->busHit,
                          &a->bird,
                          &a->music,
                          &a->buttonClick,
                          &a->digitalButton};
  const char* names[] = {"bgMusic",
                         "brush",
                         "atmInsert",
                         "transectionProcessing",
                         "cow",
                         "taficNoice",
                         "carHit",
                         "celebration",
                         "celebration2",
                         "celebration3",
                         "celebration4",
                         "celebration5",
                         "slip",
                         "oil",
                         "bigCelebration",
                         "microWave",
                         "trash",
                         "waterSourcewater",
                         "waterSourceShowerwater",
                         "cowEating",
                         "milking",
                         "coin",
                         "pen",
                         "kidsSitting",
                         "bus",
                         "busBreak",
                         "busHit",
                         "bird",
                         "music",
                         "buttonClick",
                         "digitalButton"};
  for (size_t i = 0; i < std::size(clips); ++i) *clips[i] = names[i];
  a->Create();
}
}  // namespace

TEST_F(GameSceneTest, CreationMakesEverySourceAndStartsOnlyTheMusic) {
  driver = nullptr;
  start(allClips);
  auto* a = AudioScript::instance.get();
  ASSERT_NE(a, nullptr);
  // The 31 of the cue table and the 12 of the moments that had no sound.
  EXPECT_EQ(a->gameObject().GetComponents<eng::AudioSource>().size(), 43u);
  EXPECT_TRUE(a->bgMusicAudioSource->loop);
  EXPECT_FLOAT_EQ(a->bgMusicAudioSource->volume, 0.4f);
  EXPECT_TRUE(a->bgMusicAudioSource->isPlaying());
  EXPECT_TRUE(a->traficNoiceSource->playOnAwake);
  EXPECT_FALSE(a->slipSource->playOnAwake);
}

// The moments that had no sound each have a clip the game ships, on cues 30 to 41.
TEST_F(GameSceneTest, TheAddedCuesPlayTheGamesOwnClips) {
  start([](eng::Scene& s) { kit::cuePlayer(s); });
  driver->takeSounds();
  const std::pair<int, const char*> cues[] = {
      {cue::grab, "grab"},         {cue::drop, "drop"},         {cue::ratchet, "ratchet"},
      {cue::screwOut, "screwOut"}, {cue::screwIn, "screwIn"},   {cue::doorSlide, "doorSlide"},
      {cue::cashIn, "cashIn"},     {cue::rollIn, "rollIn"},     {cue::productDrop, "productDrop"},
      {cue::refused, "refused"},   {cue::wrongPin, "wrongPin"}, {cue::locked, "locked"}};
  for (auto [n, clip] : cues) {
    SCOPED_TRACE(clip);
    playCue(n);
    auto heard = started(driver->takeSounds());
    EXPECT_EQ(heard, std::vector<std::string>{std::string("+") + clip});
    EXPECT_TRUE(
        std::filesystem::exists(driver->engine().asset(std::string("sounds/") + clip + ".ogg")));
  }
}

TEST_F(GameSceneTest, EachCueStartsOrStopsItsSource) {
  start(allClips);
  auto* a = AudioScript::instance.get();
  struct Case {
    int cue;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {0, {"+buttonClick"}},
      {-111, {"+digitalButton"}},
      {3, {"+atmInsert"}},
      {4, {"+transectionProcessing"}},
      {9, {"+slip"}},
      {11, {"+bigCelebration"}},
      {18, {"+coin"}},
      {6, {"+taficNoice"}},
      {-26, {"-taficNoice"}},
      {26, {"+taficNoice"}},
      {-6, {"-taficNoice"}},
      {-3, {"-atmInsert"}},
      {-3, {}},
      {-1, {"+bgMusic"}},
      {1, {}},
      {27, {}},
      {-27, {}},
      {-112, {}},
      {100, {}},
      {25, {"+music"}},
      {2, {"+brush"}},
  };
  for (const auto& c : cases) {
    a->playMusic(c.cue);
    EXPECT_EQ(started(driver->takeSounds()), c.heard) << "cue " << c.cue;
  }
}

TEST_F(GameSceneTest, TheCelebrationGuardLetsOneThroughEveryTwoSeconds) {
  start([](eng::Scene& s) { kit::cuePlayer(s); });
  driver->takeSounds();
  auto* a = AudioScript::instance.get();
  a->playMusic(8);
  auto first = started(driver->takeSounds());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(isCelebration(first[0]));
  driver->wait(1.0);
  a->playMusic(8);
  EXPECT_TRUE(driver->takeSounds().empty());
  a->playMusic(-8);  // unguarded
  EXPECT_EQ(started(driver->takeSounds()).size(), 1u);
  EXPECT_TRUE(a->IsplaySound);
  driver->wait(2.0);
  a->playMusic(8);
  EXPECT_EQ(started(driver->takeSounds()).size(), 1u);
  auto log = driver->takeLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "sound"), 3);
}

TEST_F(GameSceneTest, OneCuePlayerIsKeptAcrossLoadsSoSoundsStartedBeforeALoadPlayOn) {
  start([](eng::Scene& s) { kit::cuePlayer(s); });
  AudioScript* first = AudioScript::instance;
  driver->takeSounds();
  // A click and a celebration asked for in the frame that opens the next screen.
  first->playMusic(0);
  first->playMusic(8);
  driver->engine().addScene("Next", [](eng::Scene& s) { kit::cuePlayer(s); });
  driver->engine().addScene("Silent", [](eng::Scene& s) { s.create("nothing"); });
  driver->engine().LoadScene("Next");
  driver->frames(1);
  driver->loadScene("Silent");
  EXPECT_EQ(AudioScript::instance, first) << "the same cue player on every screen";
  for (auto& e : driver->takeSounds()) EXPECT_TRUE(e.start) << e.clip << " was cut by a scene load";
  EXPECT_TRUE(first->buttonClickSource->isPlaying());
  EXPECT_TRUE(first->bgMusicAudioSource->isPlaying()) << "the music plays on, never restarted";
  // The celebration guard belongs to the run's player: a second one 1 s later is skipped.
  driver->wait(1.0);
  playCue(8);
  EXPECT_TRUE(driver->takeSounds().empty());
  driver->wait(1.1);
  playCue(8);
  EXPECT_EQ(driver->takeSounds().size(), 1u);
}

TEST_F(GameSceneTest, CelebrationsPickAllFiveClips) {
  start([](eng::Scene& s) { kit::cuePlayer(s); });
  std::set<std::string> heard;
  for (int i = 0; i < 200; ++i) {
    AudioScript::instance->playMusic(-8);
    for (auto& e : driver->takeSounds()) heard.insert(e.clip);
  }
  EXPECT_EQ(heard.size(), 5u);
}
