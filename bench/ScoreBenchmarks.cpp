// Saving and re-reading one student's statistics against writing and reading the same
// number of bytes with one call each; one verdict's save against the same bytes written,
// flushed and renamed in plain POSIX calls.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>

#include "InputGenerator.h"
#include "drill/TestDriver.h"
#include "program/ProgramState.h"
#include "questionbank/NativeReader.h"
#include "records/ScoreFile.h"
#include "support/FakeUiHost.h"
#include "views/AnswerWindowModel.h"

namespace {

constexpr int kQuestions = 9999;
// ready() requires the loaded student to be at index kBenchStudent among kStudents records.
constexpr int kStudents = 50;
constexpr int kBenchStudent = 25;

// A distinct name for each number.
QString studentName(int n) { return QStringLiteral("生徒%1番").arg(n); }

// A loaded set whose score file holds kStudents records, each written by the real writer.
struct ScoreFixture {
    ProgramState state;
    FakeUiHost host;
    QString scorePath;

    ScoreFixture() {
        const QByteArray bytes = InputGenerator::NativeFile(kQuestions);
        QuestionSet& set = state.QuestionSet;
        set.FilePath = InputGenerator::WriteTempFile(QStringLiteral("scores.mnr"), bytes);
        set.FileName = QFileInfo(set.FilePath).fileName();
        // A failed load stops the constructor here; the benchmarks rely on ready() to detect it.
        if (!ReadNativeQuestionFile(bytes, set, state.Questions).ok()) return;
        for (int s = 1; s <= kStudents; ++s) {
            state.CurrentStudent = studentName(s);
            // Each student is read first, then given figures that depend on q and s: q 3 with s 2
            // gives Tei 5, AskCount 6, CorCount 3 and History 23.
            ReadScores(state, host);
            for (int q = 1; q <= kQuestions; ++q) {
                Question& question = state.Questions(q);
                question.Tei = static_cast<int16_t>((q + s) % 10);
                question.AskCount = static_cast<int16_t>((q * s) % 40);
                question.CorCount = static_cast<int16_t>(question.AskCount / 2);
                question.History = static_cast<int16_t>((q * 7 + s) % 243);
            }
            WriteScores(state, host);
        }
        // The score file's path is derived from the question file's path, and the raw benchmarks
        // size their bytes by it.
        scorePath = ScoreFileName(set.FilePath);
        // Leaves student 25 loaded for every benchmark.
        state.CurrentStudent = studentName(kBenchStudent);
        ReadScores(state, host);
    }

    bool ready() const {
        return state.QuestionSet.QCount == kQuestions && state.ScoreMode == 0 &&
               state.StudentIndex == kBenchStudent && state.QuestionSet.StudentCount == kStudents &&
               host.messages.empty();
    }
};

ScoreFixture& fixture() {
    // Built on first use and shared by all four benchmarks, so what one saves is what the next one
    // finds.
    static ScoreFixture f;
    return f;
}

void BM_ScoresRoundTrip9999(benchmark::State& state) {
    ScoreFixture& f = fixture();
    if (!f.ready()) {
        state.SkipWithError("the score file with 50 students could not be prepared");
        return;
    }
    for (auto _ : state) {
        // Set before each write so that the figures count as changed.
        f.state.ScoresDirty = true;
        const bool written = WriteScores(f.state, f.host);
        ReadScores(f.state, f.host);
        // A round trip counts only if the write succeeded and the read left LoadStatus at -1 with
        // the same student selected.
        if (!written || f.state.LoadStatus != -1 || f.state.StudentIndex != kBenchStudent) {
            state.SkipWithError("the score round trip failed");
            break;
        }
    }
    // Two passes over the score file per iteration: one write and one read.
    state.SetBytesProcessed(state.iterations() * 2 * QFileInfo(f.scorePath).size());
}
BENCHMARK(BM_ScoresRoundTrip9999)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawIO9999(benchmark::State& state) {
    ScoreFixture& f = fixture();
    const qint64 size = QFileInfo(f.scorePath).size();
    if (!f.ready() || size <= 0) {
        state.SkipWithError("the score file with 50 students could not be prepared");
        return;
    }
    // The same byte count as the score file, moved with one write call and one read call and no
    // format work.
    const QByteArray out(size, 'x');
    QByteArray in(size, Qt::Uninitialized);
    // The empty file only supplies a path in the temporary folder; each iteration truncates it.
    const QString path = InputGenerator::WriteTempFile(QStringLiteral("raw.bin"), {});
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != size) {
            state.SkipWithError("cannot write the raw file");
            break;
        }
        file.close();
        if (!file.open(QIODevice::ReadOnly) || file.read(in.data(), size) != size) {
            state.SkipWithError("cannot read the raw file");
            break;
        }
        benchmark::DoNotOptimize(in.data());
    }
    state.SetBytesProcessed(state.iterations() * 2 * size);
}
BENCHMARK(BM_RawIO9999)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the program does after a first-pass verdict: the driver's save of the statistics,
// here of student 25 of 50 in a file of 9999 questions (about 2 MB). The slowest save is
// reported beside the median: the learner's keys are guarded for 300 ms after a verdict.
void BM_SaveAfterVerdict9999x50(benchmark::State& state) {
    ScoreFixture& f = fixture();
    if (!f.ready()) {
        state.SkipWithError("the score file with 50 students could not be prepared");
        return;
    }
    AnswerWindowModel answer(f.state, f.host);
    TestDriver driver(f.state, f.host, answer);
    double worst = 0;
    int16_t verdict = 0;
    for (auto _ : state) {
        // The judged question advances by one each iteration and cycles through 1 to 9999, and its
        // Tei changes every time: the first iteration sets question 1 to Tei 1, the tenth sets
        // question 10 to Tei 0.
        Question& judged = f.state.Questions(1 + verdict % kQuestions);
        judged.Tei = static_cast<int16_t>(++verdict % 10);
        f.state.ScoresDirty = true;
        // Only saveVerdict is timed here, to find the slowest save; the benchmark's own timer
        // covers the whole iteration.
        const auto start = std::chrono::steady_clock::now();
        driver.saveVerdict();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
        // A good save clears the dirty flag and posts no message to the host.
        if (f.state.ScoresDirty || !f.host.messages.empty()) {
            state.SkipWithError("the verdict's save failed");
            break;
        }
    }
    state.counters["worst_ms"] = worst;
    state.SetBytesProcessed(state.iterations() * QFileInfo(f.scorePath).size());
}
BENCHMARK(BM_SaveAfterVerdict9999x50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same bytes to a new file, flushed to disk and renamed over the old one.
void BM_RawSaveWhole9999x50(benchmark::State& state) {
    ScoreFixture& f = fixture();
    QFile scores(f.scorePath);
    if (!f.ready() || !scores.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the score file with 50 students could not be prepared");
        return;
    }
    // The current bytes are copied once to a separate target, so the real score file is left
    // untouched.
    const QByteArray bytes = scores.readAll();
    const QByteArray target =
        QFile::encodeName(InputGenerator::WriteTempFile(QStringLiteral("rawsave.SCR"), bytes));
    const QByteArray temp = target + ".new";
    for (auto _ : state) {
        // Each save rewrites the .new file from scratch, fsyncs it and renames it over the target;
        // a short write or a failed fsync counts as failure, and the descriptor is closed either
        // way.
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok = fd >= 0 && ::write(fd, bytes.constData(), bytes.size()) == bytes.size() &&
                        ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok || ::rename(temp.constData(), target.constData()) != 0) {
            state.SkipWithError("cannot save the raw file");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_RawSaveWhole9999x50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
