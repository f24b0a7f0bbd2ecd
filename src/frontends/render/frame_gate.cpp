#include "frontends/render/frame_gate.h"

#include <cstring>

namespace render {

namespace {

// FNV-1a a word at a time, finished by a final mix: fast enough to run on every frame, and a
// changed field changes the hash in practice.
class Hasher {
 public:
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (; n >= 8; n -= 8, b += 8) {
      uint64_t w;
      std::memcpy(&w, b, 8);
      word(w);
    }
    uint64_t tail = n;
    for (size_t i = 0; i < n; ++i) tail = tail << 8 | b[i];
    word(tail);
  }
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  void add(const std::string* s) {
    if (!s) return word(~0ull);
    word(s->size());
    bytes(s->data(), s->size());
  }
  uint64_t value() const {
    uint64_t h = h_;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 33);
  }

 private:
  void word(uint64_t w) { h_ = (h_ ^ w) * 0x100000001b3ull; }
  uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t pictureHash(const DrawList& list) {
  Hasher h;
  h.add(list.screenW), h.add(list.screenH), h.add(list.viewport), h.add(list.items.size());
  for (const DrawItem& it : list.items) {
    h.add(it.kind), h.add(it.xform), h.add(it.color), h.add(it.crop), h.add(it.fontSize),
        h.add(it.maxWidth), h.add(it.align);
    const unsigned char flags = it.flipX | it.disabled << 1 | it.bold << 2 | it.prewrapped << 3;
    h.add(flags);
    h.add(it.picture), h.add(it.text);
  }
  return h.value();
}

bool FrameGate::frameNeeded(const eng::Engine& engine, DrawList& scratch) {
  if (engine.moving() || !known_ || !settled_) return true;
  buildDrawList(engine, scratch);
  return pictureHash(scratch) != onScreen_;
}

bool FrameGate::toDraw(const DrawList& list) {
  built_ = pictureHash(list);
  return !known_ || !settled_ || built_ != onScreen_;
}

void FrameGate::shown() {
  settled_ = known_ && built_ == onScreen_;
  onScreen_ = built_;
  known_ = true;
}

}  // namespace render
