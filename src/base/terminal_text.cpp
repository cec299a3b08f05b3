/*
 * Copies text into a printable form byte by byte: printable ASCII and well-formed UTF-8 above
 * U+009F pass through, and every other byte becomes \xNN. Only the first maxBytes are quoted, and
 * a cut text ends with its full length.
 */
#include "base/terminal_text.h"

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    static const char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// The length of the UTF-8 sequence that starts at `at` when it is well formed and not a C1
// control character (U+0080 to U+009F); 0 otherwise.
std::size_t PrintableSequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned long code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end is rejected, and its bytes are escaped one by one.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // These are the smallest code points for each length, so overlong forms are refused: E0 80 80
    // decodes to 0, which is under 0x800.
    constexpr unsigned long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    // C2 80 to C2 9F decode to U+0080 through U+009F, the C1 controls, and are escaped.
    return code <= 0x9F ? 0 : length;
}

}  // namespace

std::string TerminalSafe(std::string_view text, std::size_t maxBytes) {
    const std::size_t quoted = text.size() < maxBytes ? text.size() : maxBytes;
    std::string out;
    for (std::size_t i = 0; i < quoted;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = PrintableSequence(text.substr(0, quoted), i)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            AppendEscaped(out, c);
            ++i;
        }
    }
    if (text.size() > quoted) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}
