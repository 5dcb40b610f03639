// Handing control back to the parent product: every file closed, "galeward" started in place
// of this program.
#pragma once

#include <stdexcept>

#include "startup/context.h"
#include "startup/hand_back.h"

namespace vk {

// "galeward" could not be started; the message says why. The program unwinds and ends with a
// non-zero exit status.
class HandOverFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Does not return when the parent program starts; throws HandOverFailed when it cannot.
[[noreturn]] void handOverToParent(Context& ctx);

}  // namespace vk
