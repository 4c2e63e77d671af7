/*
 * Builds five-choice question files byte by byte and checks how ReadFiveChoiceQuestionFile loads
 * them. A file is eight 256-byte genre blocks, each holding a padded 16-byte name and a
 * little-endian count. One 256-byte record per question follows: a 116-byte question and five
 * 28-byte choices, padded with 0xA0 and stored with every byte exclusive-or 0x80. Records take
 * their genre from the counts in order, and the reader joins the choices with '|' behind a '?'.
 * The tests cover the length check, the count limits, padding removal and bad bytes confined to
 * one field.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "questionbank/Cp932.h"
#include "questionbank/FiveChoiceReader.h"

namespace {

// The length failure text, with nothing between the parentheses.
const QString kWrongLength = QStringLiteral("読み込みに失敗しました。\n()");

// `text` in code page 932, padded with 0xA0 to `size` bytes.
QByteArray padded(const QByteArray& text, qsizetype size) {
    // Longer text is cut to size, and text of exactly size bytes gets no padding.
    QByteArray field = text.left(size);
    field.append(size - field.size(), '\xA0');
    return field;
}

QByteArray sjis(const char* utf8) { return Cp932::encode(QString::fromUtf8(utf8)); }

// 16 name bytes, 2 zero bytes, the count with its low byte first, then 236 zeros: 256 bytes.
QByteArray genreBlock(const QByteArray& name, int count) {
    QByteArray block = padded(name, 16);
    block.append(2, '\0');
    block.append(static_cast<char>(count & 0xFF));
    block.append(static_cast<char>(count >> 8));
    block.append(236, '\0');
    return block;
}

struct Record {
    QByteArray question;
    std::array<QByteArray, 5> choices;
};

// A stored question record: the padded fields with every byte exclusive-or 0x80.
QByteArray recordBlock(const Record& r) {
    // 116 + 5 × 28 = 256 bytes per record.
    QByteArray block = padded(r.question, 116);
    for (const QByteArray& choice : r.choices) block += padded(choice, 28);
    // The padding is flipped too, so stored padding bytes read as 0x20 until the exclusive-or is
    // undone.
    for (char& b : block) b = static_cast<char>(b ^ 0x80);
    return block;
}

QByteArray fiveChoiceFile(const std::array<QByteArray, 8>& names, const std::array<int, 8>& counts,
                          const std::vector<Record>& records) {
    QByteArray file;
    for (int g = 0; g < 8; ++g) file += genreBlock(names[g], counts[g]);
    for (const Record& r : records) file += recordBlock(r);
    return file;
}

Record simpleRecord(const char* question) {
    return {sjis(question), {sjis("正解"), sjis("二"), sjis("三"), sjis("四"), sjis("五")}};
}

// Counts 2, 0, 1, 0, 0, 0, 0, 0: two questions of genre 1 and one of genre 3.
QByteArray threeQuestionFile() {
    return fiveChoiceFile(
        {sjis("歴史"), sjis("地理"), sjis("科学"), {}, {}, {}, {}, sjis("十六バイトの名前")},
        {2, 0, 1, 0, 0, 0, 0, 0},
        {simpleRecord("問一"), simpleRecord("問二"), simpleRecord("問三")});
}

struct Loaded {
    ReadOutcome outcome;
    QuestionSet set;
    Questions questions;
};

Loaded read(const QByteArray& bytes) {
    Loaded r;
    // A file name is set because the title is built from it.
    ResetForLoad(r.set);
    r.set.FileName = QStringLiteral("quiz.5tq");
    r.outcome = ReadFiveChoiceQuestionFile(bytes, r.set, r.questions);
    return r;
}

TEST(FiveChoiceReader, ReadsGenresAndQuestionsInFileOrder) {
    const QByteArray bytes = threeQuestionFile();
    // 2048 header bytes plus 3 × 256 record bytes.
    ASSERT_EQ(bytes.size(), 2816);
    const Loaded r = read(bytes);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.QCount, 3);
    EXPECT_EQ(r.questions.upperBound(), 3);
    EXPECT_EQ(r.set.KindCount, 8);
    EXPECT_EQ(r.set.KindName[1], QStringLiteral("歴史"));
    EXPECT_EQ(r.set.KindName[2], QStringLiteral("地理"));
    EXPECT_EQ(r.set.KindName[3], QStringLiteral("科学"));
    for (int g = 4; g <= 7; ++g) EXPECT_TRUE(r.set.KindName[g].isEmpty()) << g;
    EXPECT_EQ(r.set.KindName[8], QStringLiteral("十六バイトの名前"));  // no padding at all

    // With counts 2, 0, 1, the first two records fall to genre 1, genre 2 takes none, and the
    // third falls to genre 3.
    const int kinds[] = {1, 1, 3};
    const char* texts[] = {"問一", "問二", "問三"};
    for (int q = 1; q <= 3; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(r.questions(q).Imp, 3);
        EXPECT_EQ(r.questions(q).Kind, kinds[q - 1]);
        EXPECT_EQ(r.questions(q).Texts[1], QString::fromUtf8(texts[q - 1]));
        EXPECT_EQ(r.questions(q).Texts[2], QStringLiteral("?正解|二|三|四|五"));
        EXPECT_TRUE(r.questions(q).Texts[3].isEmpty());
        EXPECT_TRUE(r.questions(q).Texts[4].isEmpty());
    }
}

TEST(FiveChoiceReader, SetsTitleVersionAndFormat) {
    const Loaded r = read(threeQuestionFile());
    ASSERT_TRUE(r.outcome.ok());
    EXPECT_EQ(r.set.Title, QStringLiteral("ごたく問題データ quiz.5tq"));
    EXPECT_EQ(r.set.Version, 32);
    EXPECT_EQ(r.set.QFormat, 10);
}

TEST(FiveChoiceReader, WrongLengthGivesTheMessageWithEmptyParentheses) {
    const QByteArray good = threeQuestionFile();
    // Each case misses 2048 + 3 × 256 = 2816: one byte over or under, one record short, the header
    // alone, part of the header, or nothing.
    const QByteArray cases[] = {
        good + '\0',      good.chopped(1), good.chopped(256),
        good.first(2048), good.first(100), QByteArray(),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        const Loaded r = read(bytes);
        EXPECT_EQ(r.outcome.kind, ReadOutcome::Kind::Refused);
        EXPECT_EQ(r.outcome.message, kWrongLength);
    }
}

TEST(FiveChoiceReader, CountIsLittleEndian) {
    // 300 is 0x012C, and its low byte 0x2C comes first.
    const QByteArray block = genreBlock({}, 300);
    EXPECT_EQ(static_cast<unsigned char>(block[18]), 0x2C);
    EXPECT_EQ(static_cast<unsigned char>(block[19]), 0x01);

    const std::vector<Record> records(300, simpleRecord("問"));
    // All 300 records belong to the second genre, so the last one gets Kind 2.
    const Loaded r = read(fiveChoiceFile({}, {0, 300, 0, 0, 0, 0, 0, 0}, records));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.QCount, 300);
    EXPECT_EQ(r.questions(300).Kind, 2);
}

TEST(FiveChoiceReader, PaddingIsRemovedFromEveryField) {
    Record r;
    // A field of padding alone reads as empty, as does an empty choice padded out to 28 bytes.
    r.question = QByteArray(116, '\xA0');
    r.choices = {sjis("あ"), QByteArray(28, '\xA0'), QByteArray(),
                 sjis("28バイトちょうどの選択肢。。"),
                 QByteArray("a\xA0"
                            "b")};
    // This choice fills its field exactly, so nothing is trimmed from it.
    ASSERT_EQ(r.choices[3].size(), 28);
    const Loaded loaded = read(fiveChoiceFile({}, {1, 0, 0, 0, 0, 0, 0, 0}, {r}));
    ASSERT_TRUE(loaded.outcome.ok()) << loaded.outcome.message.toStdString();
    EXPECT_TRUE(loaded.questions(1).Texts[1].isEmpty());
    // あ is 0x82 0xA0: its second byte is no padding. An inner 0xA0 is no character.
    EXPECT_EQ(loaded.questions(1).Texts[2],
              QStringLiteral("?あ|||28バイトちょうどの選択肢。。|a\uFFFDb"));
}

TEST(FiveChoiceReader, OddBytesInOneFieldLeaveTheOthersIntact) {
    Record r;
    r.question = QByteArray("line\none\n\n");
    // A full field ending in a lead byte, a lone LF, a lead byte before an LF.
    r.choices = {QByteArray(27, 'x') + '\x82', QByteArray("\n"), QByteArray("\x82\n"), sjis("四"),
                 sjis("五")};
    const Loaded loaded =
        read(fiveChoiceFile({}, {1, 1, 0, 0, 0, 0, 0, 0}, {r, simpleRecord("次")}));
    ASSERT_TRUE(loaded.outcome.ok()) << loaded.outcome.message.toStdString();
    EXPECT_EQ(loaded.questions(1).Texts[1], QStringLiteral("line\none\n\n"));
    // A lead byte at the end of a field becomes U+FFFD without taking the next field's first byte.
    // A lead byte before LF gives U+FFFD and then the LF, and the next record still reads
    // normally.
    EXPECT_EQ(loaded.questions(1).Texts[2],
              QStringLiteral("?") + QString(27, u'x') + QStringLiteral("\uFFFD|\n|\uFFFD\n|四|五"));
    EXPECT_EQ(loaded.questions(2).Texts[1], QStringLiteral("次"));
    EXPECT_EQ(loaded.questions(2).Texts[2], QStringLiteral("?正解|二|三|四|五"));
}

TEST(FiveChoiceReader, StoredBytesAreRestoredByExclusiveOr) {
    Record r = simpleRecord("What is 2+2?");
    r.choices[0] = "4";
    const QByteArray file = fiveChoiceFile({}, {1, 0, 0, 0, 0, 0, 0, 0}, {r});
    // Offset 2048 is the first byte of the first record.
    EXPECT_EQ(file[2048], static_cast<char>('W' ^ 0x80));
    const Loaded loaded = read(file);
    ASSERT_TRUE(loaded.outcome.ok());
    EXPECT_EQ(loaded.questions(1).Texts[1], QStringLiteral("What is 2+2?"));
    EXPECT_TRUE(loaded.questions(1).Texts[2].startsWith(QStringLiteral("?4|")));
}

TEST(FiveChoiceReader, AllCountsZeroIsRefusedAsHoldingNoQuestions) {
    // With empty names and all counts zero, the file is the header alone: 2048 bytes.
    const QByteArray bytes = fiveChoiceFile({}, {}, {});
    ASSERT_EQ(bytes.size(), 2048);
    const Loaded r = read(bytes);
    EXPECT_EQ(
        r.outcome.message,
        ReadOutcome::failure(QStringLiteral("問題がありません（問題数がすべて 0 です）")).message);
}

TEST(FiveChoiceReader, CountsAboveSixteenBitsFailNamingTheGenre) {
    const struct {
        std::array<int, 8> counts;
        const char* description;
    } cases[] = {
        {{0, 0, 32768, 0, 0, 0, 0, 0}, "ジャンル 3 の問題数 32768 が大きすぎます"},
        {{0, 0, 0, 0, 0, 0, 0, 65535}, "ジャンル 8 の問題数 65535 が大きすぎます"},
        {{20000, 0, 12768, 0, 0, 0, 0, 0}, "ジャンル 3 までの問題数の合計 32768 が大きすぎます"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // No records are needed, because the counts fail before the length check. A single count
        // of 32768 or more names its genre. A running sum that first passes 32767 at genre 3
        // (20000 + 12768) names genre 3 and the sum.
        const Loaded r = read(fiveChoiceFile({}, c.counts, {}));
        EXPECT_EQ(r.outcome.message,
                  ReadOutcome::failure(QString::fromUtf8(c.description)).message);
    }
}

TEST(FiveChoiceReader, TotalOfExactlyThe16BitLimitPassesTheCountCheck) {
    // 32767 in all: no count failure, so a short file meets the length check instead.
    const Loaded r = read(fiveChoiceFile({}, {30000, 2767, 0, 0, 0, 0, 0, 0}, {}));
    EXPECT_EQ(r.outcome.message, kWrongLength);
}

}  // namespace
