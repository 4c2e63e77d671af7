#include <gtest/gtest.h>

#include "questionbank/Cp932.h"

namespace {

struct CodecCase {
    const char* bytes;
    char16_t unicode;
    const char* what;
};

// Code page 932 characters, including the NEC and IBM extensions that plain Shift-JIS lacks
// and the ASCII bytes that Shift-JIS would turn into ¥ and ‾.
const CodecCase kCharacters[] = {
    {"\x87\x40", u'①', "NEC circled digit"},
    {"\x87\x82", u'№', "NEC numero sign"},
    {"\xFB\xFC", u'髙', "IBM extension kanji"},
    {"\x5C", u'\\', "0x5C stays backslash"},
    {"\x7E", u'~', "0x7E stays tilde"},
    {"\x81\x60", u'～', "wave dash is the full-width tilde"},
    {"\x81\x7C", u'－', "minus is the full-width hyphen-minus"},
    {"\x81\x61", u'∥', "double vertical line is parallel to"},
    {"\x81\xCA", u'￢', "not sign is the full-width one"},
    {"\x81\x5C", u'―', "dash is the horizontal bar"},
    {"\xB1", u'ｱ', "half-width katakana"},
    {"\x82\xA0", u'あ', "hiragana whose second byte is 0xA0"},
    {"A", u'A', "ASCII"},
};

TEST(Cp932Codec, DecodesAndEncodesEachCharacterBothWays) {
    for (const CodecCase& c : kCharacters) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes(c.bytes);
        EXPECT_EQ(Cp932::decode(bytes), QString(QChar(c.unicode)));
        EXPECT_EQ(Cp932::encode(QString(QChar(c.unicode))), bytes);
    }
}

TEST(Cp932Codec, NecSelectedIbmExtensionEncodesToTheIbmCode) {
    // 纊 has two codes; the encoder writes the IBM one, as Windows does.
    EXPECT_EQ(Cp932::decode(QByteArray("\xED\x40")), QStringLiteral("纊"));
    EXPECT_EQ(Cp932::decode(QByteArray("\xFA\x5C")), QStringLiteral("纊"));
    EXPECT_EQ(Cp932::encode(QStringLiteral("纊")), QByteArray("\xFA\x5C"));
}

TEST(Cp932Codec, LongMixedTextRoundTrips) {
    QString text;
    for (int i = 0; i < 2000; ++i) text += QStringLiteral("日本語のテキスト①№髙\\~ｱｲｳ abc\r\n");
    const QByteArray bytes = Cp932::encode(text);
    EXPECT_EQ(bytes.size(), 2000 * 33);
    EXPECT_EQ(Cp932::decode(bytes), text);
}

TEST(Cp932Codec, EmptyInputGivesEmptyOutput) {
    EXPECT_TRUE(Cp932::decode(QByteArray()).isEmpty());
    EXPECT_TRUE(Cp932::encode(QString()).isEmpty());
}

TEST(Cp932Codec, InvalidBytesBecomeOneReplacementCharacterEach) {
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArray("a\xFF"
                    "b"),
         QStringLiteral("a\uFFFDb")},
        {QByteArray("\x80\xA0\xFD\xFE"), QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD")},
        // Undefined double-byte code: the lead byte is bad, the second byte reads on its own.
        {QByteArray("\x85\x40"), QStringLiteral("\uFFFD@")},
        // A lead byte cut off at the end of the input.
        {QByteArray("x\x82"), QStringLiteral("x\uFFFD")},
        {QByteArray("\x82\x0A"
                    "z"),
         QStringLiteral("\uFFFD\nz")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(Cp932::decode(c.bytes), c.text);
    }
}

TEST(Cp932Codec, UnmappableCharactersEncodeAsQuestionMarks) {
    EXPECT_EQ(Cp932::encode(QStringLiteral("a€b")), QByteArray("a?b"));
    // A character outside the BMP is one '?', not one per surrogate.
    EXPECT_EQ(Cp932::encode(QStringLiteral("x😀y")), QByteArray("x?y"));
    EXPECT_EQ(Cp932::encode(QStringLiteral("😀")), QByteArray("?"));
    EXPECT_EQ(Cp932::encode(QStringLiteral("日€€本")), QByteArray("\x93\xFA??\x96\x7B"));
}

TEST(Cp932Codec, RoundTripGivesTheFormsAFileHolds) {
    const struct {
        QString typed;
        QString stored;
    } cases[] = {
        {QStringLiteral("〜"), QStringLiteral("～")},  // U+301C from input methods
        {QStringLiteral("−"), QStringLiteral("－")},   // U+2212
        {QStringLiteral("‖"), QStringLiteral("∥")},    // U+2016
        {QStringLiteral("—"), QStringLiteral("―")},    // U+2014
        {QStringLiteral("¥"), QStringLiteral("\\")},   // the yen sign is byte 0x5C
        {QStringLiteral("€"), QStringLiteral("?")},
        {QStringLiteral("東京～"), QStringLiteral("東京～")},
        {QStringLiteral("abc"), QStringLiteral("abc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(Cp932::roundTrip(c.typed), c.stored);
    }
}

TEST(CodecTest, RoundTripsOnlyWhereEveryCharacterReadsBackTheSame) {
    const struct {
        const char16_t* text;
        bool roundTrips;
    } cases[] = {
        {u"", true},      {u"plain \\ ~ ASCII", true}, {u"日本語①№髙～∥－", true},
        {u"☃", false},     // no form at all
        {u"😀", false},     // beyond the BMP
        {u"¥100", false},  // written as 0x5C, read back as a backslash
        {u"〜", false},    // written as ～'s bytes
        {u"‾", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp932::roundTrips(QString::fromUtf16(c.text)), c.roundTrips)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(CodecTest, EncodeIfRoundTripsGivesTheEncoderBytesOrNothing) {
    QString ascii;
    for (char16_t c = 0; c < 0x80; ++c) ascii += QChar(c);
    for (const QString& text : {ascii, QStringLiteral("日本語①№髙～∥－ｱあ纊"),
                                QStringLiteral("a\r\n＜問題＞;"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(Cp932::roundTrips(text));
        const std::optional<QByteArray> bytes = Cp932::encodeIfRoundTrips(text);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, Cp932::encode(text));
    }
    const QString lone[] = {QString(QChar(0xD800)) + u'x', QString(QChar(0xDC00))};
    for (const QString& text : {QStringLiteral("ok ☃"), QStringLiteral("x😀"),
                                QStringLiteral("¥100"), QStringLiteral("〜"), lone[0], lone[1]}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(Cp932::encodeIfRoundTrips(text).has_value());
    }
}

}  // namespace
