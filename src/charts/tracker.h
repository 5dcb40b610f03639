// The tracker: animates every selected storm, fix by fix, on the current map.
#pragma once

#include "startup/context.h"

namespace vk {

// Runs the animation and the finished picture until the user leaves. The caller has suspended
// the window layer; it returns to the text screen afterwards. Returns the background picture's
// result code: 0, or the code of a picture that could not be drawn (the chart was abandoned).
int runTracker(Context& ctx);

// The finished picture of the selection on the current map, drawn at once as the tracker ends
// when the rest is asked for at the first fix: no tones, no waits, no keys read. Returns as
// runTracker does.
int drawTrackerPicture(Context& ctx);

}  // namespace vk
