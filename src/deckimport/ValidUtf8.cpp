#include "deckimport/ValidUtf8.h"

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool isNonCharacter(char32_t cp) {
    return (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

}  // namespace

// Each sequence length written out: a loop over the continuation bytes costs more than Qt's
// decoder saves.
std::optional<QString> decodeValidUtf8(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return std::nullopt;
    // UTF-8 never takes fewer bytes than UTF-16 takes units.
    QString text(bytes.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const auto* const begin = out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            *out++ = lead;
            ++p;
        } else if ((lead & 0xF0) == 0xE0) {
            if (end - p < 3 || ((p[1] << 8 | p[2]) & 0xC0C0) != 0x8080) return std::nullopt;
            const char32_t cp = (lead & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
            // One comparison for U+0800 to U+D7FF, where Japanese text lies.
            if (cp - 0x800 >= 0xD000 && (cp < 0x800 || cp <= 0xDFFF || isNonCharacter(cp)))
                return std::nullopt;
            *out++ = static_cast<char16_t>(cp);
            p += 3;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (end - p < 2 || !isContinuation(p[1])) return std::nullopt;
            *out++ = static_cast<char16_t>((lead & 0x1Fu) << 6 | (p[1] & 0x3Fu));
            p += 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            if (end - p < 4 || !isContinuation(p[1]) || !isContinuation(p[2]) ||
                !isContinuation(p[3]))
                return std::nullopt;
            const char32_t cp =
                (lead & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
            if (cp < 0x10000 || cp > 0x10FFFF || isNonCharacter(cp)) return std::nullopt;
            *out++ = QChar::highSurrogate(cp);
            *out++ = QChar::lowSurrogate(cp);
            p += 4;
        } else {
            return std::nullopt;
        }
    }
    text.truncate(out - begin);
    text.squeeze();  // Japanese text takes a third of the room: give the rest back
    return text;
}
