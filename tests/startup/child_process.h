// Runs a function or a program in a child process, for behaviour that ends or replaces the
// process (the hand-over, the programs' own exit).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vk::testing {

struct ChildResult {
    int exitStatus = -1;  // 128 + signal when killed
    std::string output;   // standard output and standard error together
};

// Runs `body` in a forked child whose exit status is body's return value.
ChildResult runInChild(const std::function<int()>& body);

// Runs `program` with `args` in `directory`, with `environment` ("NAME=value") added.
ChildResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& directory, const std::vector<std::string>& environment = {});

}  // namespace vk::testing
