#include "subcommands.h"

namespace vk::query {

std::span<const Subcommand> subcommands() {
    static constexpr Subcommand kTable[] = {
        {"near", "storms that passed within a radius of a place or position, with their closest approach", runNear},
    };
    return kTable;
}

}  // namespace vk::query
