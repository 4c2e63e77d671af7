#include "questionbank/FiveChoiceReader.h"

#include <QStringView>
#include <array>
#include <vector>

#include "questionbank/ByteString.h"
#include "questionbank/Cp932.h"

namespace {

constexpr int kGenres = 8;
constexpr qsizetype kBlock = 256;
constexpr qsizetype kHeaderSize = kGenres * kBlock;
constexpr qsizetype kNameSize = 16;
constexpr qsizetype kCountOffset = 18;
constexpr int kMaxCount = 32767;

// A record's text fields: the question, then choices 1 to 5 (the first one correct).
struct FieldPlace {
    qsizetype offset, size;
};
constexpr std::array<FieldPlace, 6> kFields{
    {{0, 116}, {116, 28}, {144, 28}, {172, 28}, {200, 28}, {228, 28}}};

// The text fields of every record, padding removed, joined by LF bytes: one decode of a few
// megabytes costs a fraction of 200 000 small ones. LF is no second byte of a double-byte
// character, so no field's decode reaches into the next; an LF inside a field decodes to one
// LF as well, and `innerLf` counts those so the walk over the decoded text can skip them.
struct JoinedFields {
    QByteArray bytes;
    std::vector<unsigned char> innerLf;  // per field, in file order
};

JoinedFields joinFields(const char* records, int count) {
    JoinedFields joined;
    joined.bytes.reserve(count * kBlock);
    joined.innerLf.reserve(static_cast<size_t>(count) * kFields.size());
    std::array<char, kBlock> restored;
    for (int i = 0; i < count; ++i, records += kBlock) {
        for (qsizetype b = 0; b < kBlock; ++b) restored[b] = static_cast<char>(records[b] ^ 0x80);
        for (const FieldPlace& place : kFields) {
            const QByteArray field =
                TrimPad(QByteArray::fromRawData(restored.data() + place.offset, place.size));
            joined.innerLf.push_back(static_cast<unsigned char>(field.count('\n')));
            joined.bytes += field;
            joined.bytes += '\n';
        }
    }
    return joined;
}

// Hands out the decoded fields one after the other.
class FieldWalk {
  public:
    FieldWalk(QStringView text, const std::vector<unsigned char>& innerLf)
        : text_(text), innerLf_(innerLf) {}

    QStringView next() {
        const qsizetype start = pos_;
        for (int lf = innerLf_[field_++]; lf >= 0; --lf) pos_ = text_.indexOf(u'\n', pos_) + 1;
        return text_.sliced(start, pos_ - 1 - start);
    }

  private:
    QStringView text_;
    const std::vector<unsigned char>& innerLf_;
    qsizetype pos_ = 0;
    size_t field_ = 0;
};

}  // namespace

ReadOutcome ReadFiveChoiceQuestionFile(const QByteArray& bytes, QuestionSet& set,
                                       Questions& questions) {
    // The box says nothing more than "()"; an author checking the file learns what is wrong.
    const ReadOutcome wrongLength =
        ReadOutcome::refused(QStringLiteral("読み込みに失敗しました。\n()"));
    if (bytes.size() < kHeaderSize)
        return wrongLength.toldOnTerminalAs(
            QStringLiteral("ファイルが %1 バイトしかなく、%2 バイトのヘッダーが途中で切れています")
                .arg(bytes.size())
                .arg(kHeaderSize));

    std::array<int, kGenres + 1> counts{};
    int total = 0;
    for (int g = 1; g <= kGenres; ++g) {
        const char* block = bytes.constData() + (g - 1) * kBlock;
        set.KindName[g] = Cp932::decode(TrimPad(QByteArray::fromRawData(block, kNameSize)));
        counts[g] = static_cast<unsigned char>(block[kCountOffset]) +
                    static_cast<unsigned char>(block[kCountOffset + 1]) * 256;
        if (counts[g] > kMaxCount)
            return ReadOutcome::failure(
                QStringLiteral("ジャンル %1 の問題数 %2 が大きすぎます").arg(g).arg(counts[g]));
        total += counts[g];
        if (total > kMaxCount)
            return ReadOutcome::failure(
                QStringLiteral("ジャンル %1 までの問題数の合計 %2 が大きすぎます")
                    .arg(g)
                    .arg(total));
    }
    if (const qsizetype expected = kHeaderSize + total * kBlock; bytes.size() != expected) {
        const qsizetype records = (bytes.size() - kHeaderSize) / kBlock;
        const qsizetype rest = (bytes.size() - kHeaderSize) % kBlock;
        QString what = QStringLiteral(
                           "ファイルの長さ %1 バイトが、ヘッダーの問題数の合計 %2 から決まる "
                           "%3 バイトと合いません")
                           .arg(bytes.size())
                           .arg(total)
                           .arg(expected);
        if (rest != 0)
            what += QStringLiteral("（問題 %1 のレコードが %2 バイトで切れています）")
                        .arg(records + 1)
                        .arg(rest);
        else
            what += QStringLiteral("（問題のレコードは %1 個あります）").arg(records);
        return wrongLength.toldOnTerminalAs(what);
    }
    // An empty array would leave the test settings nothing to choose from.
    if (total == 0)
        return ReadOutcome::failure(QStringLiteral("問題がありません（問題数がすべて 0 です）"));

    const JoinedFields joined = joinFields(bytes.constData() + kHeaderSize, total);
    const QString text = Cp932::decode(joined.bytes);
    FieldWalk fields(text, joined.innerLf);
    set.QCount = static_cast<int16_t>(total);
    questions.reset(total);
    int n = 0;
    for (int g = 1; g <= kGenres; ++g) {
        for (int i = 0; i < counts[g]; ++i) {
            Question& question = questions(++n);
            question.Imp = 3;
            question.Kind = static_cast<int16_t>(g);
            question.Texts[1] = fields.next().toString();
            QString answer = QStringLiteral("?");
            for (int l = 1; l <= 5; ++l) {
                if (l > 1) answer += u'|';
                answer += fields.next();
            }
            question.Texts[2] = answer;
        }
    }
    set.KindCount = kGenres;
    set.QFormat = 10;
    set.Title = QStringLiteral("ごたく問題データ ") + set.FileName;
    set.Version = 32;
    return ReadOutcome::loaded();
}
