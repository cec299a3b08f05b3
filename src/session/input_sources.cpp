/*
 * Combines many sources into one key state: each source keeps its own bitset of held codes, and
 * the shared KeyEdges hears every press but only the releases that leave no source holding the
 * code. For example, if both the keyboard and pad 0 hold up, releasing the key on the keyboard
 * sends no release.
 */
#include "session/input_sources.h"

void InputSources::Press(int source, int code) {
    // operator[] creates a source's bitset on its first press.
    if (InKeyTable(code)) held_[source].set(static_cast<std::size_t>(code));
    edges_.Press(code);
}

void InputSources::Release(int source, int code) {
    if (!InKeyTable(code)) return;
    const auto found = held_.find(source);
    if (found != held_.end()) found->second.reset(static_cast<std::size_t>(code));
    // A release from a source with no entry still reaches edges_ if no other source holds the
    // code.
    if (!AnyHolds(code)) edges_.Release(code);
}

void InputSources::Forget(int source) {
    const auto found = held_.find(source);
    if (found == held_.end()) return;
    // The set is copied before the erase, so AnyHolds no longer counts this source when each of
    // its codes is checked.
    const std::bitset<kKeyCodes> was = found->second;
    held_.erase(found);
    for (int code = 0; code < kKeyCodes; ++code) {
        if (was.test(static_cast<std::size_t>(code)) && !AnyHolds(code)) edges_.Release(code);
    }
}

bool InputSources::Holds(int source, int code) const {
    const auto found = held_.find(source);
    return InKeyTable(code) && found != held_.end() &&
           found->second.test(static_cast<std::size_t>(code));
}

// `code` must already be inside the key table, because the bitset's test throws on an out-of-range
// index.
bool InputSources::AnyHolds(int code) const {
    for (const auto& [source, keys] : held_) {
        if (keys.test(static_cast<std::size_t>(code))) return true;
    }
    return false;
}
