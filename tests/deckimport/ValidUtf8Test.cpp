#include <gtest/gtest.h>

#include "deckimport/ValidUtf8.h"

namespace {

TEST(ValidUtf8Test, ValidTextDecodesAsQtDecodesIt) {
    const char* const cases[] = {
        "",
        "plain ASCII\t\r\n\x01\x7F",
        "caf\xC3\xA9 \xC2\x80",                                // two bytes, the lowest of them
        "\xE6\x97\xA5\xE6\x9C\xAC \xE0\xA0\x80",               // 日本, U+0800
        "\xEF\xBC\x81\xEF\xBF\xBD \xEF\xBB\xBF \xED\x9F\xBF",  // ！, U+FFFD, a BOM inside, U+D7FF
        "\xEE\x80\x80 \xEF\xB7\x8F \xEF\xB7\xB0",              // U+E000, U+FDCF, U+FDF0
        "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBD",                   // beyond the BMP
    };
    for (const char* bytes : cases) {
        SCOPED_TRACE(bytes);
        const std::optional<QString> text = decodeValidUtf8(bytes);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, QString::fromUtf8(bytes));
    }
}

TEST(ValidUtf8Test, AnythingElseIsLeftToQt) {
    const char* const cases[] = {
        "\xEF\xBB\xBFleading BOM",
        "\x93\xFA\x96\x7B",  // Shift-JIS
        "a\x80",             // a lone continuation byte
        "\xC0\x80",          // overlong
        "\xE0\x9F\xBF",      // overlong
        "\xF0\x8F\xBF\xBF",  // overlong
        "\xED\xA0\x80",      // a surrogate
        "\xE6\x97",          // cut short
        "\xE6\x97x",         // cut short
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",
        "\xEF\xB7\x90",      // noncharacter U+FDD0
        "\xEF\xBF\xBE",      // noncharacter U+FFFE
        "\xF0\x9F\xBF\xBF",  // noncharacter U+1FFFF
        "\xFF",
    };
    for (const char* bytes : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(decodeValidUtf8(bytes).has_value());
    }
}

}  // namespace
