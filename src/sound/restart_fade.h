#pragma once
// A sound restarted while it plays does not stop dead: the cut play dies away over a few
// milliseconds under the new one, so that an effect restarted every few steps does not click.
// The sound library does it on the mixer's channel; the headless runner's offline mix does the
// same.

constexpr int kRestartFadeMs = 5;

// The fade's gain `index` samples into the cut play's tail of `length` samples: 1 down to 0.
inline float RestartFadeGain(long index, long length) {
    return length > 0 ? 1.0f - static_cast<float>(index + 1) / static_cast<float>(length + 1)
                      : 0.0f;
}
