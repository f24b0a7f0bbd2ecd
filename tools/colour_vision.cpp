// Shows a screenshot as a child with red-green colour blindness sees it, to check that no
// state of the game is told by colour alone: each pixel through the Machado, Oliveira and
// Fernandes (2009) matrix for full protanopia or deuteranopia, in linear light.
//
// Build (needs SDL2_image):
//   g++ -std=c++20 -O2 tools/colour_vision.cpp -o /tmp/colour_vision \
//     $(pkg-config --cflags --libs sdl2 SDL2_image)
// Use: /tmp/colour_vision protanopia|deuteranopia IN.png OUT.png, or all IN.png OUT.png for
// the screenshot as seen, with deuteranopia and with protanopia side by side.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr float kProtanopia[9] = {0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                                  0.099216f, -0.003882f, -0.048116f, 1.051998f};
constexpr float kDeuteranopia[9] = {0.367322f, 0.860646f,  -0.227968f, 0.280085f, 0.672501f,
                                    0.047413f, -0.011820f, 0.042940f,  0.968881f};

float toLinear(Uint8 v) {
  const float c = v / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Uint8 toSrgb(float c) {
  c = c < 0 ? 0 : c > 1 ? 1 : c;
  const float v = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
  return static_cast<Uint8>(std::lround(v * 255));
}

void filter(SDL_Surface* img, const float* m) {
  for (int y = 0; y < img->h; ++y) {
    auto* row = static_cast<Uint8*>(img->pixels) + y * img->pitch;
    for (int x = 0; x < img->w; ++x) {
      Uint8* p = row + 4 * x;
      const float r = toLinear(p[0]), g = toLinear(p[1]), b = toLinear(p[2]);
      p[0] = toSrgb(m[0] * r + m[1] * g + m[2] * b);
      p[1] = toSrgb(m[3] * r + m[4] * g + m[5] * b);
      p[2] = toSrgb(m[6] * r + m[7] * g + m[8] * b);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool all = argc == 4 && std::strcmp(argv[1], "all") == 0;
  if (argc != 4 ||
      (!all && std::strcmp(argv[1], "protanopia") && std::strcmp(argv[1], "deuteranopia"))) {
    std::fprintf(stderr, "use: colour_vision protanopia|deuteranopia|all IN.png OUT.png\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[2]);
  if (!loaded) {
    std::fprintf(stderr, "%s: %s\n", argv[2], IMG_GetError());
    return 1;
  }
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  SDL_Surface* out = img;
  if (all) {
    // As seen, with deuteranopia, with protanopia: side by side.
    out = SDL_CreateRGBSurfaceWithFormat(0, img->w * 3, img->h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int i = 0; i < 3; ++i) {
      SDL_Surface* copy = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
      if (i > 0) filter(copy, i == 1 ? kDeuteranopia : kProtanopia);
      SDL_Rect to{img->w * i, 0, img->w, img->h};
      SDL_BlitSurface(copy, nullptr, out, &to);
      SDL_FreeSurface(copy);
    }
    SDL_FreeSurface(img);
  } else {
    filter(img, std::strcmp(argv[1], "protanopia") == 0 ? kProtanopia : kDeuteranopia);
  }
  const int rc = IMG_SavePNG(out, argv[3]);
  SDL_FreeSurface(out);
  if (rc != 0) std::fprintf(stderr, "%s: %s\n", argv[3], IMG_GetError());
  return rc == 0 ? 0 : 1;
}
