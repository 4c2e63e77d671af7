#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

#include "drill/EndMenuModel.h"
#include "drill/SetTestOptionModel.h"
#include "drill/TestDriver.h"
#include "program/ProgramState.h"
#include "records/ScoreFile.h"
#include "shell/MainWindowModel.h"
#include "support/FakeUiHost.h"
#include "support/RecordingSettingsStore.h"
#include "support/TestFiles.h"
#include "views/AnswerWindowModel.h"

namespace {

const QString kFixture = QStringLiteral(MNEMORA_TEST_DATA "/whole/drill.mnr");
const QString kStudent = QStringLiteral("太郎");
const QDateTime kModified(QDate(2026, 12, 1), QTime(10, 30, 0));

// One program as main.cpp builds it, with the Qt windows replaced by what they forward: the
// settings dialog and the end menu run their models from scripts, and the answer window's
// hand-over is queued and run after its handler has returned.
struct Program {
    explicit Program(RecordingSettingsStore& settings)
        : answer(state, host),
          driver(state, host, answer),
          options(state),
          model(state, host, settings, driver) {
        driver.dialogs.settings = [this] {
            options.show([this](SetTestOptionModel& dialog) {
                settingsSeen.push_back(dialog.gaitoText());
                if (settingsScript) settingsScript(dialog);
            });
        };
        driver.dialogs.endMenu = [this](EndMenuModel& menu) {
            menus.push_back({menu.Label1(), menu.enabled(0), menu.defaultButton()});
            const int choice = endMenuChoices.empty() ? 5 : endMenuChoices.front();
            if (!endMenuChoices.empty()) endMenuChoices.pop_front();
            menu.click(choice);
        };
        driver.windows.drawCard = [this](const QString& markup) { card = markup; };
        driver.windows.clearCard = [this] { card.clear(); };
        answer.onAction = [this] { ++queued; };
        answer.printAnswer = [this] { driver.ShowAnswerText(); };
        model.testWindows.unload = [this] { ++unloaded; };
    }

    void startUp(const QString& file) {
        model.startUp(QStringLiteral("/prog"), {file}, [] {});
    }
    // The queued call of the driver, as the event loop runs it once the handler is done.
    void runQueued() {
        ASSERT_EQ(queued, 1) << "one action per event";
        queued = 0;
        driver.dispatchPendingAction();
    }

    struct MenuSeen {
        QString comment;
        bool retryEnabled;
        int defaultButton;
    };

    ProgramState state;
    FakeUiHost host;
    AnswerWindowModel answer;
    TestDriver driver;
    SetTestOptionModel options;
    MainWindowModel model;
    std::function<void(SetTestOptionModel&)> settingsScript;
    std::vector<QString> settingsSeen;
    std::deque<int> endMenuChoices;
    std::vector<MenuSeen> menus;
    QString card;
    int queued = 0;
    int unloaded = 0;
};

struct Stats {
    int tei, ask, cor, history;
    friend bool operator==(const Stats&, const Stats&) = default;
};

void PrintTo(const Stats& s, std::ostream* out) {
    *out << "{Tei " << s.tei << ", AskCount " << s.ask << ", CorCount " << s.cor << ", History "
         << s.history << "}";
}

std::vector<Stats> statistics(const ProgramState& state) {
    std::vector<Stats> all;
    for (int n = 1; n <= state.QuestionSet.QCount; ++n) {
        const Question& q = state.Questions(n);
        all.push_back({q.Tei, q.AskCount, q.CorCount, q.History});
    }
    return all;
}

// A fresh question's figures after its first-pass verdicts, oldest first: up one level for a
// right answer, down two for a wrong one, within 0..9; the history's newest digit is the
// heaviest (2 right, 1 wrong).
Stats afterVerdicts(const std::vector<bool>& rightOnes) {
    Stats s{5, 0, 0, 0};
    std::vector<int> digits;
    for (bool right : rightOnes) {
        s.tei = std::clamp(s.tei + (right ? 1 : -2), 0, 9);
        ++s.ask;
        s.cor += right ? 1 : 0;
        digits.insert(digits.begin(), right ? 2 : 1);
    }
    int weight = 81;
    for (size_t i = 0; i < 5 && i < digits.size(); ++i, weight /= 3)
        s.history += digits[i] * weight;
    return s;
}

class WholeRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("drill.mnr"));
        writeFile(path, readFile(kFixture));
        setModified(path, kModified);
        settings.raw().setValue(QStringLiteral("Student/LastStudentName"), kStudent);
    }

    // The learner's events on the answer window, each followed by the queued driver call.
    void type(Program& p, const QString& text) {
        p.answer.answerText = text;
        ASSERT_TRUE(p.answer.enterPressed());
        // Nothing is judged inside the handler: the driver runs afterwards.
        EXPECT_TRUE(p.answer.hanteiCaption.isEmpty());
        p.runQueued();
    }
    void choose(Program& p, int position) {
        p.answer.Choice_Click(position);
        p.runQueued();
    }
    void judgeMyself(Program& p, bool right) {
        p.answer.CHKC_Click();  // shows the accepted answers at once, no hand-over
        p.answer.cmdJudge_Click(right ? 1 : 0);
        p.runQueued();
    }
    // Moves on from a verdict with the control the layout offers.
    void next(Program& p) {
        if (p.answer.AnswerMode == QStringLiteral("1"))
            ASSERT_TRUE(p.answer.keyTyped(u'3'));
        else if (p.answer.OKC2.visible)
            p.answer.OKC2_Click();
        else
            p.answer.OKC_Click();
        p.runQueued();
    }
    QString answerInfo(const Program& p) const {
        QString s;
        for (const TextRun& run : p.answer.answerInfo) s += run.text;
        return s;
    }
    // Scripts the draws of one shuffle so that step j exchanges j with the k given for it:
    // a draw r picks (round(r × 32000) mod n) + 1.
    static void shuffleDraws(Program& p, std::initializer_list<int> ks) {
        for (int k : ks) p.host.randomValues.push_back((k - 1) / 32000.0);
    }

    QTemporaryDir dir;
    QString path;
    RecordingSettingsStore settings;
};

TEST_F(WholeRunTest, OpenAnswerRetryRepeatStopQuitAndTheNextStartReadsTheScoresBack) {
    Program p(settings);
    p.startUp(path);
    ASSERT_EQ(p.state.LoadStatus, 1);
    EXPECT_EQ(p.model.caption(), QStringLiteral("Mnemora Win - drill.mnr 通しテスト"));
    EXPECT_EQ(p.state.CurrentStudent, kStudent);
    ASSERT_TRUE(p.model.menus().Start);

    // Settings: every question, in file order.
    p.settingsScript = [](SetTestOptionModel& dialog) {
        EXPECT_EQ(dialog.caption(), QStringLiteral("出題設定 - drill.mnr"));
        dialog.qNumberOptionClicked(SetTestOptionModel::kAllInOrderOption);
        dialog.startClicked();
    };
    p.model.startMenu();
    ASSERT_TRUE(p.state.TestRunning);
    EXPECT_EQ(p.settingsSeen, std::vector<QString>{QStringLiteral("6")});
    EXPECT_FALSE(p.model.menus().Start);
    EXPECT_TRUE(p.model.menus().Quit);
    EXPECT_EQ(p.state.Panel.QModeL, QStringLiteral("全順"));
    EXPECT_EQ(p.state.Panel.AllQL, QStringLiteral("6"));
    EXPECT_EQ(p.card, QStringLiteral("【問】日本の首都は？"));
    EXPECT_EQ(p.state.Panel.KindL, QStringLiteral("地理"));
    EXPECT_EQ(p.model.helpLine(), QStringLiteral("問題に答えてください。中止はF5キーです。"));

    // First pass.
    type(p, QStringLiteral("とうきょう"));  // 1: typed, the second accepted answer
    EXPECT_EQ(p.answer.hanteiCaption, QStringLiteral("○"));
    EXPECT_EQ(answerInfo(p), QStringLiteral("正解は他に 東京"));
    EXPECT_EQ(p.state.Panel.TeiL, QStringLiteral("6"));
    EXPECT_EQ(p.state.Panel.lHist[1], QStringLiteral("○"));
    EXPECT_EQ(p.model.helpLine(), QStringLiteral("おめでとう！正解です。"));

    shuffleDraws(p, {3, 2, 3});
    next(p);
    ASSERT_EQ(p.answer.AnswerMode, QStringLiteral("1"));  // 2: three choices, shuffled
    EXPECT_EQ(p.answer.choiceMarkup[1], QStringLiteral("徳川家康"));
    EXPECT_EQ(p.answer.choiceMarkup[2], QStringLiteral("足利尊氏"));
    EXPECT_EQ(p.answer.choiceMarkup[3], QStringLiteral("源頼朝"));
    choose(p, 1);
    EXPECT_EQ(p.answer.hanteiCaption, QStringLiteral("×"));
    EXPECT_EQ(p.answer.choiceLBack[1], 0xFF0000u);
    EXPECT_EQ(p.answer.choiceLBack[3], 0x0000FFu);

    next(p);  // 3: typed, judged by the learner as right
    ASSERT_EQ(p.answer.AnswerMode, QStringLiteral("0"));
    judgeMyself(p, true);
    EXPECT_EQ(answerInfo(p), QStringLiteral("正解は 3776m"));
    EXPECT_EQ(p.answer.hanteiCaption, QStringLiteral("○"));
    EXPECT_TRUE(p.answer.OKC2.visible);

    shuffleDraws(p, {1, 1, 1, 1, 1});
    next(p);  // 4: six choices, the first five shown
    ASSERT_EQ(p.answer.AnswerMode, QStringLiteral("1"));
    EXPECT_EQ(p.answer.choiceMarkup[2], QStringLiteral("信濃川"));
    EXPECT_EQ(p.state.CorrectChoice, 2);
    for (int i = 1; i <= 5; ++i) EXPECT_NE(p.answer.choiceMarkup[i], QStringLiteral("阿武隈川"));
    choose(p, 2);
    EXPECT_EQ(p.answer.hanteiCaption, QStringLiteral("○"));

    next(p);
    type(p, QStringLiteral("1867年"));  // 5: typed, wrong
    EXPECT_EQ(answerInfo(p), QStringLiteral("正解は 1868年"));
    next(p);
    judgeMyself(p, false);  // 6: judged by the learner as wrong
    EXPECT_EQ(p.state.Panel.TeiL, QStringLiteral("3"));

    EXPECT_EQ(p.state.Panel.CorL, QStringLiteral("3"));
    EXPECT_EQ(p.state.Panel.ACorL, QStringLiteral("6"));
    EXPECT_EQ(p.state.Panel.CorPerL, QStringLiteral("50.00%"));
    EXPECT_EQ(p.state.Panel.TouL, QStringLiteral("3"));
    EXPECT_EQ(p.state.Panel.TouPerL, QStringLiteral("50.00%"));

    // The end menu: retry 2, 5 and 6 in the order they stood.
    p.endMenuChoices = {0, 2};
    shuffleDraws(p, {1, 1, 1});
    next(p);
    ASSERT_EQ(p.menus.size(), 1u);
    EXPECT_EQ(p.menus[0].comment, QStringLiteral("ちょっと間違いが多いですよ。まだクリアできてない"
                                                 "問題があります。もう一度挑戦してください。"));
    EXPECT_TRUE(p.menus[0].retryEnabled);
    EXPECT_EQ(p.menus[0].defaultButton, 0);
    EXPECT_EQ(p.state.Panel.KaisuL, QStringLiteral("2"));
    EXPECT_EQ(p.state.Panel.AllQL, QStringLiteral("3"));
    EXPECT_EQ(p.card, QStringLiteral("【問】鎌倉幕府を開いたのは？"));
    choose(p, p.state.CorrectChoice);
    next(p);
    EXPECT_EQ(p.card, QStringLiteral("【問】明治維新は何年？"));
    type(p, QStringLiteral("1868年"));
    next(p);
    judgeMyself(p, true);
    EXPECT_EQ(p.state.Panel.TouL, QStringLiteral("6"));
    EXPECT_EQ(p.state.Panel.TouPerL, QStringLiteral("100.00%"));
    // A retry pass leaves the question's own figures alone.
    EXPECT_EQ(p.state.Panel.TeiL, QStringLiteral("3"));

    // All right now: the same settings again, a fresh first pass.
    shuffleDraws(p, {2, 1, 1});
    next(p);
    ASSERT_EQ(p.menus.size(), 2u);
    EXPECT_EQ(p.menus[1].comment, QStringLiteral("全問クリアです。よくできました。"));
    EXPECT_FALSE(p.menus[1].retryEnabled);
    EXPECT_EQ(p.menus[1].defaultButton, 5);
    EXPECT_EQ(p.state.Panel.KaisuL, QStringLiteral("1"));
    EXPECT_EQ(p.state.Panel.TouL, QStringLiteral("0"));
    EXPECT_EQ(p.card, QStringLiteral("【問】日本の首都は？"));
    type(p, QStringLiteral("東京 "));  // the blank counts: wrong
    EXPECT_EQ(p.answer.hanteiCaption, QStringLiteral("×"));
    next(p);
    choose(p, p.state.CorrectChoice);

    // F5 in the middle of the pass, then quit.
    p.model.StopTest();
    EXPECT_FALSE(p.state.TestRunning);
    EXPECT_TRUE(p.state.ScoresDirty);
    EXPECT_TRUE(p.model.menus().Start);
    EXPECT_EQ(p.model.helpLine(), QStringLiteral("F3キーでテストが始まります。"));
    ASSERT_TRUE(p.model.closeRequested(QuitPlaces{}));
    EXPECT_TRUE(p.host.messages.empty()) << "no test runs: nothing to confirm";
    EXPECT_FALSE(p.state.ScoresDirty);
    EXPECT_EQ(p.unloaded, 1);
    EXPECT_EQ(p.host.sounds.front(), QStringLiteral("/prog/syutudai.wav"));
    EXPECT_EQ(
        std::count(p.host.sounds.begin(), p.host.sounds.end(), QStringLiteral("/prog/seikai.wav")),
        7);
    EXPECT_EQ(
        std::count(p.host.sounds.begin(), p.host.sounds.end(), QStringLiteral("/prog/gotou.wav")),
        4);
    EXPECT_EQ(std::count(p.host.sounds.begin(), p.host.sounds.end(),
                         QStringLiteral("/prog/syutudai.wav")),
              6 + 3 + 2);

    // Every first-pass verdict, question by question; the retry pass counts for nothing.
    const std::vector<Stats> expected = {afterVerdicts({true, false}), afterVerdicts({false, true}),
                                         afterVerdicts({true}),        afterVerdicts({true}),
                                         afterVerdicts({false}),       afterVerdicts({false})};
    ASSERT_EQ(expected[0], (Stats{4, 2, 1, 135}));  // the fold itself, worked by hand
    EXPECT_EQ(statistics(p.state), expected);

    QByteArray bytes = QByteArray("mnr 0.450006");
    // 1 December 2026 10:30:00 local: day 46357 since 30 December 1899, and 0.4375 of a day.
    bytes += QByteArray::fromHex("00000000aea2e640");
    bytes += QByteArray::fromHex("0100");
    bytes += QByteArray::fromHex("91be9859");  // 太郎 in code page 932
    bytes += QByteArray(16, '\0');
    for (const Stats& s : expected) {
        bytes += static_cast<char>(s.tei);
        bytes += static_cast<char>(s.ask);
        bytes += static_cast<char>(s.cor);
        bytes += static_cast<char>(s.history);
    }
    ASSERT_EQ(bytes.size(), 22 + 20 + 4 * 6);
    EXPECT_EQ(readFile(ScoreFileName(path)).toHex(' ').toStdString(),
              bytes.toHex(' ').toStdString());
    EXPECT_EQ(settings.raw().value(QStringLiteral("Student/LastStudentName")).toString(), kStudent);

    // The next start: the last student, the same figures, and the settings dialog counts them.
    Program again(settings);
    again.startUp(path);
    ASSERT_EQ(again.state.LoadStatus, 1);
    EXPECT_EQ(again.state.CurrentStudent, kStudent);
    EXPECT_TRUE(again.host.messages.empty()) << "the time stamp matched";
    EXPECT_EQ(statistics(again.state), expected);
    again.settingsScript = [](SetTestOptionModel& dialog) {
        EXPECT_EQ(dialog.gaitoText(), QStringLiteral("6"));
        dialog.scrTeiChanged(3);  // 5 and 6, answered wrong once
        EXPECT_EQ(dialog.gaitoText(), QStringLiteral("2"));
        dialog.scrTeiChanged(4);  // and 1 and 2, right once and wrong once
        EXPECT_EQ(dialog.gaitoText(), QStringLiteral("4"));
        dialog.cancelClicked();
    };
    again.model.startMenu();
    EXPECT_FALSE(again.state.TestRunning);
    EXPECT_EQ(again.settingsSeen.size(), 1u);
}

}  // namespace
