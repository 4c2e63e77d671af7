// One recount of the settings dialog's figures on a small and on a full file: the figures come
// from the MatchTable, so the time must not grow with the number of questions.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "InputGenerator.h"
#include "drill/SetTestOptionModel.h"
#include "program/ProgramState.h"
#include "questionbank/NativeReader.h"

namespace {

// A loaded set with retention levels spread over 0..9 and the dialog shown once on it.
struct SettingsFixture {
    ProgramState state;
    SetTestOptionModel model{state};
    bool ready = false;

    explicit SettingsFixture(int count) {
        QuestionSet& set = state.QuestionSet;
        set.FileName = QStringLiteral("settings.mnr");
        if (!ReadNativeQuestionFile(InputGenerator::NativeFile(count), set, state.Questions).ok()) {
            return;
        }
        for (int q = 1; q <= set.QCount; ++q) state.Questions(q).Tei = static_cast<int16_t>(q % 10);
        state.TestSettingsFromDefaults = true;
        model.show([](SetTestOptionModel& m) { m.cancelClicked(); });
        ready = set.QCount == count && model.matchCount() == count;
    }
};

SettingsFixture& fixture(int count) {
    static std::map<int, std::unique_ptr<SettingsFixture>> fixtures;
    auto& f = fixtures[count];
    if (!f) f = std::make_unique<SettingsFixture>(count);
    return *f;
}

void recount(benchmark::State& state, int count) {
    SettingsFixture& f = fixture(count);
    if (!f.ready) {
        state.SkipWithError("the question set could not be prepared");
        return;
    }
    for (auto _ : state) {
        f.model.RecountMatches();
        benchmark::DoNotOptimize(f.model.matchCount());
    }
    if (f.model.matchCount() != count) state.SkipWithError("the recount lost questions");
}

void BM_RecountSettings100(benchmark::State& state) { recount(state, 100); }
BENCHMARK(BM_RecountSettings100);

void BM_RecountSettings9999(benchmark::State& state) { recount(state, 9999); }
BENCHMARK(BM_RecountSettings9999);

}  // namespace
