#include "frontends/web/web_mirror.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/game_object.h"
#include "engine/sprite.h"
#include "frontends/web/web_bridge.h"

namespace mmweb {

namespace {
void quoted(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

void number(std::string& out, float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", std::isfinite(v) ? v : 0.0f);
  out += buf;
}
}  // namespace

void WebMirror::update(eng::Engine& engine, const std::function<eng::Vec2(eng::Vec2)>& toPage) {
  eng::FocusRoute& route = engine.focus();
  const eng::Camera& cam = engine.camera();
  std::string out = "{\"lang\":";
  quoted(out, engine.catalog().language());
  out += ",\"say\":";
  quoted(out, route.instruction ? route.instruction() : std::string{});
  out += ",\"focus\":";
  out += route.ringShown() ? std::to_string(route.focused()->serial()) : "0";
  out += ",\"items\":[";
  bool first = true;
  for (const eng::Readable& r : route.readable()) {
    eng::GameObject* o = r.object;
    eng::Vec2 c, half;
    if (r.words) {
      // The words' own line: as wide as the room they wrap in, one line high.
      const auto* t = o->GetComponent<eng::TextLabel>();
      const eng::Vec2 at = o->worldMatrix().apply({0, 0});
      const float wide = t->box.x > 0 ? t->box.x : t->maxWidth > 0 ? t->maxWidth : t->fontSize * 4;
      c = at;
      half = {wide / 2, t->fontSize / 2};
    } else if (!eng::FocusRoute::areaOf(*o, c, half)) {
      continue;
    }
    const eng::Vec2 a = toPage(cam.WorldToScreen({c.x - half.x, c.y + half.y, 0}));
    const eng::Vec2 b = toPage(cam.WorldToScreen({c.x + half.x, c.y - half.y, 0}));
    out += first ? "{\"id\":" : ",{\"id\":";
    first = false;
    out += std::to_string(o->serial());
    if (r.words) out += ",\"words\":1";
    out += ",\"name\":";
    quoted(out, r.words ? o->GetComponent<eng::TextLabel>()->text : route.nameOf(*o).text);
    out += ",\"x\":";
    number(out, std::min(a.x, b.x));
    out += ",\"y\":";
    number(out, std::min(a.y, b.y));
    out += ",\"w\":";
    number(out, std::fabs(b.x - a.x));
    out += ",\"h\":";
    number(out, std::fabs(b.y - a.y));
    out += '}';
  }
  out += "]}";
  if (out == last_) return;
  last_ = std::move(out);
  mm_mirror(last_.c_str());
}

eng::GameObject* WebMirror::find(eng::Engine& engine, unsigned long long serial) {
  for (eng::GameObject* o : engine.focus().reachable())
    if (o->serial() == serial) return o;
  return nullptr;
}

}  // namespace mmweb
