// Every seed and finding of the fuzz corpora, run through the fuzz targets' own entries:
// no reader may break its invariants on them. Files named valid_* must be accepted and
// files named broken_* refused; other files (fuzzer findings) only keep the invariants.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <ostream>
#include <vector>

#include "FuzzEntries.h"

namespace {

struct Target {
    const char* name;
    FuzzVerdict (*entry)(const uint8_t*, size_t);
};

const Target kTargets[] = {
    {"fuzz_native_reader", FuzzNativeReader},
    {"fuzz_fivechoice_reader", FuzzFiveChoiceReader},
    {"fuzz_score_reader", FuzzScoreReader},
    {"fuzz_roster_reader", FuzzRosterReader},
};

struct CorpusFile {
    Target target;
    QString path;
};

void PrintTo(const CorpusFile& file, std::ostream* os) { *os << file.path.toStdString(); }

QString corpusFolder(const Target& target) {
    return QStringLiteral(MNEMORA_FUZZ_CORPUS "/") + QString::fromLatin1(target.name);
}

std::vector<CorpusFile> corpusFiles() {
    std::vector<CorpusFile> files;
    for (const Target& target : kTargets) {
        const QDir folder(corpusFolder(target));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            files.push_back({target, folder.filePath(name)});
    }
    return files;
}

FuzzVerdict run(const CorpusFile& file) {
    QFile input(file.path);
    if (!input.open(QIODevice::ReadOnly)) return {false, "cannot open the corpus file"};
    const QByteArray bytes = input.readAll();
    return file.target.entry(reinterpret_cast<const uint8_t*>(bytes.constData()),
                             static_cast<size_t>(bytes.size()));
}

class CorpusReplay : public testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusReplay, KeepsTheReaderInvariants) {
    const CorpusFile& file = GetParam();
    const FuzzVerdict verdict = run(file);
    EXPECT_EQ(verdict.broken, "") << file.path.toStdString();
    const QString name = QFileInfo(file.path).fileName();
    if (name.startsWith(QStringLiteral("valid_"))) {
        EXPECT_TRUE(verdict.accepted) << file.path.toStdString() << " was refused";
    }
    if (name.startsWith(QStringLiteral("broken_"))) {
        EXPECT_FALSE(verdict.accepted) << file.path.toStdString() << " was accepted";
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay, testing::ValuesIn(corpusFiles()),
                         [](const testing::TestParamInfo<CorpusFile>& info) {
                             std::string name = std::string(info.param.target.name) + "_" +
                                                QFileInfo(info.param.path).fileName().toStdString();
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name + "_" + std::to_string(info.index);
                         });

// A missing folder would replay nothing and pass; each target needs seeds of both kinds.
TEST(CorpusSeeds, EveryTargetHasAcceptedAndRefusedSeeds) {
    for (const Target& target : kTargets) {
        const QDir folder(corpusFolder(target));
        EXPECT_FALSE(folder.entryList({QStringLiteral("valid_*")}, QDir::Files).isEmpty())
            << target.name;
        EXPECT_FALSE(folder.entryList({QStringLiteral("broken_*")}, QDir::Files).isEmpty())
            << target.name;
    }
}

}  // namespace
