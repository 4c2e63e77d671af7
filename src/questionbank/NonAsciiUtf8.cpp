/*
 * Reports whether the bytes are well-formed UTF-8 that holds at least one non-ASCII character, by
 * walking them one character at a time and stopping at the first malformed one.
 */
#include "questionbank/NonAsciiUtf8.h"

// Shift-JIS text fails within its first double-byte character, so the check costs next to
// nothing on the usual files.
bool isNonAsciiUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* const end = p + bytes.size();
    bool nonAscii = false;
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        nonAscii = true;
        int extra = 0;
        char32_t cp = 0;
        // Leads 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms,
        // and 0x80–0xBF are continuation bytes, which cannot start a character.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return false;
        }
        // `p` still points at the lead byte, so a three-byte lead with only two bytes left gives
        // end - p == 2 <= 2 and fails.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Rejects overlong three-byte forms and the surrogate range U+D800–U+DFFF.
        if (extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
        // A lead of 0xF4 can still encode up to 0x13FFFF, so anything past U+10FFFF is rejected
        // here, as are overlong four-byte forms.
        if (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
        p += extra + 1;
    }
    // Text that is all ASCII, or empty, gives false.
    return nonAscii;
}
