// Every file of the fuzz corpora, run through the fuzz targets' own entries: no reader may
// break its invariants on them. Files named valid_* must be accepted and files named
// broken_* refused; the others (units the fuzzer found) only keep the invariants. The markup
// renderer refuses nothing, so its corpus holds valid_* seeds only.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <ostream>
#include <string>

#include "FuzzEntries.h"

namespace {

struct Target {
    const char* name;
    FuzzVerdict (*entry)(const uint8_t*, size_t);
    bool refuses = true;  // some inputs are not accepted
};

const Target kTargets[] = {
    {"fuzz_native_reader", FuzzNativeReader}, {"fuzz_fivechoice_reader", FuzzFiveChoiceReader},
    {"fuzz_score_reader", FuzzScoreReader},   {"fuzz_roster_reader", FuzzRosterReader},
    {"fuzz_markup", FuzzMarkup, false},
};

void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

QString corpusFolder(const Target& target) {
    return QStringLiteral(MNEMORA_FUZZ_CORPUS "/") + QString::fromLatin1(target.name);
}

FuzzVerdict run(const Target& target, const QString& path) {
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) return {false, "cannot open the corpus file"};
    const QByteArray bytes = input.readAll();
    return target.entry(reinterpret_cast<const uint8_t*>(bytes.constData()),
                        static_cast<size_t>(bytes.size()));
}

// One test per target that reads its folder when it runs, so a file added to the corpus is
// replayed without a rebuild.
class CorpusReplay : public testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryFileKeepsTheReaderInvariants) {
    const Target& target = GetParam();
    const QDir folder(corpusFolder(target));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        SCOPED_TRACE(folder.filePath(name).toStdString());
        const FuzzVerdict verdict = run(target, folder.filePath(name));
        EXPECT_EQ(verdict.broken, "");
        if (name.startsWith(QStringLiteral("valid_"))) {
            EXPECT_TRUE(verdict.accepted) << "a valid_ file was refused";
        }
        if (name.startsWith(QStringLiteral("broken_"))) {
            EXPECT_FALSE(verdict.accepted) << "a broken_ file was accepted";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) {
                             return std::string(info.param.name);
                         });

// A missing folder would replay nothing and pass; each target needs seeds of both kinds.
TEST(CorpusSeeds, EveryTargetHasAcceptedAndRefusedSeeds) {
    for (const Target& target : kTargets) {
        const QDir folder(corpusFolder(target));
        EXPECT_FALSE(folder.entryList({QStringLiteral("valid_*")}, QDir::Files).isEmpty())
            << target.name;
        EXPECT_EQ(folder.entryList({QStringLiteral("broken_*")}, QDir::Files).isEmpty(),
                  !target.refuses)
            << target.name;
    }
}

}  // namespace
