/*
 * Checks ReadNativeQuestionFile on byte buffers built three ways: fixture files from the test data
 * folder, sjisLines for whole files, and withHeader for a fixed header followed by body lines.
 * read() resets a fresh QuestionSet with ResetForLoad, then keeps the outcome, set and questions
 * together so that each case can check all three. An outcome is Loaded, Refused with a message, or
 * Silent with none. Failure texts are compared with ReadOutcome::failure applied to the expected
 * description, so only the description is spelled out here. Questions, categories and presentation
 * entries are read through 1-based slots, and the question store's upper bound stays 9999 whatever
 * the count.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <initializer_list>

#include "questionbank/Cp932.h"
#include "questionbank/NativeReader.h"

namespace {

// The reader must return this exact text when the first line asks for the HTML form of the file.
const QString kHtmlMessage = QStringLiteral(
    "この問題ファイルはインターネットエクスプローラがインストールされていないと扱えません");
// Expected whenever the version line rounds to more than 45.
const QString kNewerMessage =
    QStringLiteral("この問題ファイルは新しいバージョンの「Mnemora」でないと扱えません");

// A fixture that fails to open records a test failure, but an unopened QFile reads as empty, so
// the case goes on with an empty buffer.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(MNEMORA_TEST_DATA "/native/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Shift-JIS bytes of the lines, each ended by CR LF.
QByteArray sjisLines(std::initializer_list<const char*> lines) {
    QString text;
    // Every line, the last one included, gets CR LF, so the built file always ends with a line
    // end.
    for (const char* line : lines) text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return Cp932::encode(text);
}

// A canonical five-line header ("MNR", "0.45", title, "1", "1") followed by the body lines.
QByteArray withHeader(std::initializer_list<const char*> body) {
    // Version "0.45" reads as 45, and format code 1 is what several tests expect back in QFormat.
    QString text = QStringLiteral("MNR\r\n0.45\r\n題名\r\n1\r\n1\r\n");
    for (const char* line : body) text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return Cp932::encode(text);
}

// Everything one read produces, kept together so that each test can check the outcome and the
// loaded data side by side.
struct Loaded {
    ReadOutcome outcome;
    QuestionSet set;
    Questions questions;
};

Loaded read(const QByteArray& bytes) {
    Loaded r;
    // The set is reset the way a load would see it; the tests that call ReadNativeQuestionFile
    // directly skip this step.
    ResetForLoad(r.set);
    r.outcome = ReadNativeQuestionFile(bytes, r.set, r.questions);
    return r;
}

// The example file of the format's description, read from each of its encodings.
void expectWorldCapitals(const Loaded& r) {
    // ASSERT ends the helper on failure, so the slot checks below never run against a refused
    // read; the reader's message is printed.
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_FALSE(r.set.HtmlFile);
    EXPECT_EQ(r.set.Version, 45);
    EXPECT_EQ(r.set.Title, QStringLiteral("世界の首都"));
    EXPECT_EQ(r.set.QFormat, 1);
    EXPECT_EQ(r.set.QCount, 3);
    EXPECT_EQ(r.set.ProKind[1], 1);
    // The source literal "\\n" is a backslash followed by n, so the text keeps those two
    // characters rather than a line break.
    EXPECT_EQ(r.set.ProText[1][0], QStringLiteral("次の国の首都は？\\n"));
    EXPECT_EQ(r.set.ProText[1][1], QString());
    EXPECT_EQ(r.set.ProKind[2], 2);
    // The answer entry points at entry 2, the one whose ProKind is 2.
    EXPECT_EQ(r.set.ProAnswerEntry, 2);
    EXPECT_EQ(r.set.ProAnswerText, QString());
    // Entry 3 was never filled, so its kind stays 0.
    EXPECT_EQ(r.set.ProKind[3], 0);
    EXPECT_EQ(r.set.KindCount, 2);
    EXPECT_EQ(r.set.KindName[1], QStringLiteral("アジア"));
    EXPECT_EQ(r.set.KindName[2], QStringLiteral("ヨーロッパ"));
    // The bound is 9999 although only three questions are loaded, so the store's size does not
    // follow QCount.
    EXPECT_EQ(r.questions.upperBound(), 9999);

    struct Expected {
        int imp, kind;
        const char* question;
        const char* answer;
    };
    // The answer line is stored whole, with its '|' separators and any leading '?' left in the
    // text.
    const Expected expected[] = {{3, 1, "日本", "東京|とうきょう"},
                                 {2, 2, "イタリア", "?ローマ|ミラノ|ナポリ"},
                                 {1, 2, "フランス", "パリ"}};
    for (int q = 1; q <= 3; ++q) {
        SCOPED_TRACE(q);
        const Question& question = r.questions(q);
        EXPECT_EQ(question.Imp, expected[q - 1].imp);
        EXPECT_EQ(question.Kind, expected[q - 1].kind);
        EXPECT_EQ(question.Texts[1], QString::fromUtf8(expected[q - 1].question));
        EXPECT_EQ(question.Texts[2], QString::fromUtf8(expected[q - 1].answer));
        EXPECT_TRUE(question.Texts[3].isEmpty());
        EXPECT_EQ(question.Tei, 0);
    }
    // Slot 4 lies beyond QCount and stays empty.
    EXPECT_TRUE(r.questions(4).Texts[1].isEmpty());
}

TEST(NativeReaderEncodings, ExampleFileLoadsFromEveryEncoding) {
    // Fixtures named for each line-end style and encoding; every one of them must give the same
    // loaded set.
    for (const char* name : {"world_capitals.mnr", "world_capitals_lf_only.mnr",
                             "world_capitals_utf8_bom.mnr", "world_capitals_utf8_lf.mnr"}) {
        SCOPED_TRACE(name);
        expectWorldCapitals(read(fixture(name)));
    }
}

TEST(NativeReaderEncodings, ShiftJisCrLfFixtureHoldsRealShiftJisBytes) {
    // 日本 in code page 932, so the fixture is not secretly UTF-8.
    EXPECT_TRUE(fixture("world_capitals.mnr").contains("\x93\xfa\x96\x7b"));
}

TEST(NativeReaderEncodings, LoneLfStaysInItsLineAndLoneCrEndsOne) {
    // The fixture's name and the expected texts show that a lone LF is kept inside the title and
    // the question as '\n'.
    const Loaded r = read(fixture("lone_lf_stays_in_line.mnr"));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.Title, QStringLiteral("改行入り\n題名"));
    EXPECT_EQ(r.set.QCount, 1);
    EXPECT_EQ(r.questions(1).Imp, 3);
    EXPECT_EQ(r.questions(1).Texts[1], QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(r.questions(1).Texts[2], QStringLiteral("答え"));
}

TEST(NativeReaderEncodings, Utf8LinesEndAtCrLfCrOrLf) {
    // UTF-8 without a byte-order mark, mixing CR, LF and CR LF; here each of the three ends a
    // line, unlike the lone LF in the Shift-JIS test above.
    const QByteArray bytes =
        QStringLiteral("MNR\r\n0.45\r題名\n1\r\n1\n*QAA\r3\n問\r\n答\r;\n<\n").toUtf8();
    const Loaded r = read(bytes);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.Title, QStringLiteral("題名"));
    EXPECT_EQ(r.questions(1).Texts[1], QStringLiteral("問"));
    EXPECT_EQ(r.questions(1).Texts[2], QStringLiteral("答"));
}

TEST(NativeReaderEncodings, ByteOrderMarkIsNotPartOfTheMagic) {
    // The byte-order mark is skipped before the first-line check, so the line reads as "mnrH" and
    // gets the HTML refusal rather than Silent.
    const Loaded r = read(QByteArray("\xEF\xBB\xBFmnrH\r\n"));
    EXPECT_EQ(r.outcome.kind, ReadOutcome::Kind::Refused);
    EXPECT_EQ(r.outcome.message, kHtmlMessage);
}

TEST(NativeReaderEncodings, ShiftJisExtensionsAndAsciiPunctuationSurvive) {
    // Characters from code page 932's extension rows must survive alongside an ASCII backslash and
    // tilde, which stay ASCII, and the full-width tilde, which stays full-width.
    const Loaded r = read(withHeader({"*QAA", "3", "①№髙\\~", "～", ";", "<"}));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.questions(1).Texts[1], QStringLiteral("①№髙\\~"));
    EXPECT_EQ(r.questions(1).Texts[2], QStringLiteral("～"));
}

TEST(NativeReaderEncodings, InvalidShiftJisByteBecomesReplacementCharacter) {
    QByteArray bytes = withHeader({"*QAA", "3", "X", "a", ";", "<"});
    // The placeholder is replaced after encoding, so the question line holds a raw 0xFF byte that
    // cannot start a Shift-JIS character.
    bytes.replace("X", "\xFF");
    const Loaded r = read(bytes);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.questions(1).Texts[1], QString(QChar(0xFFFD)));
}

// One first line, the outcome kind it must produce, and whether HtmlFile must be set.
struct MagicCase {
    const char* firstLine;
    ReadOutcome::Kind kind;
    bool html;
};

TEST(NativeReaderFirstLine, DecidesBetweenLoadingSilenceAndTheHtmlMessage) {
    // The first three characters are compared case-insensitively with MNR. An 'h' or 'H' right
    // after them means the HTML refusal, and any other tail still loads. A shorter line, a leading
    // blank, full-width letters or other letters give Silent.
    const MagicCase cases[] = {
        {"MNR", ReadOutcome::Kind::Loaded, false},
        {"mnr", ReadOutcome::Kind::Loaded, false},
        {"MnR", ReadOutcome::Kind::Loaded, false},
        {"MNRX and more", ReadOutcome::Kind::Loaded, false},
        {"mnrh", ReadOutcome::Kind::Refused, true},
        {"mnrH", ReadOutcome::Kind::Refused, true},
        {"MNRHTML", ReadOutcome::Kind::Refused, true},
        {"MN", ReadOutcome::Kind::Silent, false},
        {"", ReadOutcome::Kind::Silent, false},
        {" MNR", ReadOutcome::Kind::Silent, false},
        {"ＭＮＲ", ReadOutcome::Kind::Silent, false},
        {"NMR", ReadOutcome::Kind::Silent, false},
    };
    for (const MagicCase& c : cases) {
        SCOPED_TRACE(c.firstLine);
        const Loaded r =
            read(sjisLines({c.firstLine, "0.45", "題名", "1", "1", "*QAA", "3", "問", ";", "<"}));
        EXPECT_EQ(r.outcome.kind, c.kind);
        // After the reset in read(), the flag is true only on the HTML refusal.
        EXPECT_EQ(r.set.HtmlFile, c.html);
        if (c.html) {
            EXPECT_EQ(r.outcome.message, kHtmlMessage);
        }
        if (c.kind == ReadOutcome::Kind::Silent) {
            EXPECT_TRUE(r.outcome.message.isEmpty());
        }
    }
}

TEST(NativeReaderFirstLine, SilentRefusalLeavesHtmlFlagUntouched) {
    QuestionSet set;
    set.HtmlFile = true;
    Questions questions;
    // With no reset and the flag preset to true, this shows that the Silent path never writes
    // HtmlFile.
    const ReadOutcome outcome = ReadNativeQuestionFile("XYZ\r\n", set, questions);
    EXPECT_EQ(outcome.kind, ReadOutcome::Kind::Silent);
    EXPECT_TRUE(set.HtmlFile);
}

struct VersionCase {
    const char* line;
    bool loads;
    int version;
};

TEST(NativeReaderVersion, IsTheLeadingDecimalTimesHundredRoundedHalfToEven) {
    // The version is the leading decimal times 100, rounded half to even, and anything above 45 is
    // refused. For example, "0.455" gives 45.5, which rounds to 46 and is refused; "0.445" gives
    // 44.5, which rounds to 44; "0.435" gives 43.5, which rounds to 44. Leading blanks are skipped
    // and trailing text is ignored. Empty or non-numeric text gives 0. "-0.005" gives -0.5, which
    // rounds to 0.
    const VersionCase cases[] = {
        {"0.45", true, 45},   {"0.454", true, 45},      {"0.4549999", true, 45},
        {"0.455", false, 46}, {"0.4550001", false, 46}, {"0.46", false, 46},
        {"", true, 0},        {"abc", true, 0},         {"0.445", true, 44},
        {"0.435", true, 44},  {"0.425", true, 42},      {"0.3", true, 30},
        {".2", true, 20},     {"0", true, 0},           {"0.45 beta", true, 45},
        {" 0.45", true, 45},  {"-1", true, -100},       {"-0.005", true, 0},
        {"-0.015", true, -2}, {"1", false, 100},        {"327.67", false, 32767},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.line);
        // The file stops right after "*QAA", so an empty question section follows the header.
        const Loaded r = read(sjisLines({"MNR", c.line, "題名", "1", "1", "*QAA", "<"}));
        // Version is checked for loaded and refused cases alike, so the reader stores it before
        // deciding to refuse.
        EXPECT_EQ(r.set.Version, c.version);
        if (c.loads) {
            EXPECT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
        } else {
            EXPECT_EQ(r.outcome.kind, ReadOutcome::Kind::Refused);
            EXPECT_EQ(r.outcome.message, kNewerMessage);
        }
    }
}

TEST(NativeReaderVersion, BeyondSixteenBitsFailsInsteadOfShowingTheNewerMessage) {
    for (const char* line : {"327.68", "-327.69", "99999999999999999999"}) {
        SCOPED_TRACE(line);
        const Loaded r = read(sjisLines({"MNR", line, "題名", "1", "1", "*QAA", "<"}));
        EXPECT_EQ(r.outcome.kind, ReadOutcome::Kind::Refused);
        EXPECT_TRUE(
            r.outcome.message.startsWith(QStringLiteral("読み込みに失敗しました。\n(2行目: ")))
            << r.outcome.message.toStdString();
    }
}

TEST(NativeReaderHeader, FormatCodeAndCountAreNumericInputFields) {
    // Line 5's count is replaced by the *QAA section's; a bad one shows only as a failure.
    struct Case {
        std::initializer_list<const char*> lines;
        int format;
    };
    const Case cases[] = {
        {{"MNR", "0.45", "t", "1", "3", "*QAA", "<"}, 1},
        {{"MNR", "0.45", "t", "  7", "  12  ", "*QAA", "<"}, 7},
        {{"MNR", "0.45", "t", "1,3", "*QAA", "<"}, 1},
        {{"MNR", "0.45", "t", " 2 , 5", "*QAA", "<"}, 2},
        {{"MNR", "0.45", "t", "", "", "*QAA", "<"}, 0},
        {{"MNR", "0.45", "t", "2.5", "3.5", "*QAA", "<"}, 2},
        {{"MNR", "0.45", "t", "-32768", "32767", "*QAA", "<"}, -32768},
    };
    for (const Case& c : cases) {
        // Traces the line-4 text, which is the field under test.
        SCOPED_TRACE(*(c.lines.begin() + 3));
        const Loaded r = read(sjisLines(c.lines));
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
        EXPECT_EQ(r.set.QFormat, c.format);
    }
}

TEST(NativeReaderHeader, CountsSharingLineFourLeaveLineFiveToTheBody) {
    const Loaded r = read(sjisLines({"MNR", "0.45", "t", "1,2", "*QAA", "3", "q", ";", "<"}));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.QCount, 1);
    EXPECT_EQ(r.questions(1).Texts[1], QStringLiteral("q"));
}

TEST(NativeReaderHeader, TitleIsTakenWholeWithItsBlanks) {
    // The title is taken verbatim: its blanks are kept and the comma does not split it.
    const Loaded r = read(sjisLines({"MNR", "0.45", "  題名, 二  ", "1", "1", "*QAA", "<"}));
    ASSERT_TRUE(r.outcome.ok());
    EXPECT_EQ(r.set.Title, QStringLiteral("  題名, 二  "));
}

struct HeaderLineCase {
    const char* line;
    bool withKinds;
    int imp, kind;
};

TEST(NativeReaderQuestions, HeaderLineFieldsRoundHalfToEven) {
    // A header line reads as importance, then category. The category counts only when a *KID
    // section came earlier; otherwise it is 0. Rounding is half to even: "3.5" gives 4, and
    // "1.5,2.5" gives 2 and 2. Fields after the second are ignored, and "+2" and "1." both parse.
    const HeaderLineCase cases[] = {
        {"3", false, 3, 0},          {"3", true, 3, 0},     {"3,", false, 3, 0},
        {"3,abc", false, 3, 0},      {"3,2", false, 3, 0},  {"3,2", true, 3, 2},
        {"2.5,1", true, 2, 1},       {"3.5,1", true, 4, 1}, {"1.5,2.5", true, 2, 2},
        {" 4 , 1 ", true, 4, 1},     {"5,0", true, 5, 0},   {"4,2,x,y,z", true, 4, 2},
        {"0.5000001,1", true, 1, 1}, {"+2,+1", true, 2, 1}, {"1.,2", true, 1, 2},
    };
    for (const HeaderLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const Loaded r =
            c.withKinds
                ? read(withHeader({"*KID", "一", "二", "<", "*QAA", c.line, "q", "a", ";", "<"}))
                : read(withHeader({"*QAA", c.line, "q", "a", ";", "<"}));
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
        EXPECT_EQ(r.questions(1).Imp, c.imp);
        EXPECT_EQ(r.questions(1).Kind, c.kind);
    }
}

TEST(NativeReaderQuestions, RecordHoldsUpToFourTextLinesAndLessThanSignIsText) {
    // Record 1 holds four text lines: "<", an empty line, 三 and 四. Record 2 has no text and record
    // 3 has one line. Inside a record, ";" alone ends it.
    const Loaded r =
        read(withHeader({"*QAA", "1", "<", "", "三", "四", ";", "2", ";", "3", "only", ";", "<"}));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    ASSERT_EQ(r.set.QCount, 3);
    EXPECT_EQ(r.questions(1).Texts[1], QStringLiteral("<"));
    EXPECT_EQ(r.questions(1).Texts[2], QString());
    EXPECT_EQ(r.questions(1).Texts[3], QStringLiteral("三"));
    EXPECT_EQ(r.questions(1).Texts[4], QStringLiteral("四"));
    EXPECT_TRUE(r.questions(2).Texts[1].isEmpty());
    EXPECT_EQ(r.questions(3).Texts[1], QStringLiteral("only"));
    EXPECT_TRUE(r.questions(3).Texts[2].isEmpty());
}

TEST(NativeReaderQuestions, EmptySectionLoadsWithNoQuestions) {
    QuestionSet set;
    Questions questions;
    // An empty *QAA section is a successful load with QCount 0.
    const ReadOutcome outcome = ReadNativeQuestionFile(withHeader({"*QAA", "<"}), set, questions);
    ASSERT_TRUE(outcome.ok()) << outcome.message.toStdString();
    EXPECT_EQ(set.QCount, 0);
    EXPECT_EQ(questions.upperBound(), 9999);
}

TEST(NativeReaderQuestions, RepeatedSectionStartsAgainAtQuestionOne) {
    // The second *QAA section refills from question 1, and QCount becomes 1 rather than 4.
    const Loaded r = read(withHeader({"*QAA", "1", "a", "a2", ";", "2", "b", ";", "3", "c", ";",
                                      "<", "*QAA", "4", "d", ";", "<"}));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.QCount, 1);
    EXPECT_EQ(r.questions(1).Imp, 4);
    EXPECT_EQ(r.questions(1).Texts[1], QStringLiteral("d"));
    // "a2" from the first section is gone, so a rewritten question's text slots are cleared.
    EXPECT_TRUE(r.questions(1).Texts[2].isEmpty());
}

TEST(NativeReaderQuestions, NineThousandNineHundredNinetyNineQuestionsFit) {
    QString text = QStringLiteral("MNR\r\n0.45\r\nt\r\n1\r\n9999\r\n*QAA\r\n");
    for (int q = 1; q <= 9999; ++q)
        text += QStringLiteral("%1\r\nQ%2\r\nA\r\n;\r\n").arg(q % 5 + 1).arg(q);
    const Loaded r = read(Cp932::encode(text + QStringLiteral("<\r\n")));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.QCount, 9999);
    EXPECT_EQ(r.questions(9999).Texts[1], QStringLiteral("Q9999"));
    EXPECT_EQ(r.questions(9999).Imp, 9999 % 5 + 1);
}

TEST(NativeReaderQuestions, TenThousandthQuestionFailsNamingItsLine) {
    QString text = QStringLiteral("MNR\r\n0.45\r\nt\r\n1\r\n1\r\n*QAA\r\n");
    for (int q = 1; q <= 10000; ++q) text += QStringLiteral("3\r\nq\r\n;\r\n");
    const Loaded r = read(Cp932::encode(text + QStringLiteral("<\r\n")));
    // Question n's header is line 7 + 3 (n - 1).
    EXPECT_EQ(
        r.outcome.message,
        ReadOutcome::failure(QStringLiteral("30004行目: 問題が 9999 問を超えています")).message);
}

TEST(NativeReaderCategories, KidAfterQaaLeavesEveryQuestionInCategoryZero) {
    // The categories are named only after the questions, so the second fields 1 and 2 are not used
    // and every question stays in category 0.
    const Loaded r =
        read(withHeader({"*QAA", "3,1", "q", ";", "2,2", "q", ";", "<", "*KID", "一", "二", "<"}));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.KindCount, 2);
    EXPECT_EQ(r.questions(1).Kind, 0);
    EXPECT_EQ(r.questions(2).Kind, 0);
}

TEST(NativeReaderCategories, SeventeenthNameIsReadAndDropped) {
    // Seventeen names are given, but only sixteen are kept, so category 16 is the highest a
    // question can use.
    const Loaded r = read(withHeader({"*KID", "k1",  "k2",  "k3",   "k4",   "k5",  "k6",  "k7",
                                      "k8",   "k9",  "k10", "k11",  "k12",  "k13", "k14", "k15",
                                      "k16",  "k17", "<",   "*QAA", "3,16", "q",   ";",   "<"}));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.KindCount, 16);
    EXPECT_EQ(r.set.KindName[16], QStringLiteral("k16"));
    EXPECT_EQ(r.questions(1).Kind, 16);
}

TEST(NativeReaderCategories, RepeatedSectionStartsAgainAtCategoryOne) {
    const Loaded r = read(
        withHeader({"*KID", "a", "b", "c", "<", "*KID", "x", "<", "*QAA", "3,1", "q", ";", "<"}));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.KindCount, 1);
    EXPECT_EQ(r.set.KindName[1], QStringLiteral("x"));
}

TEST(NativeReaderCategories, EmptySectionMeansNoCategories) {
    // With no categories, the 7 is ignored rather than refused and the question stays in category
    // 0.
    const Loaded r = read(withHeader({"*KID", "<", "*QAA", "3,7", "q", ";", "<"}));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.KindCount, 0);
    EXPECT_EQ(r.questions(1).Kind, 0);
}

TEST(NativeReaderPresentation, EntriesAreNumberedInTheOrderTheyCome) {
    // A line starting with A begins an answer entry (kind 2) whose next line is the answer text. Q
    // begins a question entry (kind 1) with a line before and a line after. Entries are numbered 1
    // and 2 in file order.
    const Loaded r =
        read(withHeader({"*PRO", "A", "answer line", "Q", "pre", "post", "<", "*QAA", "<"}));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.ProKind[1], 2);
    EXPECT_EQ(r.set.ProAnswerEntry, 1);
    EXPECT_EQ(r.set.ProAnswerText, QStringLiteral("answer line"));
    EXPECT_EQ(r.set.ProKind[2], 1);
    EXPECT_TRUE(r.set.ProText[1][0].isEmpty());
    EXPECT_TRUE(r.set.ProText[1][1].isEmpty());
    EXPECT_EQ(r.set.ProText[2][0], QStringLiteral("pre"));
    EXPECT_EQ(r.set.ProText[2][1], QStringLiteral("post"));
}

TEST(NativeReaderPresentation, OtherLinesUseUpAnEntryAndFifthEntryIsSkippedToTheEnd) {
    // Tracing the entries: "x" gives entry 1 with kind 0. "q" gives entry 2 with kind 1, holding
    // p1 and s1. "zzz" gives entry 3 with kind 0. "a" gives entry 4 with kind 2 and answer "ans".
    // The fifth entry, "Q", is skipped up to the next "<", which swallows "no" and the first
    // "*QAA".
    const Loaded r = read(withHeader({"*PRO", "x", "q", "p1", "s1", "zzz", "a", "ans", "Q", "no",
                                      "*QAA", "<", "*QAA", "3", "q", ";", "<"}));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.ProKind[1], 0);
    EXPECT_EQ(r.set.ProKind[2], 1);
    EXPECT_EQ(r.set.ProText[2][0], QStringLiteral("p1"));
    EXPECT_EQ(r.set.ProKind[3], 0);
    EXPECT_EQ(r.set.ProKind[4], 2);
    EXPECT_EQ(r.set.ProAnswerEntry, 4);
    EXPECT_EQ(r.set.ProAnswerText, QStringLiteral("ans"));
    // The skipped lines up to the first "<" held a section name that did not count.
    EXPECT_EQ(r.set.QCount, 1);
}

TEST(NativeReaderSections, NamesIgnoreCaseButNotBlanks) {
    // Lines outside any section are ignored. " *QAA" with a leading blank is not a section name,
    // so its lines up to "<" are skipped. The lowercase "*kid" and "*qaa" both start sections.
    const Loaded r =
        read(withHeader({"before any section", " *QAA", "1", "skipped", ";", "<", "*kid", "k", "<",
                         "between", "*qaa", "2,1", "q", ";", "<", "after"}));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.set.KindCount, 1);
    EXPECT_EQ(r.set.QCount, 1);
    EXPECT_EQ(r.questions(1).Imp, 2);
    EXPECT_EQ(r.questions(1).Kind, 1);
}

TEST(NativeReaderSections, TerminatorsAreComparedExactly) {
    // "< " and " ;" are text lines of the question, not terminators.
    const Loaded r = read(withHeader({"*QAA", "3", "q", " ;", "< ", "x", ";", "<"}));
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.questions(1).Texts[2], QStringLiteral(" ;"));
    EXPECT_EQ(r.questions(1).Texts[3], QStringLiteral("< "));
    EXPECT_EQ(r.questions(1).Texts[4], QStringLiteral("x"));
}

struct FailureCase {
    const char* file;
    const char* description;
};

TEST(NativeReaderFailures, EachBrokenFileFailsNamingWhatAndWhere) {
    // Each fixture must be refused with exactly this description. A range message shows the
    // allowed span; for a category that is 0 up to the number of categories.
    const FailureCase cases[] = {
        {"empty_file.mnr", "ファイルが空です"},
        {"ends_inside_header.mnr", "ファイルが途中で終わっています（ヘッダーの途中、3行目の後）"},
        {"ends_after_line_5.mnr", "ファイルが途中で終わっています（ヘッダーの直後、5行目の後）"},
        {"ends_inside_pro_section.mnr",
         "ファイルが途中で終わっています（*PRO セクションの途中、8行目の後）"},
        {"ends_inside_kid_section.mnr",
         "ファイルが途中で終わっています（*KID セクションの途中、7行目の後）"},
        {"ends_inside_question.mnr",
         "ファイルが途中で終わっています（*QAA セクションの問題 1 の途中、9行目の後）"},
        {"ends_inside_qaa_section.mnr",
         "ファイルが途中で終わっています（*QAA セクションの途中、10行目の後）"},
        {"version_beyond_16_bits.mnr", "2行目: バージョン 400 は扱える範囲を超えています"},
        {"format_code_not_a_number.mnr", "4行目: 形式コードが数値ではありません"},
        {"format_code_beyond_16_bits.mnr", "4行目: 形式コード 40000 が大きすぎます"},
        {"question_count_beyond_16_bits.mnr", "5行目: 問題数 70000 が大きすぎます"},
        {"question_count_below_16_bits.mnr", "5行目: 問題数 -32769 が小さすぎます"},
        {"no_qaa_section.mnr", "問題がありません（*QAA セクションがありません）"},
        {"importance_empty.mnr", "7行目: 重要度が空です"},
        {"importance_not_a_number.mnr", "12行目: 重要度が数値ではありません"},
        {"importance_above_5.mnr", "7行目: 重要度 6 が範囲外です（1～5）"},
        {"importance_0.mnr", "7行目: 重要度 0 が範囲外です（1～5）"},
        {"importance_rounds_to_6.mnr", "7行目: 重要度 5.5 が範囲外です（1～5）"},
        {"importance_beyond_16_bits.mnr", "7行目: 重要度 99999 が範囲外です（1～5）"},
        {"category_empty.mnr", "10行目: 分野番号が空です"},
        {"category_not_a_number.mnr", "10行目: 分野番号が数値ではありません"},
        {"category_above_kind_count.mnr", "15行目: 分野番号 3 が範囲外です（0～2）"},
        {"category_negative.mnr", "10行目: 分野番号 -1 が範囲外です（0～1）"},
        {"fifth_text_line.mnr", "12行目: 問題 1 の文が4行を超えています（\";\" がありません）"},
        {"later_shorter_kid_section.mnr",
         "15行目: 問題 2 の分野番号 2 が分野の数 1 を超えています（20行目からの *KID セクション）"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.file);
        const Loaded r = read(fixture(c.file));
        EXPECT_EQ(r.outcome.kind, ReadOutcome::Kind::Refused);
        // The messages are compared as std::string so that a mismatch prints both texts readably.
        EXPECT_EQ(r.outcome.message.toStdString(),
                  ReadOutcome::failure(QString::fromUtf8(c.description)).message.toStdString());
    }
}

// A description quotes at most 30 characters of the file, so a line of megabytes cannot
// freeze the message box that lays it out.
TEST(NativeReaderFailures, QuotedFileTextIsCutWithAnEllipsis) {
    // A hundred thousand nines overflow every 16-bit field, and only their first 30 characters are
    // quoted.
    const std::string longDigits(100000, '9');
    // Thirty-one characters, one over the quoting limit, so the quote is cut to 30 and gets an
    // ellipsis; the 30-character case below stays whole with no ellipsis.
    const std::string thirtyOne = "1234567890123456789012345678901";
    const struct {
        const char* what;
        QByteArray bytes;
        QString description;
    } cases[] = {
        {"version", sjisLines({"MNR", longDigits.c_str(), "t", "1", "1", "*QAA", "<"}),
         QStringLiteral("2行目: バージョン %1… は扱える範囲を超えています").arg(QString(30, u'9'))},
        {"count", sjisLines({"MNR", "0.45", "t", "1", longDigits.c_str(), "*QAA", "<"}),
         QStringLiteral("5行目: 問題数 %1… が大きすぎます").arg(QString(30, u'9'))},
        {"importance", withHeader({"*QAA", (longDigits + ",0").c_str(), "q", ";", "<"}),
         QStringLiteral("7行目: 重要度 %1… が範囲外です（1～5）").arg(QString(30, u'9'))},
        {"31 characters", withHeader({"*QAA", (thirtyOne + ",0").c_str(), "q", ";", "<"}),
         QStringLiteral("7行目: 重要度 %1… が範囲外です（1～5）")
             .arg(QString::fromStdString(thirtyOne.substr(0, 30)))},
        {"30 characters stay whole",
         withHeader({"*QAA", (thirtyOne.substr(0, 30) + ",0").c_str(), "q", ";", "<"}),
         QStringLiteral("7行目: 重要度 %1 が範囲外です（1～5）")
             .arg(QString::fromStdString(thirtyOne.substr(0, 30)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded r = read(c.bytes);
        EXPECT_EQ(r.outcome.message.toStdString(),
                  ReadOutcome::failure(c.description).message.toStdString());
    }
}

TEST(NativeReaderFailures, NewerVersionIsCheckedBeforeTheRestOfTheHeader) {
    // Nothing after the version line: the version message still wins over the early end.
    const Loaded r = read(sjisLines({"MNR", "0.50"}));
    EXPECT_EQ(r.outcome.message, kNewerMessage);
    // Version is stored as 50 even though the file is refused.
    EXPECT_EQ(r.set.Version, 50);
}

}  // namespace
