#include "startup/handover.h"

#include <cstdlib>

#include "platform/launcher.h"

namespace vk {

void handOverToParent(Context& ctx) {
    ctx.db.close();
    ::setenv(kHandBackVariable, "1", 1);
    std::string reason = platform::execProgram(kParentProgram);
    ::unsetenv(kHandBackVariable);
    throw HandOverFailed(std::string("cannot start ") + kParentProgram + ": " + reason);
}

}  // namespace vk
