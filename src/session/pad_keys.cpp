/*
 * Maps a pad reading onto five game keys, then sends InputSources only the keys that changed since
 * the last Apply, under the pad's own source.
 */
#include "session/pad_keys.h"

PadKeySet KeysOf(const PadReading& reading) {
    PadKeySet keys;
    // The d-pad or the stick alone is enough; the boundary counts, so a stickY of -12000 holds up
    // and -11999 does not.
    keys.up = reading.up || reading.stickY <= -kStickDeadZone;
    keys.down = reading.down || reading.stickY >= kStickDeadZone;
    keys.left = reading.left || reading.stickX <= -kStickDeadZone;
    keys.right = reading.right || reading.stickX >= kStickDeadZone;
    keys.fire = reading.south || reading.east;
    return keys;
}

void PadKeys::Apply(const PadKeySet& held) {
    const struct {
        bool was, now;
        int code;
    } keys[] = {{held_.up, held.up, kVkUp},
                {held_.down, held.down, kVkDown},
                {held_.left, held.left, kVkLeft},
                {held_.right, held.right, kVkRight},
                {held_.fire, held.fire, kVkSpace}};
    for (const auto& key : keys) {
        if (key.now && !key.was) input_->Press(source_, key.code);
        if (!key.now && key.was) input_->Release(source_, key.code);
    }
    // Stored only after the messages are sent, so the next Apply compares against this set and an
    // unchanged reading sends nothing.
    held_ = held;
}
