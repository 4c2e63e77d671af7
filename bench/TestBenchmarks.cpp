// A test's own work: preparing a pass over a large set, and one answer cycle (judge, update the
// statistics, present the next question) that must cost the same for 100 and 9999 questions.
#include <benchmark/benchmark.h>

#include <memory>

#include "drill/TestDriver.h"
#include "program/ProgramState.h"
#include "support/FakeUiHost.h"
#include "support/RecordingMarkupSurface.h"
#include "views/AnswerWindowModel.h"
#include "views/DrawMarkup.h"

namespace {

// A host whose random source is a cheap generator and whose sounds are not kept.
class BenchHost : public FakeUiHost {
  public:
    double random() override {
        seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed_ >> 11) / 9007199254740992.0;
    }
    void playSound(const QString&) override {}

  private:
    uint64_t seed_ = 12345;
};

// A running test over `count` questions; every third one has five choices.
struct TestFixture {
    ProgramState state;
    BenchHost host;
    AnswerWindowModel answer{state};
    TestDriver driver{state, host, answer};
    RecordingMarkupSurface card{7605};

    explicit TestFixture(int count, int orderMode) {
        state.Marks.fill();
        state.ProgramFolder = QStringLiteral("/bench/");
        state.Questions.reset(count);
        QuestionSet& set = state.QuestionSet;
        set.QCount = static_cast<int16_t>(count);
        set.ImpSel.fill(true);
        set.TeiLimit = 9;
        set.ProText[1] = {QStringLiteral("\\c01問：\\c00"), QString()};
        for (int n = 1; n <= count; ++n) {
            Question& q = state.Questions(n);
            q.Imp = static_cast<int16_t>(n % 5 + 1);
            q.Tei = static_cast<int16_t>(n % 10);
            q.History = static_cast<int16_t>(n % 243);
            q.Texts[1] =
                QStringLiteral("第%1問　\\l1日本\\l0の都道府県で\\n面積が最も大きいのはどこ？")
                    .arg(n);
            q.Texts[2] = n % 3 == 0 ? QStringLiteral("?北海道|岩手県|福島県|長野県|新潟県")
                                    : QStringLiteral("北海道|ほっかいどう");
        }
        RebuildMatchTable(set, state.Questions);
        state.OrderMode = static_cast<int16_t>(orderMode);
        state.MatchCount = static_cast<int16_t>(count);
        state.TestLength = static_cast<int16_t>(count);
        driver.dialogs.settings = [this] { state.LoadStatus = 1; };
        driver.windows.clearCard = [this] { card.clear(); };
        driver.windows.drawCard = [this](const QString& text) { DrawMarkup(card, text); };
        answer.onAction = [this] { driver.dispatchPendingAction(); };
    }

    void answerRight() {
        if (answer.AnswerMode == QStringLiteral("1")) {
            answer.Choice_Click(state.CorrectChoice);
        } else {
            answer.answerText = QStringLiteral("ほっかいどう");
            answer.OKC_Click();
        }
    }
    void moveOn() {
        if (answer.AnswerMode == QStringLiteral("1"))
            answer.Choice_Click(1);
        else
            answer.OKC_Click();
    }
};

void BM_PreparePass9999(benchmark::State& bench) {
    TestFixture f(9999, 1);
    for (auto _ : bench) {
        f.state.TestLength = 9999;
        // A fresh first pass: the arrays, the walk over every question, the shuffle, and the
        // first question presented.
        f.driver.StartTest();
        benchmark::DoNotOptimize(f.driver.test().TestOrder.data());
    }
}
BENCHMARK(BM_PreparePass9999)->Unit(benchmark::kMicrosecond);

void answerCycle(benchmark::State& bench, int count) {
    TestFixture f(count, 2);
    f.driver.StartTest();
    for (auto _ : bench) {
        if (f.driver.test().TestPos >= f.state.TestLength) {
            bench.PauseTiming();
            f.state.TestLength = static_cast<int16_t>(count);
            f.driver.StartTest();
            bench.ResumeTiming();
        }
        f.answerRight();  // judged, statistics updated
        f.moveOn();       // the next question presented
    }
    benchmark::DoNotOptimize(f.state.Questions(1).Tei);
}

void BM_AnswerCycle100(benchmark::State& bench) { answerCycle(bench, 100); }
void BM_AnswerCycle9999(benchmark::State& bench) { answerCycle(bench, 9999); }
BENCHMARK(BM_AnswerCycle100);
BENCHMARK(BM_AnswerCycle9999);

}  // namespace
