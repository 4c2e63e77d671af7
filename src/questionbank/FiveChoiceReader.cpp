#include "questionbank/FiveChoiceReader.h"

#include <array>

#include "questionbank/ByteString.h"
#include "questionbank/Cp932.h"

namespace {

constexpr int kGenres = 8;
constexpr qsizetype kBlock = 256;
constexpr qsizetype kHeaderSize = kGenres * kBlock;
constexpr qsizetype kNameSize = 16;
constexpr qsizetype kCountOffset = 18;
constexpr qsizetype kQuestionSize = 116;
constexpr qsizetype kChoiceSize = 28;
constexpr int kChoices = 5;
constexpr int kMaxCount = 32767;

QString decodeField(const QByteArray& bytes) { return Cp932::decode(TrimPad(bytes)); }

}  // namespace

ReadOutcome ReadFiveChoiceQuestionFile(const QByteArray& bytes, QuestionSet& set,
                                       Questions& questions) {
    const ReadOutcome wrongLength =
        ReadOutcome::refused(QStringLiteral("読み込みに失敗しました。\n()"));
    if (bytes.size() < kHeaderSize) return wrongLength;

    std::array<int, kGenres + 1> counts{};
    int total = 0;
    for (int g = 1; g <= kGenres; ++g) {
        const QByteArray block = bytes.sliced((g - 1) * kBlock, kBlock);
        set.KindName[g] = decodeField(block.first(kNameSize));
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
    if (bytes.size() != kHeaderSize + total * kBlock) return wrongLength;
    // An empty array would leave the test settings nothing to choose from.
    if (total == 0)
        return ReadOutcome::failure(QStringLiteral("問題がありません（問題数がすべて 0 です）"));

    set.QCount = static_cast<int16_t>(total);
    questions.reset(total);
    QByteArray record(kBlock, Qt::Uninitialized);
    char* const restored = record.data();
    const char* next = bytes.constData() + kHeaderSize;
    int n = 0;
    for (int g = 1; g <= kGenres; ++g) {
        for (int i = 0; i < counts[g]; ++i, next += kBlock) {
            for (qsizetype b = 0; b < kBlock; ++b) restored[b] = static_cast<char>(next[b] ^ 0x80);
            Question& question = questions(++n);
            question.Imp = 3;
            question.Kind = static_cast<int16_t>(g);
            question.Texts[1] = decodeField(record.first(kQuestionSize));
            QString answer = QStringLiteral("?");
            for (int l = 0; l < kChoices; ++l) {
                if (l > 0) answer += u'|';
                answer += decodeField(record.sliced(kQuestionSize + l * kChoiceSize, kChoiceSize));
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
