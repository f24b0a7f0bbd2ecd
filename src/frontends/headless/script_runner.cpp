#include "frontends/headless/script_runner.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/collider.h"
#include "engine/font_metrics.h"
#include "engine/game_object.h"
#include "engine/money.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "frontends/render/draw_list.h"

namespace mm {

using nlohmann::json;

namespace {
constexpr long kMaxFrames = 10'000'000;
constexpr double kMaxWait = 100'000.0;

std::vector<std::string> split(const std::string& line) {
  std::istringstream ss(line);
  std::vector<std::string> out;
  for (std::string w; ss >> w;) out.push_back(w);
  return out;
}

bool parseInt(const std::string& s, long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseNumber(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(v);
}

double round4(double v) { return std::round(v * 10000.0) / 10000.0; }

std::string pathOf(const eng::GameObject* o) {
  std::vector<const eng::GameObject*> chain;
  for (auto* p = o->parent(); p; p = p->parent()) chain.push_back(p);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += "/";
    path += (*it)->name();
  }
  return path;
}
}  // namespace

void ScriptRunner::error(const std::string& what) {
  failed_ = true;
  out_ << json{{"error", what}}.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
}

namespace {
// One line of `in` into `line`, keeping at most `most` characters of it; the rest of a longer
// line is read past, never stored. False at the end of the input.
bool readLine(std::istream& in, std::string& line, size_t most, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* sb = in.rdbuf();
  for (;;) {
    int c = sb->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return !line.empty() || tooLong;
    }
    if (c == '\n') return true;
    if (line.size() < most)
      line += static_cast<char>(c);
    else
      tooLong = true;
  }
}
}  // namespace

int ScriptRunner::run(std::istream& in) {
  std::string line;
  bool tooLong = false;
  while (readLine(in, line, kMaxLine, tooLong)) {
    if (tooLong) {
      tooLongLine();
      continue;
    }
    if (!runLine(line)) break;
  }
  return failed_ ? 1 : 0;
}

void ScriptRunner::tooLongLine() {
  error("a command line holds at most " + std::to_string(kMaxLine) + " characters");
}

int ScriptRunner::runFile(const std::filesystem::path& file, std::ostream& err) {
  if (file == "-") return run(std::cin);
  auto cannot = [&](const std::string& why) {
    err << "money-machines: cannot read script " << file.string() << why << "\n";
    return 2;
  };
  std::error_code ec;
  // A folder opens as a stream that simply has no lines: that would run nothing and succeed.
  if (std::filesystem::is_directory(file, ec)) return cannot(": it is a folder");
  std::ifstream in(file);
  if (!in) return cannot("");
  int status = run(in);
  if (in.bad()) return cannot(": reading it failed");
  return status;
}

namespace {
// Where one drawn part lies, in world units: [left, bottom, right, top]. A text is measured
// line by line in the game's font, as it is drawn; a picture is its whole square.
json worldBox(const render::DrawItem& it, const eng::FontMetrics* fonts, const eng::Camera& cam) {
  render::DrawItem box = it;
  if (it.kind == render::DrawItem::Kind::Text) {
    float w = 0, lines = 0;
    std::istringstream text(*it.text);
    for (std::string line; std::getline(text, line); ++lines)
      w = std::max(w, fonts ? fonts->width(line, it.bold) * it.fontSize
                            : 0.5f * it.fontSize * static_cast<float>(line.size()));
    const float h = std::max(lines, 1.0f) * it.fontSize;
    // Left: starts at the origin (or the wrap box's left edge), right: ends there.
    const float half = it.maxWidth > 0 ? it.maxWidth / 2 : 0;
    float cx = 0;
    if (it.align == eng::TextLabel::Align::Left) cx = -half + w / 2;
    if (it.align == eng::TextLabel::Align::Right) cx = half - w / 2;
    box.xform = it.xform * eng::Affine{w, 0, 0, h, cx, 0};
  }
  eng::Vec2 c[4];
  render::corners(box, c);
  const eng::Affine toPixels = render::worldToPixels(cam);
  const float s = toPixels.a;
  float l = 1e9f, r = -1e9f, b = 1e9f, t = -1e9f;
  for (const auto& p : c) {
    const float x = (p.x - toPixels.tx) / s, y = (toPixels.ty - p.y) / s;
    l = std::min(l, x), r = std::max(r, x), b = std::min(b, y), t = std::max(t, y);
  }
  return {round4(l), round4(b), round4(r), round4(t)};
}
}  // namespace

void ScriptRunner::dump(const std::string* name) {
  // The whole screen's dump says what each object draws: its parts' places in the drawing
  // order (a later one is drawn over an earlier one) and where each lies. One object's dump
  // leaves it out: a place in the whole order is no fact about one object, and the front ends
  // differ in what else they draw.
  std::unordered_map<const eng::GameObject*, json> drawn;
  const render::DrawList list = name ? render::DrawList{} : render::buildDrawList(driver_.engine());
  for (size_t i = 0; i < list.items.size(); ++i) {
    const auto& it = list.items[i];
    if (!it.object) continue;
    static constexpr const char* kKinds[] = {"picture", "solid", "star", "text"};
    drawn[it.object].push_back(
        {{"at", i},
         {"part", kKinds[static_cast<int>(it.kind)]},
         {"a", round4(it.color.a)},
         {"box", worldBox(it, driver_.engine().fonts(), driver_.engine().camera())}});
  }
  json objects = json::array();
  for (auto* o : driver_.engine().allObjects()) {
    if (o->destroyed() || (name && o->name() != *name)) continue;
    json j;
    j["name"] = o->name();
    j["path"] = pathOf(o);
    j["activeSelf"] = o->activeSelf();
    j["active"] = o->activeInHierarchy();
    auto p = o->position();
    j["x"] = round4(p.x);
    j["y"] = round4(p.y);
    j["sx"] = round4(o->localScale().x);
    j["sy"] = round4(o->localScale().y);
    j["rot"] = round4(o->localRotationZ());
    if (auto* s = o->GetComponent<eng::SpriteRenderer>()) {
      j["color"] = {round4(s->color.r), round4(s->color.g), round4(s->color.b), round4(s->color.a)};
      j["order"] = s->order;
      j["flipX"] = s->flipX;
    }
    if (auto* t = o->GetComponent<eng::TextLabel>()) j["text"] = t->text;
    if (auto* b = o->GetComponent<eng::Button>()) j["interactable"] = b->interactable;
    if (auto* sl = o->GetComponent<eng::Slider>())
      j["value"] = round4(sl->value());
    else if (auto* f = o->GetComponent<eng::FillImage>())
      j["value"] = round4(f->fillAmount());
    if (auto* c = o->GetComponent<eng::Collider>()) {
      j["collider"] = c->enabled();
      if (c->isTrigger) j["trigger"] = true;  // a contact zone, never a finger's target
    }
    if (o->GetComponent<eng::PointerBlocker>()) j["blocks"] = true;  // takes the taps under it
    // The size a finger has to hit: the button's area, else the collider's, in world units.
    eng::Vec2 area{0, 0};
    if (auto* b = o->GetComponent<eng::Button>()) {
      area = b->size;
      if (area.x <= 0 || area.y <= 0)
        if (auto* s = o->GetComponent<eng::SpriteRenderer>()) area = s->size;
    } else if (auto* c = o->GetComponent<eng::Collider>()) {
      area = c->size;
    }
    if (area.x > 0 && area.y > 0) {
      const eng::Vec3 k = o->lossyScale();
      j["w"] = round4(area.x * std::abs(k.x));
      j["h"] = round4(area.y * std::abs(k.y));
    }
    if (auto d = drawn.find(o); d != drawn.end()) j["drawn"] = std::move(d->second);
    objects.push_back(std::move(j));
  }
  out_ << json{{"objects", objects}}.dump(-1, ' ', false, json::error_handler_t::replace)
       << std::endl;
}

bool ScriptRunner::runLine(const std::string& raw) {
  if (raw.size() > kMaxLine) {
    tooLongLine();
    return true;
  }
  auto words = split(raw);
  if (words.empty() || words[0][0] == '#') return true;
  const std::string& cmd = words[0];
  const size_t args = words.size() - 1;
  auto& e = driver_.engine();
  auto needObject = [&](const std::string& n) {
    if (driver_.find(n)) return true;
    error("no active object named '" + n + "'");
    return false;
  };
  auto point = [&](eng::Vec3& w) {
    double x, y;
    if (!parseNumber(words[1], x) || !parseNumber(words[2], y)) {
      error("malformed number in '" + raw + "'");
      return false;
    }
    w = {static_cast<float>(x), static_cast<float>(y), 0};
    return true;
  };

  // A known command with the wrong number of words is told so, with how it is written.
  struct Usage {
    const char* cmd;
    size_t least, most;
    const char* how;
  };
  static constexpr Usage kUsage[] = {
      {"frames", 1, 1, "frames N"},
      {"wait", 1, 1, "wait SECONDS"},
      {"scene", 1, 1, "scene NAME"},
      {"tap", 1, 1, "tap NAME"},
      {"press", 1, 2, "press NAME|X Y"},
      {"move", 1, 2, "move NAME|X Y"},
      {"release", 0, 0, "release"},
      {"back", 0, 0, "back"},
      {"key", 1, 1, "key tab|shift-tab|left|right|up|down|enter|space|escape"},
      {"focus", 0, 0, "focus"},
      {"scan", 1, 1, "scan SECONDS"},
      {"dump", 0, 1, "dump [NAME]"},
      {"status", 0, 0, "status"},
      {"prefs", 0, 0, "prefs"},
      {"log", 0, 0, "log"},
      {"sounds", 0, 0, "sounds"},
      {"quit", 0, 0, "quit"},
      {"amount", 3, 3, "amount CODE LANG MINOR_UNITS"}};
  for (const Usage& u : kUsage)
    if (cmd == u.cmd && (args < u.least || args > u.most)) {
      error("wrong number of arguments to '" + cmd + "': it is written '" + u.how + "'");
      return !e.quitRequested();
    }

  if (cmd == "frames" && args == 1) {
    long n;
    if (!parseInt(words[1], n) || n < 0 || n > kMaxFrames)
      error("malformed frame count '" + words[1] + "'");
    else if (n > 0)  // no frames means none, not the zero-length step that starts a scene
      driver_.frames(static_cast<int>(n));
  } else if (cmd == "wait" && args == 1) {
    double s;
    if (!parseNumber(words[1], s) || s < 0 || s > kMaxWait)
      error("malformed seconds '" + words[1] + "'");
    else
      driver_.wait(s);
  } else if (cmd == "scene" && args == 1) {
    if (e.sceneIndex(words[1]) < 0)
      error("no scene named '" + words[1] + "'");
    else
      driver_.loadScene(words[1]);
  } else if (cmd == "tap" && args == 1) {
    if (needObject(words[1])) driver_.tap(words[1]);
  } else if ((cmd == "press" || cmd == "move") && (args == 1 || args == 2)) {
    if (args == 1) {
      if (needObject(words[1]))
        cmd == "press" ? (void)driver_.press(words[1]) : (void)driver_.move(words[1]);
    } else {
      eng::Vec3 w;
      if (point(w)) cmd == "press" ? driver_.press(w) : driver_.move(w);
    }
  } else if (cmd == "release" && args == 0) {
    driver_.release();
  } else if (cmd == "back" && args == 0) {
    driver_.back();
  } else if (cmd == "key" && args == 1) {
    eng::Key k;
    if (!eng::keyFromName(words[1], k))
      error("no key named '" + words[1] + "'");
    else
      driver_.key(k);
  } else if (cmd == "scan" && args == 1) {
    double s;
    if (!parseNumber(words[1], s) || s < 0 || s > kMaxWait)
      error("malformed seconds '" + words[1] + "'");
    else
      e.focus().scanning.every = s;
  } else if (cmd == "setting" && args == 2) {
    double v;
    const std::string& value = words[2];
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      e.settings().SetString(words[1], value.substr(1, value.size() - 2));
    else if (!parseNumber(value, v) || v != std::floor(v) || std::fabs(v) > 1e9)
      error("malformed whole number '" + value + "'");
    else
      e.settings().SetInt(words[1], static_cast<int>(v));
  } else if (cmd == "focus" && args == 0) {
    // What the keys reach, in their order, and which of them has the focus.
    const auto& f = e.focus();
    json list = json::array(), names = json::array();
    for (auto* o : f.reachable()) {
      list.push_back(o->name());
      names.push_back(f.nameOf(*o).text);
    }
    json j{{"focus", f.focused() ? json(f.focused()->name()) : json(nullptr)},
           {"reachable", list},
           {"names", names}};
    if (f.carried()) j["carried"] = f.carried()->name();
    out_ << j.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
  } else if (cmd == "locate" && (args == 1 || args == 2)) {
    eng::Vec3 at;
    if (args == 1 ? needObject(words[1]) : point(at)) {
      if (args == 1) at = driver_.find(words[1])->position();
      eng::Vec2 s = driver_.toScreen(at);
      eng::Vec2 w = toWindow ? toWindow(s) : eng::Vec2{s.x, e.camera().screenHeight() - s.y};
      auto round2 = [](float v) { return std::round(v * 100.0) / 100.0; };
      json j{{"x", round2(w.x)}, {"y", round2(w.y)}};
      if (args == 1) j["name"] = words[1];
      out_ << j.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
    }
  } else if (cmd == "dump" && args <= 1) {
    dump(args == 1 ? &words[1] : nullptr);
  } else if (cmd == "status" && args == 0) {
    out_ << json{{"scene", e.sceneName()}, {"frame", e.frameCount()}, {"time", round4(e.time())}}
                .dump()
         << std::endl;
  } else if (cmd == "prefs" && args == 0) {
    json p = json::object();
    for (auto& [k, v] : e.settings().values()) {
      if (auto* s = std::get_if<std::string>(&v))
        p[k] = *s;
      else
        p[k] = std::get<int>(v);
    }
    out_ << json{{"prefs", p}}.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
  } else if (cmd == "log" && args == 0) {
    out_ << json{{"log", driver_.takeLog()}}.dump(-1, ' ', false, json::error_handler_t::replace)
         << std::endl;
  } else if (cmd == "sounds" && args == 0) {
    json s = json::array();
    for (auto& ev : driver_.takeSounds()) {
      if (ev.voice.empty())
        s.push_back({{ev.start ? "start" : "stop", ev.clip}});
      else if (ev.by.empty())
        s.push_back({{ev.start ? "voice" : "voiceStop", ev.voice}});
      else
        s.push_back({{ev.start ? "voice" : "voiceStop", ev.voice}, {"by", ev.by}});
    }
    out_ << json{{"sounds", s}}.dump() << std::endl;
  } else if (cmd == "links" && args == 0) {
    // The links the game opened since the last `links` (each only after the grown-ups' gate).
    out_ << json{{"links", e.takeLinksReport()}}.dump(-1, ' ', false,
                                                      json::error_handler_t::replace)
         << std::endl;
  } else if (cmd == "amount" && args == 3) {
    // An amount written as the game writes it, in any currency and language: the same
    // answer from every front end's number library.
    long minor;
    const auto* currency = e.money().find(words[1]);
    if (!currency)
      error("no currency '" + words[1] + "'");
    else if (!e.catalog().known(words[2]))
      error("no language '" + words[2] + "'");
    else if (!parseInt(words[3], minor))
      error("malformed amount '" + words[3] + "'");
    else
      out_ << json{{"amount", e.money().text(*currency, words[2], minor)}}.dump() << std::endl;
  } else if (cmd == "quit" && args == 0) {
    return false;
  } else {
    error("unknown command '" + raw + "'");
  }
  return !e.quitRequested();
}

}  // namespace mm
