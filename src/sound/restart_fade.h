#pragma once
// A sound restarted while it plays does not stop dead: the cut play dies away over a few
// milliseconds under the new one, so that an effect restarted every few steps does not click.
// This is the fade's one home: the sound library mixes it on the mixer's channel, the page's
// Web Audio output hands its curve to the browser, and the headless runner's offline mix
// applies it sample by sample.

constexpr int kRestartFadeMs = 5;

// The fade's length in sample frames at `rate` frames a second.
constexpr long RestartFadeFrames(long rate) {
    return rate * kRestartFadeMs / 1000;
}

// The fade's gain `index` frames into the cut play's tail of `length` frames: 1 down to 0.
inline float RestartFadeGain(long index, long length) {
    return length > 0 ? 1.0f - static_cast<float>(index + 1) / static_cast<float>(length + 1)
                      : 0.0f;
}
