#include "game/media/TestScript.h"

#include "platform/rate/rate_prompt.h"

namespace {
void resumeGame() { eng::Debug("Popup Closed -> Resume Game"); }
}  // namespace

void TestScript::Start() { rate::prompt().ShowIfDue(resumeGame); }

void TestScript::CountEvent() { rate::prompt().IncrementCustomEvents(); }

void TestScript::ForcePrompt() { rate::prompt().Show(resumeGame); }
