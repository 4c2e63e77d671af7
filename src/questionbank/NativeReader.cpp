/*
 * Reads the program's own text question file into a QuestionSet and Questions. It first decodes
 * the bytes as UTF-8 or code page 932, then LineReader hands out lines and comma fields as views
 * into that text. NativeParser::run checks the MNR signature; readHeader then takes the version,
 * title, format code and count, and readBody walks the *QAA, *KID and *PRO sections until the file
 * ends. Each section reader consumes lines up to its "<" line. Each failure is stored in outcome_
 * through fail and returned by run, and the category of every question is checked only after the
 * last section.
 */
#include "questionbank/NativeReader.h"

#include <QStringView>
#include <vector>

#include "questionbank/Cp932.h"
#include "questionbank/NonAsciiUtf8.h"
#include "questionbank/QuotedText.h"

namespace {

const QString kHtmlMessage = QStringLiteral(
    "この問題ファイルはインターネットエクスプローラがインストールされていないと扱えません");
const QString kNewerMessage =
    QStringLiteral("この問題ファイルは新しいバージョンの「Mnemora」でないと扱えません");

constexpr int kNewestVersion = 45;

struct DecodedFile {
    QString text;
    bool lfEndsLine;
};

// A BOM, or bytes that isNonAsciiUtf8 accepts, mean UTF-8, and then LF always ends a line.
// Otherwise a code page 932 file that holds any CR ends its lines only at CR. There, a CR LF pair
// still counts as one break, and a lone LF stays inside the line.
DecodedFile decodeFile(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return {QString::fromUtf8(bytes.sliced(3)), true};
    if (isNonAsciiUtf8(bytes)) return {QString::fromUtf8(bytes), true};
    // A Shift-JIS file from a Linux editor has no CR at all; then LF is its line end.
    return {Cp932::decode(bytes), !bytes.contains('\r')};
}

// Only a to z are raised; every other character, full-width letters included, is returned
// unchanged.
char16_t upperAscii(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? static_cast<char16_t>(u - (u'a' - u'A')) : u;
}

// Only ASCII letters change case: a Unicode case mapping would let "*ＱＡＡ" or a Kelvin
// sign pass for a section name.
bool equalsUpper(QStringView line, QStringView upper) {
    if (line.size() != upper.size()) return false;
    for (qsizetype i = 0; i < line.size(); ++i)
        if (upperAscii(line[i]) != upper[i].unicode()) return false;
    return true;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// A decimal number scaled by 10^scaleDigits and rounded half to even. It works on the
// digits themselves, so that 0.455 × 100 is exactly 45.5 and becomes 46.
struct ScannedNumber {
    qsizetype end = 0;  // where the number stopped
    bool hasDigits = false;
    bool tooLarge = false;  // in magnitude, whatever the sign
    long long value = 0;
};

// Leading blanks and one sign are allowed. end stops at the first character that is not part of
// the number, so "12abc" leaves end at 2.
ScannedNumber scanNumber(QStringView s, int scaleDigits) {
    // Once the value passes 10^9, further digits only set tooLarge, so the value stays far below
    // the range of long long.
    constexpr long long kCeiling = 1'000'000'000;  // far past 16 bits, far from overflow
    ScannedNumber n;
    qsizetype i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    auto push = [&n](int digit) {
        if (n.value > kCeiling)
            n.tooLarge = true;
        else
            n.value = n.value * 10 + digit;
    };
    for (; i < s.size() && isDigit(s[i]); ++i) {
        n.hasDigits = true;
        push(s[i].unicode() - u'0');
    }
    int fractionDigits = 0;
    int roundDigit = 0;
    bool sticky = false;
    if (i < s.size() && s[i] == u'.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            n.hasDigits = true;
            const int digit = s[i].unicode() - u'0';
            // Fraction digits up to scaleDigits join the value, the next one becomes the rounding
            // digit, and any nonzero digit after that makes the number lie above the halfway
            // point.
            if (fractionDigits < scaleDigits)
                push(digit);
            else if (fractionDigits == scaleDigits)
                roundDigit = digit;
            else
                sticky = sticky || digit != 0;
            ++fractionDigits;
        }
    }
    // Missing fraction digits count as zeros: "12" with scaleDigits 2 becomes 1200.
    for (; fractionDigits < scaleDigits; ++fractionDigits) push(0);
    // Half to even on the magnitude: "2.5" gives 2, "3.5" gives 4, and "2.51" gives 3 because a
    // later digit is nonzero.
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || n.value % 2 != 0))) ++n.value;
    // The sign is applied after rounding, so "-2.5" gives -2, mirroring 2.5.
    if (negative) n.value = -n.value;
    n.end = i;
    return n;
}

bool fitsInt16(const ScannedNumber& n) {
    return !n.tooLarge && n.value >= -32768 && n.value <= 32767;
}

enum class FieldStatus { Ok, Empty, NotNumber, TooLarge, TooSmall };

// A whole field holding one number, blanks around it allowed, rounded to a 16-bit integer.
FieldStatus parseField(QStringView field, int& value) {
    const ScannedNumber n = scanNumber(field, 0);
    qsizetype end = n.end;
    while (end < field.size() && isBlank(field[end])) ++end;
    // A field with no digit is Empty when it is blank, and NotNumber otherwise, as "+", "." or
    // "abc" are.
    if (!n.hasDigits)
        return field.trimmed().isEmpty() ? FieldStatus::Empty : FieldStatus::NotNumber;
    // Only blanks may follow the number, so "12 3" and "12x" are NotNumber.
    if (end != field.size()) return FieldStatus::NotNumber;
    // Out of 16-bit range, the sign picks the message: "-40000" is TooSmall and "40000" is
    // TooLarge.
    if (!fitsInt16(n)) return n.value < 0 ? FieldStatus::TooSmall : FieldStatus::TooLarge;
    value = static_cast<int>(n.value);
    return FieldStatus::Ok;
}

// The decoded file as lines, handed out as views into it.
class LineReader {
  public:
    LineReader(QStringView text, bool lfEndsLine) : text_(text), lfEndsLine_(lfEndsLine) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    // The line last read (or being read by numeric fields), counted from 1.
    int lineNumber() const { return lineNumber_; }

    // The next line, or the rest of the line a numeric field stopped in.
    bool next(QStringView& line) {
        if (atEnd()) return false;
        // After a numeric field that stopped at a comma, the rest of that line keeps its line
        // number.
        beginLine();
        const qsizetype end = lineEnd(pos_);
        line = text_.sliced(pos_, end - pos_);
        pos_ = afterLineEnd(end);
        insideLine_ = false;
        return true;
    }

    // A numeric input field: blanks before it skipped, ended by a comma (the next field
    // continues on the same line) or by the end of the line.
    bool nextField(QStringView& field) {
        if (atEnd()) return false;
        beginLine();
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
        const qsizetype end = lineEnd(pos_);
        // The comma is searched only up to the line end, so a field never runs into the next line.
        const qsizetype comma = text_.sliced(pos_, end - pos_).indexOf(u',');
        if (comma >= 0) {
            field = text_.sliced(pos_, comma);
            pos_ += comma + 1;
            insideLine_ = true;
        } else {
            field = text_.sliced(pos_, end - pos_);
            pos_ = afterLineEnd(end);
            insideLine_ = false;
        }
        return true;
    }

  private:
    void beginLine() {
        if (!insideLine_) ++lineNumber_;
    }

    // The line ends at CR, or also at LF when lfEndsLine_ is set; it runs to the end of the text
    // if neither comes.
    qsizetype lineEnd(qsizetype from) const {
        const char16_t* data = text_.utf16();
        const qsizetype size = text_.size();
        qsizetype i = from;
        if (lfEndsLine_) {
            while (i < size && data[i] != u'\r' && data[i] != u'\n') ++i;
        } else {
            while (i < size && data[i] != u'\r') ++i;
        }
        return i;
    }

    // A CR LF pair is stepped over as one break in either mode. A final line break leaves pos_ at
    // the end, so no empty last line is returned.
    qsizetype afterLineEnd(qsizetype end) const {
        if (end >= text_.size()) return end;
        if (text_[end] == u'\r' && end + 1 < text_.size() && text_[end + 1] == u'\n')
            return end + 2;
        return end + 1;
    }

    QStringView text_;
    bool lfEndsLine_;
    qsizetype pos_ = 0;
    int lineNumber_ = 0;
    bool insideLine_ = false;
};

// What the reader was in the middle of, for the message of a file that ends too soon.
enum class Where { Header, AfterHeader, Kinds, Presentation, Questions, InQuestion };

class NativeParser {
  public:
    NativeParser(QStringView text, bool lfEndsLine, QuestionSet& set, Questions& questions)
        : lines_(text, lfEndsLine), set_(set), questions_(questions) {}

    ReadOutcome run() {
        QStringView line;
        if (!lines_.next(line)) return ReadOutcome::failure(QStringLiteral("ファイルが空です"));
        // A first line that does not begin with MNR, in either case, gives a silent outcome rather
        // than a failure.
        if (line.size() < 3 || !equalsUpper(line.first(3), u"MNR")) return ReadOutcome::silent();
        // A fourth character H or h marks the HTML kind of file, which is refused with its own
        // message.
        set_.HtmlFile = line.size() >= 4 && upperAscii(line[3]) == u'H';
        if (set_.HtmlFile) return ReadOutcome::refused(kHtmlMessage);
        if (readHeader() && readBody()) return ReadOutcome::loaded();
        return outcome_;
    }

  private:
    bool fail(const QString& description) {
        outcome_ = ReadOutcome::failure(description);
        return false;
    }

    // A description that names the line just read.
    bool failHere(const QString& what) {
        // The number is that of the line read last, which is the line a numeric field stopped in.
        return fail(QStringLiteral("%1行目: ").arg(lines_.lineNumber()) + what);
    }

    // Reads a line that must be there.
    bool readLine(QStringView& line, Where where) {
        if (lines_.next(line)) return true;
        return failPastEnd(where);
    }

    // Names the section being read and the last line number, so a truncated file says where it
    // broke off.
    bool failPastEnd(Where where) {
        QString context;
        switch (where) {
            case Where::Header:
                context = QStringLiteral("ヘッダーの途中");
                break;
            case Where::AfterHeader:
                context = QStringLiteral("ヘッダーの直後");
                break;
            case Where::Kinds:
                context = QStringLiteral("*KID セクションの途中");
                break;
            case Where::Presentation:
                context = QStringLiteral("*PRO セクションの途中");
                break;
            case Where::Questions:
                context = QStringLiteral("*QAA セクションの途中");
                break;
            case Where::InQuestion:
                context = QStringLiteral("*QAA セクションの問題 %1 の途中").arg(questionNumber_);
                break;
        }
        return fail(QStringLiteral("ファイルが途中で終わっています（%1、%2行目の後）")
                        .arg(context)
                        .arg(lines_.lineNumber()));
    }

    bool readNumericField(const QString& name, int16_t& target) {
        QStringView field;
        // A header field that is missing at the end of the file counts as a header cut short.
        if (!lines_.nextField(field)) return failPastEnd(Where::Header);
        int value = 0;
        switch (parseField(field, value)) {
            case FieldStatus::Ok:
                target = static_cast<int16_t>(value);
                return true;
            case FieldStatus::Empty:
                // An empty field is not an error here, unlike a question's header fields.
                target = 0;  // an empty input field reads as 0
                return true;
            case FieldStatus::TooLarge:
                return failHere(
                    name +
                    QStringLiteral(" %1 が大きすぎます").arg(quotedFileText(field.trimmed())));
            case FieldStatus::TooSmall:
                return failHere(
                    name +
                    QStringLiteral(" %1 が小さすぎます").arg(quotedFileText(field.trimmed())));
            case FieldStatus::NotNumber:
                break;
        }
        return failHere(name + QStringLiteral("が数値ではありません"));
    }

    bool readHeader() {
        QStringView line;
        if (!readLine(line, Where::Header)) return false;
        // The version is kept to two decimal places: "0.45" becomes 45 and "1" becomes 100.
        // "0.455" rounds half to even to 46 and is refused as newer than kNewestVersion.
        const ScannedNumber version = scanNumber(line, 2);
        if (!fitsInt16(version))
            return failHere(QStringLiteral("バージョン %1 は扱える範囲を超えています")
                                .arg(quotedFileText(line)));
        set_.Version = static_cast<int16_t>(version.value);
        if (set_.Version > kNewestVersion) {
            outcome_ = ReadOutcome::refused(kNewerMessage);
            return false;
        }
        if (!readLine(line, Where::Header)) return false;
        set_.Title = line.toString();
        if (!readNumericField(QStringLiteral("形式コード"), set_.QFormat)) return false;
        if (!readNumericField(QStringLiteral("問題数"), set_.QCount)) return false;
        // Room for the maximum is made before any question is read; readQuestions later sets
        // QCount to the number it actually found.
        questions_.reset(kMaxNativeQuestions);
        return true;
    }

    bool readBody() {
        bool sawQuestions = false;
        QStringView line;
        do {
            // At least one line must follow the header. Lines other than the three section names,
            // which must fill the whole line, are skipped.
            if (!readLine(line, Where::AfterHeader)) return false;
            if (equalsUpper(line, u"*QAA")) {
                // A repeated *QAA section stores from question 1 again and its count replaces the
                // earlier one.
                if (!readQuestions()) return false;
                sawQuestions = true;
            } else if (equalsUpper(line, u"*KID")) {
                if (!readKinds()) return false;
            } else if (equalsUpper(line, u"*PRO")) {
                if (!readPresentation()) return false;
            }
        } while (!lines_.atEnd());
        if (!sawQuestions)
            return fail(QStringLiteral("問題がありません（*QAA セクションがありません）"));
        // A shorter "*KID" section after the questions leaves some of them in a category that
        // has no name and that the test settings cannot select.
        for (int q = 1; q <= set_.QCount; ++q) {
            if (questions_(q).Kind > set_.KindCount)
                return fail(
                    QStringLiteral("%1行目: 問題 %2 の分野番号 %3 が分野の数 %4 を超えています"
                                   "（%5行目からの *KID セクション）")
                        .arg(headerLines_[q])
                        .arg(q)
                        .arg(questions_(q).Kind)
                        .arg(set_.KindCount)
                        .arg(kindsLine_));
        }
        return true;
    }

    bool readKinds() {
        // This is the number of the "*KID" line itself, which the late category check quotes.
        kindsLine_ = lines_.lineNumber();
        int n = 0;
        QStringView line;
        for (;;) {
            if (!readLine(line, Where::Kinds)) return false;
            if (line == u"<") break;
            // Names past kMaxKinds are read and dropped, so KindCount never exceeds kMaxKinds.
            if (n < kMaxKinds) set_.KindName[++n] = line.toString();
        }
        set_.KindCount = static_cast<int16_t>(n);
        return true;
    }

    bool readPresentation() {
        QStringView line;
        // Up to four entries: q or Q is followed by one line for each element of ProText[n], and a
        // or A by one answer line. Any other line uses up its slot and changes nothing.
        for (int n = 1; n <= 4; ++n) {
            if (!readLine(line, Where::Presentation)) return false;
            if (line == u"<") return true;
            if (line == u"q" || line == u"Q") {
                for (QString& text : set_.ProText[n]) {
                    if (!readLine(line, Where::Presentation)) return false;
                    text = line.toString();
                }
                set_.ProKind[n] = 1;
            } else if (line == u"a" || line == u"A") {
                if (!readLine(line, Where::Presentation)) return false;
                set_.ProAnswerText = line.toString();
                set_.ProKind[n] = 2;
                set_.ProAnswerEntry = static_cast<int16_t>(n);
            }
        }
        // After four entries, every line up to the closing "<" is skipped.
        do {
            if (!readLine(line, Where::Presentation)) return false;
        } while (line != u"<");
        return true;
    }

    // Converts a question header field. Values that the settings and the count table cannot
    // index are refused here rather than mended, so the file's author learns of them.
    bool readHeaderField(QStringView field, const QString& name, int low, int high, int& value) {
        // A value outside low to high and one outside 16 bits both get the same range message.
        switch (parseField(field, value)) {
            case FieldStatus::Ok:
                if (value >= low && value <= high) return true;
                break;
            case FieldStatus::Empty:
                return failHere(name + QStringLiteral("が空です"));
            case FieldStatus::NotNumber:
                return failHere(name + QStringLiteral("が数値ではありません"));
            case FieldStatus::TooLarge:
            case FieldStatus::TooSmall:
                break;
        }
        return failHere(name + QStringLiteral(" %1 が範囲外です（%2～%3）")
                                   .arg(quotedFileText(field.trimmed()))
                                   .arg(low)
                                   .arg(high));
    }

    bool readQuestions() {
        int n = 0;
        QStringView line;
        for (;;) {
            if (!readLine(line, Where::Questions)) return false;
            if (line == u"<") break;
            // The check comes before the question is stored, so exactly kMaxNativeQuestions
            // questions fit and one more is refused.
            if (n == kMaxNativeQuestions)
                return failHere(
                    QStringLiteral("問題が %1 問を超えています").arg(kMaxNativeQuestions));
            questionNumber_ = ++n;
            headerLines_[n] = lines_.lineNumber();
            Question& question = questions_(n);
            question = Question{};  // a repeated section leaves nothing of the earlier record
            // Fields 0 and 1 of the comma-separated header; a missing field 1 counts as 0.
            QStringView impField = line;
            QStringView kindField = u"0";
            if (const qsizetype comma = line.indexOf(u','); comma >= 0) {
                impField = line.first(comma);
                kindField = line.sliced(comma + 1);
                if (const qsizetype next = kindField.indexOf(u','); next >= 0)
                    kindField = kindField.first(next);
            }
            int imp = 0;
            if (!readHeaderField(impField, QStringLiteral("重要度"), 1, 5, imp)) return false;
            question.Imp = static_cast<int16_t>(imp);
            int kind = 0;
            // While no category is known yet, the field is not read at all and the question gets
            // category 0.
            if (set_.KindCount >= 1 &&
                !readHeaderField(kindField, QStringLiteral("分野番号"), 0, set_.KindCount, kind))
                return false;
            question.Kind = static_cast<int16_t>(kind);
            // One to four text lines go into Texts[1] to Texts[4] and a ";" line ends the
            // question; a fifth line before ";" is refused.
            for (int t = 0;;) {
                if (!readLine(line, Where::InQuestion)) return false;
                if (line == u";") break;
                if (t == 4)
                    return failHere(
                        QStringLiteral("問題 %1 の文が4行を超えています（\";\" がありません）")
                            .arg(n));
                question.Texts[++t] = line.toString();
            }
        }
        set_.QCount = static_cast<int16_t>(n);
        return true;
    }

    LineReader lines_;
    QuestionSet& set_;
    Questions& questions_;
    ReadOutcome outcome_;
    int questionNumber_ = 0;
    // Where each question's header and the last "*KID" section stand, for a refusal that
    // only the end of the file can make.
    std::vector<int> headerLines_ = std::vector<int>(kMaxNativeQuestions + 1, 0);
    int kindsLine_ = 0;
};

}  // namespace

ReadOutcome ReadNativeQuestionFile(const QByteArray& bytes, QuestionSet& set,
                                   Questions& questions) {
    const DecodedFile file = decodeFile(bytes);
    // The parser's views point into file.text, which lives until the whole expression is finished.
    return NativeParser(file.text, file.lfEndsLine, set, questions).run();
}
