#pragma once
// SIGTERM and SIGINT in the window: the frame loop ends at its next frame and the program
// closes as it does when the window is closed. Should a long step keep the loop from getting
// there (a picture that takes long to draw), the program ends a moment later all the same:
// every setting reached the disk when it was set, so ending then loses nothing.
namespace mmsdl {

// `wake`, called on a thread of its own once a signal came, rouses a loop that sleeps until
// the next event.
void catchStopSignals(void (*wake)() = nullptr);
// True once a stop signal came.
bool stopRequested();
// Called once the loop has seen the request, so the rest of the shutdown is not hurried.
void stopSeen();

}  // namespace mmsdl
