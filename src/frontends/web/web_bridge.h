#pragma once
// The page's script functions that the web front end calls (src/frontends/web/mm_web.js).
#include <cstdint>

extern "C" {
// 1: the drawing is set up; 0: not yet (the game is woken when it can be); -1: no WebGL.
// `wait`: nothing else to do, so wait for the browser's graphics now.
int mm_gl_open(int wait);
// Out: css width, height; pixel width, height; page left, top.
void mm_fit_canvas(float* out);
// 1: ready (out: page, u0, v0, u1, v1, w, h, line height), 0: still loading, -1: cannot be drawn.
int mm_picture(const char* file, int w, int h, int disabled, float* out);
void mm_picture_prefetch(const char* file);
int mm_text(const char* text, int lineHeight, int bold, float wrapPixels, int align, float* out);
int mm_atlas_reset();
// `area`: x, y, w, h in canvas pixels from the top left, the only part drawn (w 0: all of it).
void mm_draw(const void* vertices, int count, const int32_t* batches, int batchCount, int w, int h,
             const int32_t* area);
void mm_audio_start(int id, const char* clip, int loop, float volume);
void mm_audio_stop(int id);
void mm_audio_volume(int id, float volume);
void mm_audio_forget(int id);
int mm_audio_sounding(int id);
void mm_audio_pause(int paused);
// 1 once a gesture has opened the page's sound (a hidden page's pause does not close it again).
int mm_audio_unlocked();
// The device's own voice: 1 where one for the language tag runs on the device; speaking;
// the last utterance's state (0 idle, 1 speaking, 2 done, 3 failed).
int mm_speech_has(const char* tag);
void mm_speech_speak(const char* text, const char* tag, float rate);
void mm_speech_cancel();
int mm_speech_state();
void mm_open_url(const char* url);
void mm_locales(char* out, int size);
// 1 when the browser asks for less motion (prefers-reduced-motion: reduce).
int mm_reduced_motion();
void mm_game_over();
void mm_sync_saves();
// Why the page cannot keep the progress (empty when it can).
void mm_saves_problem(char* out, int size);
// Merges the records of changes that killed tabs left behind into the settings.
void mm_saves_recover_left();
void mm_frame_drawn(int complete);
void mm_no_webgl();
void mm_game_ready();
// The page's copy of the screen for a screen reader (src/frontends/web/mm_access.js).
void mm_mirror(const char* json);
}
