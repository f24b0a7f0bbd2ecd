#include "frontends/sdl/atlas.h"

#include <algorithm>

namespace mmsdl {

Atlas::~Atlas() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

bool Atlas::fit(Page& p, int w, int h, SDL_Rect& at) {
  if (p.x + w > kPage) {  // the row is full: a new one under it
    p.y += p.row;
    p.x = 0;
    p.row = 0;
  }
  if (p.y + h > kPage) return false;
  at = {p.x, p.y, w, h};
  p.x += w;
  p.row = std::max(p.row, h);
  return true;
}

Atlas::Place Atlas::add(SDL_Surface* s, bool exact) {
  if (!s || s->w > kLargest || s->h > kLargest) return {};
  const int w = s->w + 2, h = s->h + 2;
  SDL_Rect at{};
  int page = -1;
  for (size_t i = 0; i < pages_.size() && page < 0; ++i)
    if (pages_[i].exact == exact && fit(pages_[i], w, h, at)) page = static_cast<int>(i);
  if (page < 0) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, kPage, kPage);
    if (!t) return {};
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    pages_.push_back({t, exact});
    page = static_cast<int>(pages_.size()) - 1;
    fit(pages_.back(), w, h, at);
  }
  SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!padded) return {};
  SDL_FillRect(padded, nullptr, 0);
  SDL_BlendMode mode;
  SDL_GetSurfaceBlendMode(s, &mode);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_Rect inside{1, 1, s->w, s->h};
  SDL_BlitSurface(s, nullptr, padded, &inside);
  SDL_SetSurfaceBlendMode(s, mode);
  Page& p = pages_[static_cast<size_t>(page)];
  int updated = SDL_UpdateTexture(p.texture, &at, padded->pixels, padded->pitch);
  SDL_FreeSurface(padded);
  if (updated != 0) return {};
  ++p.live;
  return {p.texture, {at.x + 1, at.y + 1, s->w, s->h}, page};
}

void Atlas::release(int page) {
  if (page < 0 || page >= pages()) return;
  Page& p = pages_[static_cast<size_t>(page)];
  if (--p.live > 0) return;
  p.live = 0;
  p.x = p.y = p.row = 0;
}

}  // namespace mmsdl
