// Runs a program found through PATH with an argument vector (never a shell), feeding it bytes
// on standard input.
#pragma once

#include <string>
#include <vector>

namespace vk::platform {

struct ProcessResult {
    bool started = false;   // false: the program could not be run at all (startError says why)
    int startError = 0;     // errno of the failed start
    int exitStatus = -1;    // the exit status, or -1 when it ended by a signal
};

// Starts argv[0] with `argv`, writes `input` to its standard input, closes it and waits.
// Its standard output is discarded; standard error stays ours, so its messages reach the user.
ProcessResult runWithInput(const std::vector<std::string>& argv, const std::string& input);

}  // namespace vk::platform
