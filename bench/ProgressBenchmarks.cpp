// The figures of the study-progress window on a full native file in 16 categories: after one
// verdict (the question counted again, the changed rows formatted afresh), and after a load or
// a change of student (every question counted again).
#include <benchmark/benchmark.h>

#include <memory>

#include "program/ProgramState.h"
#include "progress/StudyProgressModel.h"
#include "support/FakeUiHost.h"
#include "support/RecordingSettingsStore.h"

namespace {

constexpr int kCount = 9999;

// A loaded set with figures of every kind: levels 0..9, questions never asked, 16 categories.
struct ChartFixture {
    ProgramState state;
    RecordingSettingsStore settings;
    FakeUiHost host;
    StudyProgressModel model{state, settings, host};
    int redraws = 0;

    ChartFixture() {
        state.FileOpen = true;
        state.CurrentStudent = QStringLiteral("花子");
        QuestionSet& set = state.QuestionSet;
        set.FileName = QStringLiteral("bench.mnr");
        set.KindCount = kMaxKinds;
        for (int k = 1; k <= kMaxKinds; ++k) set.KindName[k] = QStringLiteral("分野%1").arg(k);
        state.Questions.reset(kCount);
        for (int q = 1; q <= kCount; ++q) {
            Question& question = state.Questions(q);
            question.Imp = static_cast<int16_t>(q % 5 + 1);
            question.Kind = static_cast<int16_t>(q % kMaxKinds + 1);
            question.Tei = static_cast<int16_t>(q % 10);
            question.AskCount = static_cast<int16_t>(q % 7);
            question.CorCount = static_cast<int16_t>((q % 7) / 2);
        }
        set.QCount = kCount;
        model.changed = [this] { ++redraws; };
        model.open();
    }
};

ChartFixture& fixture() {
    static const std::unique_ptr<ChartFixture> f = std::make_unique<ChartFixture>();
    return *f;
}

// Asked once more or once less, so that a figure changes at every call.
void answer(Question& question) {
    question.AskCount = static_cast<int16_t>(question.AskCount == 3 ? 4 : 3);
}

void BM_ChartModel9999(benchmark::State& bench) {
    ChartFixture* f = &fixture();
    const int before = f->redraws;
    constexpr int kAnswered = kCount / 2;
    for (auto _ : bench) {
        answer(f->state.Questions(kAnswered));
        f->model.refresh(kAnswered);
        benchmark::DoNotOptimize(f->model.figures().rows.data());
    }
    if (f->redraws - before != static_cast<int>(bench.iterations()))
        bench.SkipWithError("a verdict did not change the figures");
    if (f->model.figures().rows.back()[1] != QString::number(kCount))
        bench.SkipWithError("the figures lost questions");
}
BENCHMARK(BM_ChartModel9999);

void BM_ChartModelRecountAll9999(benchmark::State& bench) {
    ChartFixture* f = &fixture();
    const int before = f->redraws;
    for (auto _ : bench) {
        answer(f->state.Questions(1));
        f->model.statisticsReplaced();
        f->model.refresh();
        benchmark::DoNotOptimize(f->model.figures().rows.data());
    }
    if (f->redraws - before != static_cast<int>(bench.iterations()))
        bench.SkipWithError("a new count did not change the figures");
}
BENCHMARK(BM_ChartModelRecountAll9999);

}  // namespace
