#include <cmath>
#include <cstdio>

#include "base/debug_trace.h"
#include "gfx/text_format.h"

// The web page has no font machinery: the game's texts come rendered, at each density the page
// may draw at, from the file the native build writes (gryvel-web-texts). A text missing from
// it draws as nothing.

namespace {

constexpr const char* kRenderedTextsPath = "texts/masks.bin";

}  // namespace

TextFormat::~TextFormat() {
    Release();
}

bool TextFormat::Create() {
    if (!rendered_.empty()) return true;
    std::string why;
    if (!LoadRendered(kRenderedTextsPath, why)) {
        std::fprintf(stderr, "gryvel: %s\n", why.c_str());
        return false;
    }
    return true;
}

void TextFormat::Release() {
    rendered_.clear();
}

const TextMask& TextFormat::Render(std::string_view text, int layoutWidth, float density) {
    const Key key = KeyOf(text, layoutWidth, density);
    const auto found = rendered_.find(key);
    if (found != rendered_.end()) return found->second;
    DebugTrace("no rendered text of %d px at density %.2g", layoutWidth, density);
    return rendered_[key];
}
