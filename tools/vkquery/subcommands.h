// The subcommands of vkquery. Each lives in its own file and is listed once in subcommands.cpp;
// a subcommand reads its arguments with parseCommand (query_options.h), which also handles the
// common options, prints its own help for --help, and returns an exit status.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vk::query {

struct Subcommand {
    std::string_view name;
    std::string_view summary;  // one line for `vkquery --help`
    // The arguments after the subcommand's name. Throws UsageError or DataError, which the main
    // program reports (exit status 2); otherwise returns the exit status.
    int (*run)(std::span<const std::string> args);
};

std::span<const Subcommand> subcommands();

int runChart(std::span<const std::string> args);
int runClimatology(std::span<const std::string> args);
int runLandfalls(std::span<const std::string> args);
int runNear(std::span<const std::string> args);
int runSeason(std::span<const std::string> args);
int runSeasons(std::span<const std::string> args);
int runStorms(std::span<const std::string> args);

}  // namespace vk::query
