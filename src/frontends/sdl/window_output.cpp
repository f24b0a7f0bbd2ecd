#include "frontends/sdl/window_output.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frontends/sdl/painter.h"

namespace mmsdl {

namespace {

// Under the size from which the window maps a block of memory apart (sdl_app.cpp: 128 KB).
constexpr int kBandBytes = 96 * 1024;

// Whether a renderer draws through OpenGL that a software rasteriser carries out (Mesa's
// llvmpipe, softpipe or swrast, SwiftShader, Windows' own GL 1.1): they name themselves so.
bool onSoftwareGl(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  // The renderer's context is the current one once it is made.
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
  if (!name) return false;
  for (const char* soft :
       {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "GDI Generic"})
    if (std::strstr(name, soft)) return true;
  return false;
}

}  // namespace

WindowOutput::~WindowOutput() {
  if (small_) SDL_DestroyRenderer(small_);
  if (smallSurface_) SDL_FreeSurface(smallSurface_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (helper_) SDL_DestroyWindow(helper_);
}

void WindowOutput::addSmallRenderer() {
  // The benchmarks' reference for what the CPU's small frames save: OpenGL for every frame.
  const char* only = SDL_getenv("MM_RENDERER");
  if (only && std::strcmp(only, "gl") == 0) return;
  if (!onSoftwareGl(renderer_)) return;
  // It draws only into kept frames of its own; this surface is merely where it starts.
  smallSurface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (smallSurface_) small_ = SDL_CreateSoftwareRenderer(smallSurface_);
}

bool WindowOutput::openPartial() {
  // The benchmarks' reference for what showing only the changed part saves.
  const char* whole = SDL_getenv("MM_PRESENT_WHOLE");
  if (whole && *whole == '1') return false;
  helper_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  if (helper_) {
    renderer_ = SDL_CreateRenderer(helper_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(helper_, -1, SDL_RENDERER_SOFTWARE);
  }
  // SDL would otherwise fake the framebuffer with a renderer on the window, which copies and
  // presents it whole again. Asked for only once the renderer is sure: a window with a
  // framebuffer takes no renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (renderer_ && SDL_RenderTargetSupported(renderer_) && SDL_GetWindowSurface(window_)) {
    addSmallRenderer();
    return true;
  }
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (helper_) SDL_DestroyWindow(helper_);
  renderer_ = nullptr;
  helper_ = nullptr;
  return false;
}

bool WindowOutput::open() {
  if (openPartial()) return true;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    std::fprintf(stderr, "money-machines: no renderer: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

void WindowOutput::size(int& w, int& h) const {
  if (!helper_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return;
  }
  // The framebuffer follows the window's size; asking makes a new one after a resize.
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  w = s ? s->w : 0;
  h = s ? s->h : 0;
}

void WindowOutput::present(const Painter& painter, bool whole) {
  if (!helper_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  SDL_Texture* frame = painter.frame();
  if (!s || !frame) return;
  int fw = 0, fh = 0;
  SDL_QueryTexture(frame, nullptr, nullptr, &fw, &fh);
  SDL_Rect all{0, 0, std::min(fw, s->w), std::min(fh, s->h)};
  SDL_Rect area = painter.lastArea();
  // A new framebuffer (the window was resized) holds nothing yet.
  if (whole || s != shown_) area = all;
  shown_ = s;
  if (!SDL_IntersectRect(&area, &all, &area)) return;
  SDL_Renderer* by = painter.renderer();
  SDL_SetRenderTarget(by, frame);
  // In bands of rows: SDL reads each into a buffer of its own, which for a whole frame would be
  // pages fresh from the system every frame (large blocks are mapped apart, see sdl_app.cpp).
  const int rows = std::max(1, kBandBytes / std::max(1, area.w * 4));
  int read = 0;
  for (int y = area.y; y < area.y + area.h && read == 0; y += rows) {
    SDL_Rect band{area.x, y, area.w, std::min(rows, area.y + area.h - y)};
    auto* at = static_cast<Uint8*>(s->pixels) + y * s->pitch + area.x * s->format->BytesPerPixel;
    read = SDL_RenderReadPixels(by, &band, s->format->format, at, s->pitch);
  }
  SDL_SetRenderTarget(by, nullptr);
  if (read != 0) return;
  SDL_UpdateWindowSurfaceRects(window_, &area, 1);
}

}  // namespace mmsdl
