/*
 * Checks the helpers that measure, slice, trim and cut text by its length in code page 932. ASCII
 * and half-width katakana take one byte there, other Japanese characters two, and a character with
 * no form one '?' byte.
 */
#include <gtest/gtest.h>

#include "questionbank/ByteString.h"

namespace {

TEST(ByteLen, CountsShiftJisBytes) {
    const struct {
        QString text;
        int bytes;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("abc"), 3},
        {QStringLiteral("日本"), 4},
        {QStringLiteral("ｱｲ"), 2},
        {QStringLiteral("a①髙"), 5},
        {QStringLiteral("€"), 1},  // written as '?'
    };
    // For example, a①髙 is 1 + 2 + 2 = 5 bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ByteLen(c.text), c.bytes);
    }
}

// Start is a one-based byte offset, and the optional length is in bytes. a日本b lays out as a at 1,
// 日 at 2–3, 本 at 4–5 and b at 6, so a start of 4 runs to the end.
TEST(MidBytes, TakesOneBasedBytesOfTheShiftJisForm) {
    const QString text = QStringLiteral("a日本b");  // bytes: a, 日 (2), 本 (2), b
    EXPECT_EQ(MidBytes(text, 1, 1), QStringLiteral("a"));
    EXPECT_EQ(MidBytes(text, 2, 2), QStringLiteral("日"));
    EXPECT_EQ(MidBytes(text, 2, 4), QStringLiteral("日本"));
    EXPECT_EQ(MidBytes(text, 4), QStringLiteral("本b"));
    EXPECT_EQ(MidBytes(text, 6, 10), QStringLiteral("b"));  // fewer where the text ends
    EXPECT_EQ(MidBytes(text, 7), QString());
    EXPECT_EQ(MidBytes(text, 1, 0), QString());
}

// 0xA0 counts as padding only when it is not the second byte of a double-byte character. The first
// byte of あ and □ makes the 0xA0 after it part of the character, while one-byte katakana leaves it
// as padding.
TEST(TrimPad, RemovesFinalPaddingBytesOnly) {
    const struct {
        QByteArray bytes;
        QByteArray trimmed;
        const char* what;
    } cases[] = {
        {QByteArray("abc\xA0\xA0\xA0"), QByteArray("abc"), "padding after ASCII"},
        {QByteArray("\xA0\xA0"), QByteArray(), "padding only"},
        {QByteArray(), QByteArray(), "empty"},
        {QByteArray("abc"), QByteArray("abc"), "no padding"},
        {QByteArray("a\xA0"
                    "b\xA0"),
         QByteArray("a\xA0"
                    "b"),
         "inner 0xA0 stays"},
        {QByteArray("\x93\xFA\xA0\xA0"), QByteArray("\x93\xFA"), "padding after kanji"},
        {QByteArray("\x82\xA0"), QByteArray("\x82\xA0"), "あ ends in 0xA0 and stays"},
        {QByteArray("a\x82\xA0\xA0\xA0"), QByteArray("a\x82\xA0"), "あ then padding"},
        {QByteArray("\x81\xA0\xA0"), QByteArray("\x81\xA0"), "□ ends in 0xA0 and stays"},
        {QByteArray("\xB1\xA0"), QByteArray("\xB1"), "half-width katakana is one byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TrimPad(c.bytes).toHex(), c.trimmed.toHex());
    }
}

// A cut never splits a character: a two-byte character that would cross maxBytes is dropped whole,
// so 日本語 at 5 bytes keeps 日本 in 4.
TEST(CutToBytes, KeepsTheLongestPrefixOfWholeCharacters) {
    const struct {
        QString text;
        int maxBytes;
        QString cut;
    } cases[] = {
        {QStringLiteral("一二三四五六七八九十百"), 20, QStringLiteral("一二三四五六七八九十")},
        {QStringLiteral("abcdefghijklmnopqrstuvwxy"), 20, QStringLiteral("abcdefghijklmnopqrst")},
        {QStringLiteral("abc日"), 4, QStringLiteral("abc")},  // 日 would need a fifth byte
        {QStringLiteral("日本語"), 5, QStringLiteral("日本")},
        {QStringLiteral("ｱｲｳ"), 2, QStringLiteral("ｱｲ")},
        {QStringLiteral("一二三四五六七八九十"), 20, QStringLiteral("一二三四五六七八九十")},
        {QStringLiteral("a😀b"), 2, QStringLiteral("a😀")},  // the pair is one '?' byte
        {QString(), 20, QString()},
        {QStringLiteral("日"), 1, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CutToBytes(c.text, c.maxBytes), c.cut);
    }
}

}  // namespace
