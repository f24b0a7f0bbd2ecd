#pragma once
// Where the window's frames are drawn and how they reach the screen.
//
// Where the system gives the window a framebuffer of its own (X11's shared-memory image), the
// renderer lives on a hidden window and draws only into the kept frame; the rectangle that
// changed is read back into the window's framebuffer and only that rectangle is shown. A hint
// pulsing on a still screen then costs its own square, where presenting the renderer's window
// would copy and show the whole frame (on a software rasteriser, most of a frame's cost).
// Where that renderer is OpenGL carried out by a software rasteriser (no graphics driver: a
// virtual machine, a bare school computer), a second renderer, SDL's own on the CPU, is made
// for frames that change only a small part: every OpenGL frame there, however small, wakes
// the rasteriser's threads and waits on the read-back, which costs more than blitting a hint's
// few pixels. Frames with much in motion stay on OpenGL, whose threads share the work.
// Elsewhere (no framebuffer, no offscreen frames) the renderer draws on the window itself and
// presents it whole, as before.
#include <SDL.h>

namespace mmsdl {

class Painter;

class WindowOutput {
 public:
  explicit WindowOutput(SDL_Window* window) : window_(window) {}
  ~WindowOutput();
  WindowOutput(const WindowOutput&) = delete;
  WindowOutput& operator=(const WindowOutput&) = delete;
  // Makes the renderer; false (with the reason on stderr) when there is none.
  bool open();
  SDL_Renderer* renderer() const { return renderer_; }
  // The renderer on the CPU for small changes, or null when there is none.
  SDL_Renderer* smallRenderer() const { return small_; }
  // Whether only the changed rectangles reach the window.
  bool partial() const { return helper_ != nullptr; }
  // The pixels the frame is drawn at.
  void size(int& w, int& h) const;
  // Shows what the painter drew last (with either renderer); `whole` when the window lost its
  // picture (exposed, resized, shown again).
  void present(const Painter& painter, bool whole);

 private:
  bool openPartial();
  // Adds the renderer on the CPU when OpenGL here is a software rasteriser.
  void addSmallRenderer();
  SDL_Window* window_;
  SDL_Window* helper_ = nullptr;  // hidden: owns the renderer when frames go to the framebuffer
  SDL_Renderer* renderer_ = nullptr;
  SDL_Renderer* small_ = nullptr;
  SDL_Surface* smallSurface_ = nullptr;  // the CPU renderer's own, never drawn on
  SDL_Surface* shown_ = nullptr;         // the framebuffer the last frame went to
};

}  // namespace mmsdl
