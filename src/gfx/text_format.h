#pragma once
// The large text format: the game's one font, rendered by Pango into alpha masks.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// Family as the game asks for it; fontconfig would map it to a font without Japanese glyphs,
// so a Japanese font is named after it.
inline constexpr const char* kTextFamilies = "メイリオ,Noto Sans CJK JP";
constexpr int kTextWeight = 900;
constexpr double kTextSizePx = 56.0;

// One rendered text: coverage per pixel, drawn with its top left at the layout's top left
// minus the margin (ink may reach a little outside the layout box).
struct TextMask {
    int width = 0;
    int height = 0;
    int margin = 0;
    std::vector<std::uint8_t> alpha;
};

class TextFormat {
  public:
    TextFormat() = default;
    TextFormat(const TextFormat&) = delete;
    TextFormat& operator=(const TextFormat&) = delete;
    ~TextFormat();

    // False when the font machinery cannot be set up.
    bool Create();
    void Release();

    // Renders the texts now, so that their first showing costs nothing.
    void Prepare(const char* const* texts, int count, int layoutWidth, float density = 1.0f);

    // Centred lines wrapped at the layout width; "\n" breaks lines. Rendered once per text and
    // density: at density 2 the mask has twice the pixels each way (a sharp picture on a
    // high-density screen), laid out exactly as at density 1; fractional densities (1.5 for a
    // 1080-row screen) work the same way.
    const TextMask& Render(std::string_view text, int layoutWidth, float density = 1.0f);

    // Every mask rendered so far, written to one file (for the web page, which has no font
    // machinery), and read back from one; false with the reason in `why` on failure.
    bool SaveRendered(const std::string& path, std::string& why) const;
    bool LoadRendered(const std::string& path, std::string& why);

  private:
    using Key = std::tuple<std::string, int, int>;  // text, layout width, density x 100
    static Key KeyOf(std::string_view text, int layoutWidth, float density);

    void* fontDescription_ = nullptr;  // PangoFontDescription
    std::map<Key, TextMask> rendered_;
};
