// What VORTIKAL and its launcher agree on for the hand-back, kept free of other dependencies
// so the launcher can share it.
#pragma once

namespace vk {

inline constexpr const char* kParentProgram = "galeward";

// Set in the environment of the "galeward" started by the hand-over, so that the launcher can
// tell a return from VORTIKAL from a fresh start and does not launch VORTIKAL again.
inline constexpr const char* kHandBackVariable = "VORTIKAL_HANDED_BACK";

}  // namespace vk
