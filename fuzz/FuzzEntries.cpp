/*
 * Each entry runs one reader on raw input bytes and checks the ranges and counts its results must
 * keep, through a Checks object that remembers only the first failure. The verdict says whether
 * the reader accepted the input and which check broke. The question readers and the score reader
 * end by rebuilding the match table and requiring it to count every question. The roster entry
 * also saves and rereads its names. The markup entry draws the text at two widths and once more
 * repeated at length.
 */
#include "FuzzEntries.h"

#include <QByteArray>
#include <QString>

#include "program/ProgramState.h"
#include "questionbank/ByteString.h"
#include "questionbank/Cp932.h"
#include "questionbank/FiveChoiceReader.h"
#include "questionbank/NativeReader.h"
#include "records/RosterFile.h"
#include "records/ScoreFile.h"
#include "support/RecordingMarkupSurface.h"
#include "views/DrawMarkup.h"

namespace {

// Keeps the first failed check's description.
class Checks {
  public:
    // Later failures are ignored, so the verdict names the earliest broken check; the checks
    // themselves still run after a failure.
    void operator()(bool holds, const std::string& what) {
        if (!holds && broken_.empty()) broken_ = what;
    }
    FuzzVerdict verdict(bool accepted) const { return {accepted, broken_}; }

  private:
    std::string broken_;
};

// Prefix for a description: at("question", 7) gives "question 7: ".
std::string at(const char* what, int n) {
    return std::string(what) + " " + std::to_string(n) + ": ";
}
std::string str(int value) { return std::to_string(value); }

// The bytes in place: a reader that reads one byte too far trips the address sanitizer.
QByteArray view(const uint8_t* data, size_t size) {
    // No copy is made, so the array is valid only while the caller's data is, which here is for
    // the length of one entry call.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                   static_cast<qsizetype>(size));
}

// Sums every cell at every level of MatchTable; callers compare this sum with the question count.
int matchTableTotal(const QuestionSet& set) {
    int total = 0;
    for (const auto& byKind : set.MatchTable)
        for (const auto& byTei : byKind)
            for (const int16_t cell : byTei) total += cell;
    return total;
}

// A refusal must carry a message unless the reader marked it Silent.
void checkRefusal(Checks& check, const ReadOutcome& outcome) {
    check(outcome.kind == ReadOutcome::Kind::Silent || !outcome.message.isEmpty(),
          "a refusal without a message");
}

// The score entry's fixed set has 37 questions over 3 kinds, so kScoreStride is 20 + 4 * 37 = 168
// bytes, used below as one student's record size.
constexpr int kScoreQuestions = 37;
constexpr int kScoreKinds = 3;
constexpr qsizetype kScoreStride = 20 + 4 * kScoreQuestions;

// One student's statistics read from the bytes into a set whose statistics start out of range,
// so a question the reader skipped shows.
bool applyScores(Checks& check, const QByteArray& bytes, const QString& student) {
    ProgramState state;
    QuestionSet& set = state.QuestionSet;
    set.QCount = kScoreQuestions;
    set.KindCount = kScoreKinds;
    state.Questions.reset(kScoreQuestions);
    for (int q = 1; q <= kScoreQuestions; ++q) {
        Question& question = state.Questions(q);
        question.Imp = static_cast<int16_t>(1 + q % 5);
        question.Kind = static_cast<int16_t>(q % (kScoreKinds + 1));
        question.Tei = -1;
        question.AskCount = -1;
        question.CorCount = -1;
        question.History = -1;
    }
    // ScoreMode starts at 1; the checks below require the reader to leave 0 when the record is
    // found and 2 when it is not.
    state.CurrentStudent = student;
    state.ScoreMode = 1;
    const bool found = ApplyScoreBytes(bytes, state) == ScoreBytesMatch::Found;

    // Bytes past the first 22, divided by the stride and rounded up, so a partial last record
    // counts: 191 bytes gives (169 + 167) / 168 = 2, and 22 bytes or fewer give 0.
    const qsizetype present =
        bytes.size() > 22 ? (bytes.size() - 22 + kScoreStride - 1) / kScoreStride : 0;
    check(set.StudentCount >= 0 && set.StudentCount <= present,
          "StudentCount " + str(set.StudentCount) + " with " + std::to_string(present) +
              " records in the file");
    if (found) {
        check(state.ScoreMode == 0, "a found record leaves ScoreMode " + str(state.ScoreMode));
        check(state.StudentIndex >= 1 && state.StudentIndex <= set.StudentCount,
              "StudentIndex " + str(state.StudentIndex) + " outside 1.." + str(set.StudentCount));
    } else {
        check(state.ScoreMode == 2, "no record leaves ScoreMode " + str(state.ScoreMode));
        check(state.StudentIndex == 0, "no record leaves StudentIndex " + str(state.StudentIndex));
    }
    for (int q = 1; q <= kScoreQuestions; ++q) {
        const Question& question = state.Questions(q);
        check(question.Tei >= 0 && question.Tei <= 9,
              at("question", q) + "Tei " + str(question.Tei) + " outside 0..9");
        check(question.AskCount >= 0 && question.AskCount <= 255,
              at("question", q) + "AskCount " + str(question.AskCount) + " outside 0..255");
        check(question.CorCount >= 0 && question.CorCount <= question.AskCount,
              at("question", q) + "CorCount " + str(question.CorCount) + " outside 0..AskCount " +
                  str(question.AskCount));
        check(question.History >= 0 && question.History <= 242,
              at("question", q) + "History " + str(question.History) + " outside 0..242");
        // A student with no record must start at Tei 5 with no asks, no correct answers and no
        // history.
        if (!found)
            check(question.Tei == 5 && question.AskCount == 0 && question.CorCount == 0 &&
                      question.History == 0,
                  at("question", q) + "a student without a record does not start fresh");
    }
    // The table is rebuilt from whatever statistics the reader left and must still count all 37
    // questions.
    RebuildMatchTable(set, state.Questions);
    check(matchTableTotal(set) == kScoreQuestions, "the count table holds " +
                                                       str(matchTableTotal(set)) + " of " +
                                                       str(kScoreQuestions) + " questions");
    return found;
}

}  // namespace

FuzzVerdict FuzzNativeReader(const uint8_t* data, size_t size) {
    QuestionSet set;
    Questions questions;
    // The set starts as a load starts it, so every field checked below comes from the reset or
    // from the reader.
    ResetForLoad(set);
    const ReadOutcome outcome = ReadNativeQuestionFile(view(data, size), set, questions);
    Checks check;
    if (!outcome.ok()) {
        checkRefusal(check, outcome);
        return check.verdict(false);
    }
    check(!set.HtmlFile, "an HTML file loaded");
    check(set.Version <= 45, "version " + str(set.Version) + " loaded");
    check(set.QCount >= 0 && set.QCount <= kMaxNativeQuestions,
          "QCount " + str(set.QCount) + " outside 0..9999");
    // QCount can be in range and still exceed the array the reader sized, and the loop below
    // indexes questions(q) up to QCount.
    check(set.QCount <= questions.upperBound(),
          "QCount " + str(set.QCount) + " beyond the array's " + str(questions.upperBound()));
    check(set.KindCount >= 0 && set.KindCount <= kMaxKinds,
          "KindCount " + str(set.KindCount) + " outside 0..16");
    check(set.ProAnswerEntry >= 1 && set.ProAnswerEntry <= 4,
          "ProAnswerEntry " + str(set.ProAnswerEntry) + " outside 1..4");
    for (int n = 1; n <= 4; ++n)
        check(set.ProKind[n] >= 0 && set.ProKind[n] <= 2,
              at("entry", n) + "ProKind " + str(set.ProKind[n]));
    // A bad header stops here, because the question loop trusts QCount and KindCount.
    if (!check.verdict(true).broken.empty()) return check.verdict(true);
    for (int q = 1; q <= set.QCount; ++q) {
        const Question& question = questions(q);
        check(question.Imp >= 1 && question.Imp <= 5,
              at("question", q) + "Imp " + str(question.Imp) + " outside 1..5");
        check(
            question.Kind >= 0 && question.Kind <= set.KindCount,
            at("question", q) + "Kind " + str(question.Kind) + " outside 0.." + str(set.KindCount));
    }
    // With every retention level 0, each question must land in the settings' count table.
    RebuildMatchTable(set, questions);
    check(matchTableTotal(set) == set.QCount, "the count table holds " + str(matchTableTotal(set)) +
                                                  " of " + str(set.QCount) + " questions");
    return check.verdict(true);
}

FuzzVerdict FuzzFiveChoiceReader(const uint8_t* data, size_t size) {
    QuestionSet set;
    // Set before the read because the title checked below must contain this name.
    set.FileName = QStringLiteral("fuzz.5tq");
    Questions questions;
    ResetForLoad(set);
    const ReadOutcome outcome = ReadFiveChoiceQuestionFile(view(data, size), set, questions);
    Checks check;
    if (!outcome.ok()) {
        checkRefusal(check, outcome);
        return check.verdict(false);
    }
    // A load implies the exact size of 2048 bytes plus 256 per question, so 3 questions need 2816
    // bytes.
    check(set.QCount >= 1 && size == 2048 + 256 * static_cast<size_t>(set.QCount),
          "QCount " + str(set.QCount) + " for a file of " + std::to_string(size) + " bytes");
    check(set.QCount <= questions.upperBound(),
          "QCount " + str(set.QCount) + " beyond the array's " + str(questions.upperBound()));
    check(set.KindCount == 8, "KindCount " + str(set.KindCount));
    check(set.Version == 32 && set.QFormat == 10, "version or format code");
    check(set.Title == QStringLiteral("ごたく問題データ fuzz.5tq"),
          "title " + set.Title.toStdString());
    if (!check.verdict(true).broken.empty()) return check.verdict(true);
    // Kinds start from 1, never fall and stay at most 8: kinds 1, 1, 3, 8 pass, while 2 then 1
    // fails at the second question.
    int previousKind = 1;
    for (int q = 1; q <= set.QCount; ++q) {
        const Question& question = questions(q);
        check(question.Imp == 3, at("question", q) + "Imp " + str(question.Imp));
        check(question.Kind >= previousKind && question.Kind <= 8,
              at("question", q) + "Kind " + str(question.Kind) + " out of genre order");
        previousKind = question.Kind;
        // An answer must start with '?' and hold at least four '|', which makes five parts.
        check(question.Texts[2].startsWith(u'?') && question.Texts[2].count(u'|') >= 4,
              at("question", q) + "answer text is not a five-way choice");
        check(question.Texts[3].isEmpty() && question.Texts[4].isEmpty(),
              at("question", q) + "texts 3 and 4 are not empty");
    }
    RebuildMatchTable(set, questions);
    check(matchTableTotal(set) == set.QCount, "the count table holds " + str(matchTableTotal(set)) +
                                                  " of " + str(set.QCount) + " questions");
    return check.verdict(true);
}

// Both runs use fresh sets and share one Checks; only the named student's run decides acceptance.
FuzzVerdict FuzzScoreReader(const uint8_t* data, size_t size) {
    const QByteArray bytes = view(data, size);
    Checks check;
    applyScores(check, bytes, QString());
    const bool found = applyScores(check, bytes, QStringLiteral("山田太郎"));
    return check.verdict(found);
}

FuzzVerdict FuzzRosterReader(const uint8_t* data, size_t size) {
    const QByteArray bytes = view(data, size);
    const QStringList names = ParseRoster(bytes);
    Checks check;
    // CR and LF each count as a line end, so a CRLF pair counts twice; the bound allows one name
    // more than there are line ends.
    const qsizetype lineEnds = bytes.count('\r') + bytes.count('\n');
    check(names.size() <= lineEnds + 1,
          std::to_string(names.size()) + " names from " + std::to_string(lineEnds) + " line ends");
    // A UTF-8 byte-order mark alone is no line at all.
    const bool noText = bytes.isEmpty() || bytes == QByteArrayLiteral("\xEF\xBB\xBF");
    // Any other input with bytes must give at least one name.
    check(noText || !names.isEmpty(), "a file with bytes gives no name");
    for (int i = 0; i < names.size(); ++i) {
        check(ByteLen(names[i]) <= kNameBytes,
              at("name", i + 1) + std::to_string(ByteLen(names[i])) + " bytes");
        check(!names[i].contains(u'\r') && !names[i].contains(u'\n'),
              at("name", i + 1) + "holds a line end");
    }
    // What the student window saves must read back as it was shown, from the first save on.
    const QStringList saved = ParseRoster(RosterBytes(names));
    // The first save may change a name's text but not the number of names; a second save must
    // reproduce the first exactly.
    const QStringList savedAgain = ParseRoster(RosterBytes(saved));
    check(saved.size() == names.size(), "saving changes the number of names");
    check(savedAgain == saved, "a saved roster reads back changed");
    return check.verdict(!names.isEmpty());
}

FuzzVerdict FuzzMarkup(const uint8_t* data, size_t size) {
    // fromUtf8 replaces invalid bytes, so every input becomes some markup.
    const QString markup = QString::fromUtf8(view(data, size));
    Checks check;
    // Counted in code points, the unit each print must hold exactly one of.
    const qsizetype characters = markup.toUcs4().size();

    RecordingMarkupSurface wide;
    DrawMarkup(wide, markup);
    check(wide.text() == markupPlainText(markup), "the plain text differs from what is drawn");
    check(static_cast<qsizetype>(wide.prints.size()) <= characters,
          "more characters printed than the text holds");
    for (const RecordingMarkupSurface::Print& p : wide.prints)
        check(p.text.toUcs4().size() == 1, "a print of other than one character");
    // Every size the renderer asks for must lie between 0 and just under 100 points.
    for (const double points : wide.requestedSizes)
        check(points >= 0 && points < 100, "a size of " + std::to_string(points) + " points");

    // Ten characters of 12 points to a line: no character may start where it reaches the edge,
    // unless it starts a line.
    constexpr double kWidth = 1200;
    RecordingMarkupSurface narrow(kWidth);
    DrawMarkup(narrow, markup);
    // Breaking lines may move characters but may not drop or add any.
    check(narrow.prints.size() == wide.prints.size(), "breaking lines changes what is printed");
    for (const RecordingMarkupSurface::Print& p : narrow.prints)
        check(p.x == 0 || p.x + p.size * 10 < kWidth, "a character drawn across the right edge");

    // Empty markup is skipped, or the loop would never grow. The text is repeated to at least
    // kMarkupRepeatedLength UTF-16 units: 3 units becomes 40002.
    if (!markup.isEmpty()) {
        QString repeated;
        repeated.reserve(kMarkupRepeatedLength + markup.size());
        while (repeated.size() < kMarkupRepeatedLength) repeated += markup;
        const QString plain = markupPlainText(repeated);
        check(plain.size() <= repeated.size(), "the plain text outgrows its markup");
    }
    return check.verdict(true);
}
