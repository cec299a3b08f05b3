/*
 * Filters and measures the generator's stereo buffers before encoding. Each filter is a Biquad
 * whose coefficients are computed for kRate, and Filter gives each channel a fresh copy so one
 * channel's history never feeds the other. IntegratedLoudness K-weights both channels, sums their
 * squares per frame, averages them over overlapping blocks and gates the blocks twice. Master
 * relies on it: it sets a gain from the measured loudness, soft-limits, measures again and
 * corrects, then fades the ends unless told not to.
 */
#include "assetgen/audio.h"

#include <algorithm>
#include <cmath>

namespace {

// One biquad section in direct form I.
struct Biquad {
    // The coefficients come already divided by a0, which is why Run needs no a0 term; the history
    // starts at zero, so each fresh copy starts from silence.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages for this sample rate (the formulas of the reference filters).
void KWeighting(Biquad& shelf, Biquad& highPass) {
    const double pi = 3.14159265358979323846;
    {
        const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(pi * f0 / kRate);
        const double vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        shelf = Biquad{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                       (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                       (1.0 - k / q + k * k) / a0};
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(pi * f0 / kRate);
        const double a0 = 1.0 + k / q + k * k;
        highPass = Biquad{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
}

// A peaking section (the audio cookbook's formulas).
Biquad Peaking(double hz, double db, double q) {
    const double pi = 3.14159265358979323846;
    // a is the square root of the linear gain at hz: with db = 0, a = 1, each numerator
    // coefficient equals its denominator partner and the section passes the signal unchanged.
    const double a = std::pow(10.0, db / 40.0), w = 2.0 * pi * hz / kRate;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    const double a0 = 1.0 + alpha / a;
    return Biquad{(1.0 + alpha * a) / a0, -2.0 * c / a0, (1.0 - alpha * a) / a0, -2.0 * c / a0,
                  (1.0 - alpha / a) / a0};
}

// A two-pole Butterworth high-pass (the audio cookbook's formulas).
Biquad HighPassSection(double hz) {
    const double pi = 3.14159265358979323846;
    // Q is fixed at 1/√2 for the Butterworth shape; the three numerator terms sum to zero for any
    // c, so the gain at 0 Hz is zero and a constant offset is removed.
    const double w = 2.0 * pi * hz / kRate, alpha = std::sin(w) / (2.0 * 0.7071067811865476);
    const double c = std::cos(w), a0 = 1.0 + alpha;
    return Biquad{(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0,
                  (1.0 - alpha) / a0};
}

double BlockLoudness(double meanSquare) {
    // The 1e-20 keeps log10 finite on silence, where a mean square of 0 gives about -200.7 LUFS.
    return -0.691 + 10.0 * std::log10(meanSquare + 1e-20);
}

// Runs both channels through their own copy of `section`.
void Filter(Stereo& audio, const Biquad& section) {
    for (std::vector<float>* channel : {&audio.left, &audio.right}) {
        Biquad filter = section;
        for (float& sample : *channel) sample = static_cast<float>(filter.Run(sample));
    }
}

}  // namespace

double IntegratedLoudness(const Stereo& audio) {
    std::vector<double> weighted(audio.Frames(), 0.0);  // sum of both channels' squares
    for (const std::vector<float>* channel : {&audio.left, &audio.right}) {
        Biquad shelf{}, highPass{};
        KWeighting(shelf, highPass);
        for (std::size_t i = 0; i < channel->size(); ++i) {
            const double y = highPass.Run(shelf.Run((*channel)[i]));
            weighted[i] += y * y;
        }
    }
    // At 44100 Hz a block is 17640 frames and the hop is 4410, so successive blocks overlap by
    // three quarters.
    const std::size_t block = kRate * 4 / 10, hop = kRate / 10;
    std::vector<double> blocks;
    // A sound shorter than a block is measured as one block of its own mean, and the loop below
    // adds no others. An empty buffer divides by 1 and gives a mean of 0.
    if (weighted.size() < block) {
        double sum = 0;
        for (double w : weighted) sum += w;
        blocks.push_back(sum / static_cast<double>(std::max<std::size_t>(1, weighted.size())));
    }
    for (std::size_t start = 0; start + block <= weighted.size(); start += hop) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) sum += weighted[i];
        blocks.push_back(sum / block);
    }
    const auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double b : blocks) {
            if (BlockLoudness(b) > gate) {
                sum += b;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    // Blocks above -70 LUFS set a mean, and blocks more than 10 below that mean's loudness are
    // then dropped, with the gate never below -70. For silence no block passes, gatedMean returns
    // 0 and the result is about -200.7.
    const double relativeGate = BlockLoudness(gatedMean(-70.0)) - 10.0;
    return BlockLoudness(gatedMean(std::max(-70.0, relativeGate)));
}

void Equalise(Stereo& audio, double hz, double db, double q) {
    Filter(audio, Peaking(hz, db, q));
}

void HighPass(Stereo& audio, double hz) {
    Filter(audio, HighPassSection(hz));
}

double PeakOf(const Stereo& audio) {
    double peak = 0;
    for (float s : audio.left) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    for (float s : audio.right) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

void Master(Stereo& audio, double targetLufs, double peakDb, Edges edges) {
    const double ceiling = std::pow(10.0, peakDb / 20.0);
    // A soft knee from 70 % of the ceiling up: loud peaks are rounded off, never clipped.
    const double knee = ceiling * 0.7;
    const auto limit = [&](float sample, double gain) {
        const double x = sample * gain, magnitude = std::fabs(x);
        if (magnitude <= knee) return static_cast<float>(x);
        // Example: with peakDb 0, ceiling is 1 and knee is 0.7; a scaled sample of 1.0 gives over
        // = 1 and comes out as 0.7 + 0.3 × tanh 1 ≈ 0.928. Because tanh stays below 1, no output
        // reaches the ceiling.
        const double over = (magnitude - knee) / (ceiling - knee);
        const double shaped = knee + (ceiling - knee) * std::tanh(over);
        return static_cast<float>(std::copysign(shaped, x));
    };
    // The limiter takes a little loudness back: measure again and correct, a few times.
    const Stereo original = audio;
    double gain = std::pow(10.0, (targetLufs - IntegratedLoudness(original)) / 20.0);
    for (int pass = 0; pass < 4; ++pass) {
        for (std::size_t i = 0; i < audio.Frames(); ++i) {
            // Each pass limits the untouched original with the current gain, so limiting never
            // compounds from one pass to the next.
            audio.left[i] = limit(original.left[i], gain);
            audio.right[i] = limit(original.right[i], gain);
        }
        gain *= std::pow(10.0, (targetLufs - IntegratedLoudness(audio)) / 20.0);
    }
    if (edges == Edges::AsShaped) return;
    // At 44100 Hz this is 220 frames. A sound under 440 frames fades over half its length, so the
    // two ramps never overlap.
    const std::size_t fade = std::min<std::size_t>(audio.Frames() / 2, kRate / 200);  // 5 ms
    for (std::size_t i = 0; i < fade; ++i) {
        // Frame i is scaled by i / fade, so the first and last frames become exactly zero.
        const float g = static_cast<float>(i) / fade;
        audio.left[i] *= g;
        audio.right[i] *= g;
        audio.left[audio.Frames() - 1 - i] *= g;
        audio.right[audio.Frames() - 1 - i] *= g;
    }
}
