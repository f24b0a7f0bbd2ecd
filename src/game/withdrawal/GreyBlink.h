#pragma once
#include "engine/engine.h"

// Marks the next thing to drag: its sprite fades to grey over 1 s, again and again, each pass
// starting from the colour it had when the blink began. A blink left paused on the object by
// an earlier press is dropped first, so two blinks never fight over one sprite.
void startGreyBlink(eng::GameObject* obj);
