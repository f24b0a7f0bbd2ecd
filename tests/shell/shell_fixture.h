#pragma once
// Runs of the real game with a fresh data folder and the scripted ads SDK, so a test sees what
// the game asks of the SDK and answers in its own time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game.h"
#include "engine/engine.h"
#include "game/media/MobAdsNetwork.h"
#include "platform/ads/scripted_ads.h"
#include "platform/headless/game_driver.h"
#include "support/temp_dir.h"

class ShellTest : public ::testing::Test {
 protected:
  // A new run of the program on the same data folder (stored settings survive between runs).
  mm::GameDriver& run(std::optional<std::string> scene = std::nullopt) {
    driver.reset();
    app::resetProcessState();
    sdk = std::make_shared<ads::ScriptedAdsSdk>();
    sdk->autoInitialize = autoInitialize;
    sdk->loadAnswer = loadAnswer;
    ads::installSdk(sdk);
    mm::GameDriver::Options o;
    o.game = app::game();
    o.dataDir = dir.path();
    o.scene = scene;
    o.newProcess = false;
    driver = std::make_unique<mm::GameDriver>(o);
    return *driver;
  }
  // Stored settings written before a run, as an earlier run would have left them.
  void stored(const std::string& key, int value) {
    mm::GameDriver d({.game = app::game(), .dataDir = dir.path(), .scene = "Showcase"});
    d.engine().settings().SetInt(key, value);
  }

  template <class T>
  T* component(const std::string& objectName) {
    auto* o = driver->findAny(objectName);
    return o ? o->GetComponent<T>() : nullptr;
  }
  bool shown(const std::string& name) { return driver->find(name) != nullptr; }
  eng::Settings& prefs() { return driver->engine().settings(); }
  int clicks() {
    auto sounds = driver->takeSounds();
    return static_cast<int>(
        std::count_if(sounds.begin(), sounds.end(),
                      [](const eng::SoundEvent& e) { return e.start && e.clip == "buttonClick"; }));
  }
  bool logged(const std::string& line) {
    auto& all = driver->engine().log().all();
    return std::find(all.begin(), all.end(), line) != all.end();
  }

  void TearDown() override {
    driver.reset();
    ads::installSdk(nullptr);
  }

  testing_support::TempDir dir;
  bool autoInitialize = false;
  ads::ScriptedAdsSdk::Answer loadAnswer = ads::ScriptedAdsSdk::Answer::Manual;
  std::shared_ptr<ads::ScriptedAdsSdk> sdk;
  std::unique_ptr<mm::GameDriver> driver;
};
