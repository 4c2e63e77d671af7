// The all-questions list of a full native file: the model's rows and the window that shows
// them, against the floor of formatting the same cell texts into a plain vector.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <memory>

#include "InputGenerator.h"
#include "lists/QuestionListCells.h"
#include "lists/QuestionListModel.h"
#include "lists/QuestionListWindow.h"
#include "program/ProgramState.h"
#include "questionbank/NativeReader.h"
#include "support/RecordingSettingsStore.h"

namespace {

constexpr int kCount = 9999;

// Widgets need an application; the benchmarks run without a display.
void ensureApplication() {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "mnemora_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// The generated file as a load leaves it, with a student's figures of every kind.
const ProgramState& loadedState() {
    static const std::unique_ptr<ProgramState> state = [] {
        auto s = std::make_unique<ProgramState>();
        s->Marks.fill();
        s->CurrentStudent = QStringLiteral("花子");
        s->QuestionSet.FileName = QStringLiteral("bench.mnr");
        ReadNativeQuestionFile(InputGenerator::NativeFile(kCount), s->QuestionSet, s->Questions);
        for (int q = 1; q <= s->QuestionSet.QCount; ++q) {
            Question& question = s->Questions(q);
            question.AskCount = static_cast<int16_t>(q % 7);
            question.CorCount = static_cast<int16_t>((q % 7) / 2);
            question.History = static_cast<int16_t>(q % 243);
            question.Tei = static_cast<int16_t>(q % 10);
        }
        return s;
    }();
    return *state;
}

void BM_FillAllQuestionsList9999(benchmark::State& bench) {
    ensureApplication();
    const ProgramState& state = loadedState();
    if (state.QuestionSet.QCount != kCount) {
        bench.SkipWithError("the generated native file did not load");
        return;
    }
    RecordingSettingsStore settings;
    for (auto _ : bench) {
        QuestionListModel model(settings);
        model.load();
        model.fillAllQuestionsList(state);
        QuestionListWindow window(model, nullptr);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.findChild<QTreeView*>()->model()->rowCount());
    }
}
BENCHMARK(BM_FillAllQuestionsList9999)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FormatRows9999(benchmark::State& bench) {
    const ProgramState& state = loadedState();
    for (auto _ : bench) {
        std::vector<QString> cells;
        cells.reserve(static_cast<size_t>(kCount) * 8);
        for (int q = 1; q <= state.QuestionSet.QCount; ++q) {
            cells.push_back(QString::number(q));
            appendQuestionCells(cells, state.QuestionSet, state.Marks, state.Questions(q));
        }
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_FormatRows9999)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
