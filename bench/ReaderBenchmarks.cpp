// Both question-file readers against their floor: the same bytes read from disk and
// converted from Shift-JIS with nothing else done.
#include <benchmark/benchmark.h>

#include <QFile>

#include "InputGenerator.h"
#include "questionbank/Cp932.h"
#include "questionbank/FiveChoiceReader.h"
#include "questionbank/NativeReader.h"

namespace {

constexpr int kNativeCount = 9999;
constexpr int kFiveChoiceCount = 32767;

const QString& nativePath() {
    static const QString path = InputGenerator::WriteTempFile(
        QStringLiteral("bench.mnr"), InputGenerator::NativeFile(kNativeCount));
    return path;
}

const QString& fiveChoicePath() {
    static const QString path = InputGenerator::WriteTempFile(
        QStringLiteral("bench.5tq"), InputGenerator::FiveChoiceFile(kFiveChoiceCount));
    return path;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// What loading a native file costs without any window: the disk read and the reader.
void BM_ReadNative9999(benchmark::State& state) {
    const QString& path = nativePath();
    QuestionSet set;
    Questions questions;
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = readAll(path);
        const ReadOutcome outcome = ReadNativeQuestionFile(bytes, set, questions);
        if (!outcome.ok() || set.QCount != kNativeCount) {
            state.SkipWithError("the generated native file did not load");
            break;
        }
        size = bytes.size();
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReadNative9999)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeNative9999(benchmark::State& state) {
    const QString& path = nativePath();
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = readAll(path);
        QString text = Cp932::decode(bytes);
        benchmark::DoNotOptimize(text.data());
        size = bytes.size();
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_DecodeNative9999)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadFiveChoice32767(benchmark::State& state) {
    const QString& path = fiveChoicePath();
    QuestionSet set;
    set.FileName = QStringLiteral("bench.5tq");
    Questions questions;
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = readAll(path);
        const ReadOutcome outcome = ReadFiveChoiceQuestionFile(bytes, set, questions);
        if (!outcome.ok() || set.QCount != kFiveChoiceCount) {
            state.SkipWithError("the generated five-choice file did not load");
            break;
        }
        size = bytes.size();
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReadFiveChoice32767)->Unit(benchmark::kMillisecond)->UseRealTime();

// The six text fields of every record restored and converted, each on its own. The padding
// is cut by a plain scan from the end: 0xA0 is no code page 932 character, and converting
// it byte by byte as an error would make the floor slower than the reader.
void BM_DecodeFiveChoice32767(benchmark::State& state) {
    constexpr qsizetype kHeader = 2048;
    constexpr qsizetype kRecord = 256;
    constexpr qsizetype kFieldStarts[] = {0, 116, 144, 172, 200, 228, kRecord};
    const QString& path = fiveChoicePath();
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = readAll(path);
        char restored[kRecord];
        for (qsizetype at = kHeader; at + kRecord <= bytes.size(); at += kRecord) {
            for (qsizetype b = 0; b < kRecord; ++b)
                restored[b] = static_cast<char>(bytes[at + b] ^ 0x80);
            for (int f = 0; f < 6; ++f) {
                qsizetype end = kFieldStarts[f + 1];
                while (end > kFieldStarts[f] && restored[end - 1] == static_cast<char>(0xA0)) --end;
                QString text = Cp932::decode(restored + kFieldStarts[f], end - kFieldStarts[f]);
                benchmark::DoNotOptimize(text.data());
            }
        }
        size = bytes.size();
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_DecodeFiveChoice32767)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
