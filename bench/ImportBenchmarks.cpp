// The conversion of a deck against reading back the question file it writes: an author who
// imports a deck should wait no longer than a few loads of it.
#include <benchmark/benchmark.h>

#include <QFile>

#include "InputGenerator.h"
#include "deckimport/DeckImport.h"

namespace {

constexpr int kCards = 9999;

const QString& deckPath() {
    static const QString path =
        InputGenerator::WriteTempFile(QStringLiteral("deck.tsv"), InputGenerator::TsvDeck(kCards));
    return path;
}

// The whole import but the check that follows it: disk read, decode, table and HTML, escapes,
// the code page 932 round trip and the crash-safe save (with its fsync).
void BM_ImportTsv9999(benchmark::State& state) {
    const QString& source = deckPath();
    const QString out = source + QStringLiteral(".mnr");
    const QByteArray sourceName = QFile::encodeName(source);
    const QByteArray outName = QFile::encodeName(out);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(out);  // the import never replaces a file
        state.ResumeTiming();
        const DeckImportResult result = ImportDeck(sourceName, source, outName);
        if (!result.written || result.cards != kCards) {
            state.SkipWithError("the generated deck did not convert");
            break;
        }
    }
}
BENCHMARK(BM_ImportTsv9999)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
