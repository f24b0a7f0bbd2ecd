#pragma once
// The page's copy of the screen for a screen reader: one real button per object the focus
// reaches, named in the game's language and laid over where it is drawn, the words shown
// beside them (a question, an amount) as text, and a live line with what the voice is saying.
// Buttons pressed by a screen reader act through the focus route.
#include <functional>
#include <string>

#include "engine/engine.h"

namespace mmweb {

class WebMirror {
 public:
  // Hands the page a new copy when the screen's objects, names, places or focus changed.
  // `toPage` turns engine screen pixels into the page's CSS pixels.
  void update(eng::Engine& engine, const std::function<eng::Vec2(eng::Vec2)>& toPage);
  // The text last handed over (JSON: lang, say, focus, items of id, name, x, y, w, h, and words: 1
  // for words only).
  const std::string& last() const { return last_; }
  // The reachable object with this serial, or null (it went meanwhile).
  static eng::GameObject* find(eng::Engine& engine, unsigned long long serial);

 private:
  std::string last_;
};

}  // namespace mmweb
