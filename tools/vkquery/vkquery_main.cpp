// vkquery: the storm atlas of a basin on the command line, one subcommand per question.
#include <iostream>
#include <string>
#include <vector>

#include "query_options.h"
#include "subcommands.h"

namespace {

using namespace vk::query;

void printHelp(std::ostream& out) {
    out << "usage: vkquery SUBCOMMAND [arguments] [options]\n"
           "\n"
           "Answers questions about the storm atlas (STORMS.gpkg) of a basin directory.\n"
           "\n"
           "Subcommands:\n";
    for (const Subcommand& s : subcommands()) {
        std::string name(s.name);
        // Pads to 12 columns so the summaries line up: "near" gains eight spaces, "climatology"
        // one. The max keeps a longer name whole, where a plain resize to 12 would cut it.
        name.resize(std::max<std::size_t>(name.size(), 12), ' ');
        out << "  " << name << "  " << s.summary << "\n";
    }
    out << "\n" << optionsHelp({}) << "\n"
        << "vkquery SUBCOMMAND --help explains a subcommand and its options.\n"
           "Exit status: 0 with results, 1 with none, 2 for a usage or data error (the reason on\n"
           "standard error).\n";
}

// The result points into the static table, so it stays valid after the return; the loop must bind
// by reference, or it would be the address of a dead copy. An unknown name gives nullptr.
const Subcommand* findSubcommand(const std::string& name) {
    for (const Subcommand& s : subcommands()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << "vkquery: give a subcommand; vkquery --help lists them\n";
        return kExitError;
    }
    // Tested before the lookup, so a subcommand named "help" could not be reached.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(std::cout);
        return kExitFound;
    }
    const Subcommand* subcommand = findSubcommand(args[0]);
    if (!subcommand) {
        std::cerr << "vkquery: unknown subcommand \"" << args[0] << "\"; vkquery --help lists them\n";
        return kExitError;
    }
    const std::string prefix = "vkquery " + args[0] + ": ";
    // Handlers are tried in order, so the general std::exception one must stay last. Only a usage
    // error adds the hint about --help, and all three fall through to kExitError.
    try {
        return subcommand->run(std::span(args).subspan(1));
    } catch (const UsageError& e) {
        std::cerr << prefix << e.what() << "\n(vkquery " << args[0] << " --help explains the arguments)\n";
    } catch (const DataError& e) {
        std::cerr << prefix << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << prefix << e.what() << "\n";
    }
    return kExitError;
}
