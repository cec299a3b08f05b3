#include "gfx/sheet_resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The source pixels one output pixel reads along one axis, and their weights summing to 1.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

// A tent as wide as the larger of a source and an output pixel, centred on each output pixel's
// centre mapped into the source; taps past the picture's edge fold onto the edge pixel.
std::vector<Taps> TapsFor(int sourceSize, int outputSize) {
    const double ratio = static_cast<double>(sourceSize) / outputSize;
    const double radius = std::max(1.0, ratio);
    std::vector<Taps> all(static_cast<std::size_t>(outputSize));
    for (int i = 0; i < outputSize; ++i) {
        const double centre = (i + 0.5) * ratio - 0.5;
        const int low = static_cast<int>(std::floor(centre - radius)) + 1;
        const int high = static_cast<int>(std::ceil(centre + radius)) - 1;
        Taps& taps = all[static_cast<std::size_t>(i)];
        taps.first = std::clamp(low, 0, sourceSize - 1);
        const int last = std::clamp(high, 0, sourceSize - 1);
        taps.weights.assign(static_cast<std::size_t>(last - taps.first + 1), 0.0f);
        double sum = 0;
        for (int s = low; s <= high; ++s) {
            const double w = std::max(0.0, 1.0 - std::abs(s - centre) / radius);
            const int at = std::clamp(s, 0, sourceSize - 1) - taps.first;
            taps.weights[static_cast<std::size_t>(at)] += static_cast<float>(w);
            sum += w;
        }
        for (float& w : taps.weights) w = static_cast<float>(w / sum);
    }
    return all;
}

// One source row filtered across to the output's width, four channels a pixel.
void FilterRow(const std::uint32_t* source, const std::vector<Taps>& columns, float* out) {
    for (const Taps& taps : columns) {
        float a = 0, r = 0, g = 0, b = 0;
        const std::uint32_t* p = source + taps.first;
        for (std::size_t k = 0; k < taps.weights.size(); ++k) {
            const float w = taps.weights[k];
            const std::uint32_t c = p[k];
            a += w * static_cast<float>(c >> 24);
            r += w * static_cast<float>((c >> 16) & 0xFF);
            g += w * static_cast<float>((c >> 8) & 0xFF);
            b += w * static_cast<float>(c & 0xFF);
        }
        out[0] = a;
        out[1] = r;
        out[2] = g;
        out[3] = b;
        out += 4;
    }
}

std::uint32_t Channel(float v) {
    return static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

}  // namespace

PremultipliedImage ResampleImage(const PremultipliedImage& source, int width, int height,
                                 const std::atomic<bool>* stop) {
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return {};
    const std::vector<Taps> columns = TapsFor(source.width, width);
    const std::vector<Taps> rows = TapsFor(source.height, height);
    PremultipliedImage out(width, height);
    // Source rows filtered across, kept while the output rows still read them: the rows an
    // output row reads only move down.
    const std::size_t rowFloats = static_cast<std::size_t>(width) * 4;
    std::vector<float> filtered;
    int filteredFirst = 0, filteredCount = 0;
    std::vector<float> sum(rowFloats);
    std::vector<std::uint32_t> outRow(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) return {};
        const Taps& taps = rows[static_cast<std::size_t>(y)];
        const int need = static_cast<int>(taps.weights.size());
        // Drop the rows above this output row's first, keep the rest, filter the new ones.
        const int keepFrom = std::clamp(taps.first - filteredFirst, 0, filteredCount);
        filtered.erase(filtered.begin(), filtered.begin() + keepFrom * rowFloats);
        filteredFirst += keepFrom;
        filteredCount -= keepFrom;
        if (filteredCount == 0) filteredFirst = taps.first;
        while (filteredCount < need) {
            filtered.resize((filteredCount + 1) * rowFloats);
            const int sourceRow = filteredFirst + filteredCount;
            FilterRow(&source.pixels[static_cast<std::size_t>(sourceRow) * source.width], columns,
                      &filtered[filteredCount * rowFloats]);
            ++filteredCount;
        }
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int k = 0; k < need; ++k) {
            const float w = taps.weights[static_cast<std::size_t>(k)];
            const float* row = &filtered[(taps.first - filteredFirst + k) * rowFloats];
            for (std::size_t i = 0; i < rowFloats; ++i) sum[i] += w * row[i];
        }
        for (int x = 0; x < width; ++x) {
            const float* c = &sum[static_cast<std::size_t>(x) * 4];
            const std::uint32_t a = Channel(c[0]);
            // A weighted mean of premultiplied pixels keeps each colour within its alpha;
            // rounding must not break that.
            outRow[static_cast<std::size_t>(x)] =
                a == 0 ? 0u
                       : (a << 24) | (std::min(Channel(c[1]), a) << 16) |
                             (std::min(Channel(c[2]), a) << 8) | std::min(Channel(c[3]), a);
        }
        out.SetRow(y, outRow.data());
    }
    return out;
}
