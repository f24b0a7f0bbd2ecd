#pragma once
// The sanitizer build's leak check at exit, in a window: the GL driver and the libraries it
// brought in are unloaded when the window closes, and LeakSanitizer would then report what
// their own globals still hold as leaks of no known library, which no suppression can name.
namespace mmsdl {

// Keeps every library loaded so far in memory until the process ends (sanitizer builds
// only; elsewhere it does nothing). Called before the window is taken down.
void keepLibrariesForLeakCheck();

}  // namespace mmsdl
