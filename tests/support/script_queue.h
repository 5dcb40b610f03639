// A user's keys, clicks and pauses queued on the script of a headless backend, which plays them
// as the program waits for input.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"

namespace vk::testing {

inline void queueKey(platform::HeadlessBackend& backend, const std::string& key) {
    platform::ScriptAction action;
    action.kind = platform::ScriptAction::Kind::Key;
    action.key = key;
    backend.push(action);
}

inline void queueKeys(platform::HeadlessBackend& backend, const std::vector<std::string>& keys) {
    for (const auto& key : keys) queueKey(backend, key);
}

// One key per character of `text`.
inline void queueText(platform::HeadlessBackend& backend, const std::string& text) {
    for (char c : text) queueKey(backend, std::string(1, c));
}

// Lets `ms` of virtual time pass.
inline void queueWait(platform::HeadlessBackend& backend, double ms) {
    platform::ScriptAction action;
    action.kind = platform::ScriptAction::Kind::Wait;
    action.ms = ms;
    backend.push(action);
}

// A press and release of the left button in the middle of screen cell (row, column); clicks 2
// is the second click of a double-click.
inline void queueClick(platform::HeadlessBackend& backend, int row, int column, int clicks = 1) {
    for (auto kind : {platform::ScriptAction::Kind::Press, platform::ScriptAction::Kind::Release}) {
        platform::ScriptAction action;
        action.kind = kind;
        action.x_px = column * 8 + 4;
        action.y_px = row * 16 + 8;
        action.clicks = clicks;
        backend.push(action);
    }
}

}  // namespace vk::testing
