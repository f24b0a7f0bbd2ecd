// Plays the real game window as a child would, with real pointer events, and photographs it:
// for checking the desktop front end by hand under a virtual display (Xvfb).
//
// Build (needs Xlib and SDL2_image; XTest's two calls are declared here):
//   g++ -std=c++20 -O2 tools/xplay.cpp -o /tmp/xplay $(pkg-config --cflags --libs sdl2 SDL2_image)
//   -lX11 /usr/lib/x86_64-linux-gnu/libXtst.so.6
// Use, with the game's window open on $DISPLAY (commands on stdin, one a line; X Y are world
// units of the game's 2:3 view, the window being fitted to it):
//   wait S | move X Y | down | up | tap X Y | drag X1 Y1 X2 Y2 | circle X Y R TURNS | shot FILE
//   key NAME (tab, shift-tab, left, right, up, down, enter, space, escape: pressed and let go)
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

extern "C" {
int XTestFakeMotionEvent(Display*, int, int, int, unsigned long);
int XTestFakeButtonEvent(Display*, unsigned int, int, unsigned long);
int XTestFakeKeyEvent(Display*, unsigned int, int, unsigned long);
}

namespace {
Display* dpy = nullptr;
Window game = 0;
int winX = 0, winY = 0, winW = 0, winH = 0;

void findWindow() {
  Window root = DefaultRootWindow(dpy), parent, *kids = nullptr;
  unsigned n = 0;
  XQueryTree(dpy, root, &root, &parent, &kids, &n);
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    XGetWindowAttributes(dpy, kids[i], &a);
    if (a.map_state == IsViewable && a.width > 100) {
      game = kids[i], winX = a.x, winY = a.y, winW = a.width, winH = a.height;
    }
  }
  if (kids) XFree(kids);
}

// World units of the 2:3 view to screen pixels (the view is fitted and centred in the window).
void toScreen(double x, double y, int& px, int& py) {
  const double ppu = std::min(winW / (10.0 * 2 / 3), winH / 10.0);
  const double left = (winW - ppu * 10.0 * 2 / 3) / 2, top = (winH - ppu * 10.0) / 2;
  px = winX + static_cast<int>(left + (x + 10.0 / 3) * ppu);
  py = winY + static_cast<int>(top + (5 - y) * ppu);
}

void pause(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }
void moveTo(double x, double y) {
  int px, py;
  toScreen(x, y, px, py);
  XTestFakeMotionEvent(dpy, -1, px, py, 0);
  XFlush(dpy);
  pause(1.0 / 60);
}
void button(bool down) {
  XTestFakeButtonEvent(dpy, 1, down, 0);
  XFlush(dpy);
  pause(1.0 / 30);
}

void tapKey(unsigned int code, bool down) {
  XTestFakeKeyEvent(dpy, code, down, 0);
  XFlush(dpy);
  pause(1.0 / 30);
}

bool key(const std::string& name) {
  static const std::pair<const char*, KeySym> kKeys[] = {
      {"tab", XK_Tab},      {"shift-tab", XK_Tab}, {"left", XK_Left},
      {"right", XK_Right},  {"up", XK_Up},         {"down", XK_Down},
      {"enter", XK_Return}, {"space", XK_space},   {"escape", XK_Escape}};
  for (auto& [n, sym] : kKeys) {
    if (name != n) continue;
    const unsigned shift = XKeysymToKeycode(dpy, XK_Shift_L), code = XKeysymToKeycode(dpy, sym);
    const bool shifted = name == "shift-tab";
    if (shifted) tapKey(shift, true);
    tapKey(code, true);
    tapKey(code, false);
    if (shifted) tapKey(shift, false);
    return true;
  }
  return false;
}

void shot(const std::string& file) {
  XImage* img = XGetImage(dpy, game, 0, 0, winW, winH, AllPlanes, ZPixmap);
  if (!img) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, winW, winH, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < winH; ++y)
    for (int x = 0; x < winW; ++x)
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = 0xFF000000 | XGetPixel(img, x, y);
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  XDestroyImage(img);
}
}  // namespace

int main() {
  dpy = XOpenDisplay(nullptr);
  if (!dpy) return std::fprintf(stderr, "xplay: no display\n"), 1;
  findWindow();
  if (!game) return std::fprintf(stderr, "xplay: no game window\n"), 1;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    double a, b, c, d;
    if (cmd == "wait" && in >> a)
      pause(a);
    else if (cmd == "move" && in >> a >> b)
      moveTo(a, b);
    else if (cmd == "down")
      button(true);
    else if (cmd == "up")
      button(false);
    else if (cmd == "tap" && in >> a >> b)
      moveTo(a, b), button(true), button(false);
    else if (cmd == "drag" && in >> a >> b >> c >> d) {
      moveTo(a, b), button(true);
      for (int i = 1; i <= 30; ++i) moveTo(a + (c - a) * i / 30, b + (d - b) * i / 30);
      button(false);
    } else if (cmd == "circle" && in >> a >> b >> c >> d) {  // counter-clockwise if TURNS > 0
      moveTo(a + c, b), button(true);
      const int steps = static_cast<int>(std::abs(d) * 48);
      for (int i = 1; i <= steps; ++i) {
        const double t = (d > 0 ? 1 : -1) * 2 * M_PI * i / 48;
        moveTo(a + c * std::cos(t), b + c * std::sin(t));
      }
      button(false);
    } else if (cmd == "key" && in >> cmd) {
      if (!key(cmd)) std::fprintf(stderr, "xplay: no key named %s\n", cmd.c_str());
    } else if (cmd == "shot" && in >> cmd) {
      shot(cmd);
    }
  }
  XCloseDisplay(dpy);
  return 0;
}
