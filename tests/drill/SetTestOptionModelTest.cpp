/*
 * Drives the test-settings dialog model through scripted showings and checks its counts, labels
 * and what Start or Cancel writes into ProgramState. A helper loads questions straight into the
 * state and rebuilds the match table. Each showing then runs a script while the dialog is open:
 * assertions inside the script read the controls, and those after it read the state. Loading
 * raises TestSettingsFromDefaults, so the next showing resets the controls, while later showings
 * of the same file keep what the learner left. A hand-counted ten-question set anchors the
 * counting cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "drill/SetTestOptionModel.h"
#include "program/ProgramState.h"

namespace {

// One question's importance, category and retention level, copied by load into Imp, Kind and Tei
// in that order.
struct Entry {
    int16_t imp, kind, tei;
};

// Ten questions over three categories, counted by hand below.
const std::vector<Entry> kSmallSet = {
    {5, 1, 0}, {5, 2, 3}, {4, 1, 9}, {3, 3, 5}, {3, 1, 5},
    {1, 2, 0}, {1, 3, 9}, {2, 2, 2}, {5, 3, 7}, {4, 2, 5},
};

// Leaves the state as a freshly read file would: question n takes entries[n-1], since Questions is
// indexed from 1, and category names cycle through three, so a fourth category would reuse the
// first name. The match table is rebuilt from these questions, and TestSettingsFromDefaults is
// raised so the next showing starts from the defaults.
void load(ProgramState& state, const std::vector<Entry>& entries, int kindCount,
          const QString& fileName = QStringLiteral("small.mnr")) {
    QuestionSet& set = state.QuestionSet;
    set.FileName = fileName;
    set.QCount = static_cast<int16_t>(entries.size());
    set.KindCount = static_cast<int16_t>(kindCount);
    const QString names[] = {QStringLiteral("歴史"), QStringLiteral("地理"),
                             QStringLiteral("科学")};
    for (int k = 1; k <= kindCount; ++k) set.KindName[k] = names[(k - 1) % 3];
    state.Questions.reset(static_cast<int>(entries.size()));
    for (size_t q = 0; q < entries.size(); ++q) {
        Question& question = state.Questions(static_cast<int>(q) + 1);
        question.Imp = entries[q].imp;
        question.Kind = entries[q].kind;
        question.Tei = entries[q].tei;
    }
    RebuildMatchTable(set, state.Questions);
    state.TestSettingsFromDefaults = true;
}

// Questions that share one importance and level and all have category 0, so under any set of
// conditions either every one matches or none does.
std::vector<Entry> uniform(int count, int16_t imp = 3, int16_t tei = 5) {
    return std::vector<Entry>(static_cast<size_t>(count), Entry{imp, 0, tei});
}

// A category row as the dialog shows it: the count right-aligned in four characters with spaces,
// then 問, two spaces and the name, so 7 gives "   7問  " before the name.
QString kindLine(int hits, const QString& name) {
    return QStringLiteral("%1問  ").arg(hits, 4) + name;
}

class SetTestOptionModelTest : public ::testing::Test {
  protected:
    // One showing in which `script` plays the learner.
    void showing(const std::function<void(SetTestOptionModel&)>& script) { model.show(script); }

    // The model is built from state, and members are built in declaration order, so state must
    // stay declared above it.
    ProgramState state;
    SetTestOptionModel model{state};
};

// One counting case: the script that sets the conditions, the figure beside each importance, the
// match count and the figure on each of the three category rows.
struct CountCase {
    const char* name;
    std::function<void(SetTestOptionModel&)> conditions;
    std::array<int, 5> impHits;  // importance 1..5
    int matchCount;
    std::array<int, 3> kindHits;
};

TEST_F(SetTestOptionModelTest, CountsAgreeWithHandCountedFigures) {
    // Importance figures ignore the importance checks but follow retention and category; category
    // rows follow retention and importance but ignore the category checks; only the match count
    // applies all three. With retention up to 5, q3, q7 and q9 drop out and 7 remain; unchecking
    // importance 5 removes q1 and q2, leaving 5.
    const CountCase cases[] = {
        {"defaults", [](SetTestOptionModel&) {}, {2, 1, 2, 2, 3}, 10, {3, 4, 3}},
        {"retention up to 5",
         [](SetTestOptionModel& m) { m.scrTeiChanged(5); },
         {1, 1, 2, 1, 2},
         7,
         {2, 4, 1}},
        {"importance 5 unchecked keeps its own figure",
         [](SetTestOptionModel& m) {
             m.scrTeiChanged(5);
             m.impCheckClicked(5, false);
         },
         {1, 1, 2, 1, 2},
         5,
         {1, 3, 1}},
        {"category unchecked changes importance figures, not category lines",
         [](SetTestOptionModel& m) {
             m.scrTeiChanged(5);
             m.impCheckClicked(5, false);
             // Row 1 is the second category: dropping q2, q6, q8 and q10 leaves q1, q4 and q5, so
             // importance 3 keeps 2 and importance 5 keeps 1, while the match count also drops
             // importance 5 and ends at 2.
             m.kindListClicked(1, false);
         },
         {0, 0, 2, 0, 1},
         2,
         {1, 3, 1}},
        {"retention 0 only",
         [](SetTestOptionModel& m) { m.scrTeiChanged(0); },
         {1, 0, 0, 0, 1},
         2,
         {1, 1, 0}},
        {"everything unchecked",
         [](SetTestOptionModel& m) {
             for (int i = 1; i <= 5; ++i) m.impCheckClicked(i, false);
         },
         {2, 1, 2, 2, 3},
         0,
         {0, 0, 0}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state and model per case, so no case inherits the previous case's choices.
        ProgramState fresh;
        load(fresh, kSmallSet, 3);
        SetTestOptionModel m(fresh);
        m.show([&](SetTestOptionModel& open) {
            c.conditions(open);
            for (int i = 1; i <= 5; ++i) {
                EXPECT_EQ(open.impCountText(i), QString::number(c.impHits[i - 1])) << i;
            }
            EXPECT_EQ(open.matchCount(), c.matchCount);
            EXPECT_EQ(open.gaitoText(), QString::number(c.matchCount));
            ASSERT_EQ(open.kindItemCount(), 3);
            for (int row = 0; row < 3; ++row) {
                EXPECT_EQ(open.kindItemText(row),
                          kindLine(c.kindHits[row], fresh.QuestionSet.KindName[row + 1]))
                    << row;
            }
            EXPECT_EQ(open.startEnabled(), c.matchCount != 0);
            // Options 0 to 5 are fixed counts, each enabled only when at least that many questions
            // match; with 7 matches only the 5 option is enabled.
            for (int option = 0; option < 6; ++option) {
                const int counts[] = {5, 10, 20, 30, 50, 100};
                EXPECT_EQ(open.optionEnabled(option), counts[option] <= c.matchCount) << option;
            }
            // Below five matches the dialog preselects option 7, all at random, instead of the 5
            // option.
            EXPECT_EQ(open.selectedOption(), c.matchCount >= 5 ? 0 : 7);
        });
    }
}

TEST_F(SetTestOptionModelTest, CategoryLinePadsToFourAndNeverCutsLongerNumbers) {
    const struct {
        int count;
        QString line;
    } cases[] = {
        {1, QStringLiteral("   1問  歴史")},
        {9999, QStringLiteral("9999問  歴史")},
        {12000, QStringLiteral("12000問  歴史")},
    };
    // Each load raises the defaults flag again, so every showing starts from a fresh dialog; 12000
    // shows all five digits rather than being cut to four.
    for (const auto& c : cases) {
        load(state, std::vector<Entry>(static_cast<size_t>(c.count), Entry{2, 1, 4}), 1);
        showing([&](SetTestOptionModel& m) { EXPECT_EQ(m.kindItemText(0), c.line) << c.count; });
    }
}

TEST_F(SetTestOptionModelTest, FileWithoutCategoriesCountsCategoryZero) {
    load(state, {{1, 0, 9}, {1, 0, 2}, {4, 0, 0}, {4, 0, 8}, {4, 0, 3}}, 0);
    // Category selections are set by hand to show that a file without categories counts its
    // category-0 questions whatever these hold, and that Start leaves them as they were.
    state.QuestionSet.KindSel[1] = false;
    state.QuestionSet.KindSel[2] = true;
    showing([](SetTestOptionModel& m) {
        EXPECT_EQ(m.kindItemCount(), 0);
        EXPECT_FALSE(m.kindListEnabled());
        // Retention up to 3 keeps q2 at importance 1 and q3 and q5 at importance 4. Unchecking
        // importance 4 leaves its figure at 2 but brings the match count down to 1.
        m.scrTeiChanged(3);
        EXPECT_EQ(m.impCountText(1), QStringLiteral("1"));
        EXPECT_EQ(m.impCountText(4), QStringLiteral("2"));
        m.impCheckClicked(4, false);
        EXPECT_EQ(m.impCountText(4), QStringLiteral("2"));
        EXPECT_EQ(m.gaitoText(), QStringLiteral("1"));
        m.qNumberOptionClicked(SetTestOptionModel::kAllInOrderOption);
        m.startClicked();
    });
    EXPECT_EQ(state.LoadStatus, 1);
    EXPECT_EQ(state.MatchCount, 1);
    EXPECT_FALSE(state.QuestionSet.KindSel[1]);
    EXPECT_TRUE(state.QuestionSet.KindSel[2]);
}

TEST_F(SetTestOptionModelTest, ResetMarkRestoresDefaultsOnlyOnTheNextShowing) {
    load(state, kSmallSet, 3, QStringLiteral("first.mnr"));
    // Before any showing the caption carries no file name.
    EXPECT_EQ(model.caption(), QStringLiteral("出題設定"));
    showing([](SetTestOptionModel& m) {
        EXPECT_EQ(m.caption(), QStringLiteral("出題設定 - first.mnr"));
        EXPECT_EQ(m.questionCountText(), QStringLiteral("10"));
        m.impCheckClicked(2, false);
        m.kindListClicked(0, false);
        m.scrTeiChanged(4);
        // Cancel writes no conditions, but the showing itself has already lowered the defaults
        // flag.
        m.cancelClicked();
    });
    EXPECT_FALSE(state.TestSettingsFromDefaults);

    // The same file again: the learner's conditions stay.
    showing([](SetTestOptionModel& m) {
        EXPECT_FALSE(m.impChecked(2));
        EXPECT_FALSE(m.kindItemChecked(0));
        EXPECT_EQ(m.teiValue(), 4);
        EXPECT_EQ(m.teiText(), QStringLiteral("4"));
    });

    // Another file was opened.
    load(state, uniform(7), 0, QStringLiteral("second.mnr"));
    // Loading raised the flag again, so this showing restores every importance check and retention
    // 9, and the flag falls once more after it.
    showing([](SetTestOptionModel& m) {
        EXPECT_EQ(m.caption(), QStringLiteral("出題設定 - second.mnr"));
        EXPECT_EQ(m.questionCountText(), QStringLiteral("7"));
        for (int i = 1; i <= 5; ++i) EXPECT_TRUE(m.impChecked(i)) << i;
        EXPECT_EQ(m.kindItemCount(), 0);
        EXPECT_EQ(m.teiValue(), 9);
        EXPECT_EQ(m.gaitoText(), QStringLiteral("7"));
    });
    EXPECT_FALSE(state.TestSettingsFromDefaults);
}

// The script picks a count and Start follows. testLength and orderMode are what the state must
// hold afterwards: 0 is a plain count, 1 is all at random and 2 is all in order.
struct StartCase {
    const char* name;
    std::function<void(SetTestOptionModel&)> choose;
    int testLength;
    int orderMode;
};

TEST_F(SetTestOptionModelTest, StartLeavesTheChosenCountAndOrder) {
    const StartCase cases[] = {
        {"preselected ５", [](SetTestOptionModel&) {}, 5, 0},
        {"10", [](SetTestOptionModel& m) { m.qNumberOptionClicked(1); }, 10, 0},
        {"100", [](SetTestOptionModel& m) { m.qNumberOptionClicked(5); }, 100, 0},
        {"all at random", [](SetTestOptionModel& m) { m.qNumberOptionClicked(7); }, 150, 1},
        {"all in order", [](SetTestOptionModel& m) { m.qNumberOptionClicked(8); }, 150, 2},
        {"その他 with the bar at 37", [](SetTestOptionModel& m) { m.qNumberScrollUsed(37); }, 37,
         0},
        {"その他 option keeps the bar",
         [](SetTestOptionModel& m) {
             // Option 3 sets the bar to 30, and choosing その他 afterwards keeps that value.
             m.qNumberOptionClicked(3);
             m.qNumberOptionClicked(6);
         },
         30, 0},
        {"bar beyond the match count", [](SetTestOptionModel& m) { m.qNumberScrollUsed(900); }, 150,
         0},
        {"bar below its minimum", [](SetTestOptionModel& m) { m.qNumberScrollUsed(0); }, 1, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState fresh;
        // All 150 uniform questions match, so every fixed count is available; a bar value of 900
        // is held to 150, and 0 is raised to 1.
        load(fresh, uniform(150), 0);
        // Values of -7 make each case prove that Start wrote both fields.
        fresh.TestLength = -7;
        fresh.OrderMode = -7;
        SetTestOptionModel m(fresh);
        m.show([&](SetTestOptionModel& open) {
            c.choose(open);
            open.startClicked();
            EXPECT_FALSE(open.isOpen());
            // Once Start closes the dialog, no option stays selected.
            EXPECT_EQ(open.selectedOption(), SetTestOptionModel::kNoOption);
        });
        EXPECT_EQ(fresh.LoadStatus, 1);
        EXPECT_EQ(fresh.TestLength, c.testLength);
        EXPECT_EQ(fresh.OrderMode, c.orderMode);
        EXPECT_EQ(fresh.MatchCount, 150);
    }
}

TEST_F(SetTestOptionModelTest, StartWritesTheConditions) {
    load(state, kSmallSet, 3);
    state.QuestionSet.KindSel[4] = true;  // beyond KindCount: never written
    showing([](SetTestOptionModel& m) {
        m.impCheckClicked(2, false);
        m.kindListClicked(2, false);
        m.scrTeiChanged(6);
        m.startClicked();
    });
    const QuestionSet& set = state.QuestionSet;
    // ImpSel's index 0 is unused and stays false; only importance 2 is cleared.
    EXPECT_EQ(set.ImpSel, (std::array<bool, 6>{false, true, false, true, true, true}));
    EXPECT_TRUE(set.KindSel[1]);
    EXPECT_TRUE(set.KindSel[2]);
    EXPECT_FALSE(set.KindSel[3]);
    EXPECT_TRUE(set.KindSel[4]);
    EXPECT_EQ(set.TeiLimit, 6);
    // Categories 1 and 2, importance 1, 3, 4, 5, retention up to 6: q1, q2, q5, q6, q10.
    EXPECT_EQ(state.MatchCount, 5);
}

TEST_F(SetTestOptionModelTest, CancelAndClosingKeepTheLastStartButNotTheControls) {
    load(state, uniform(150), 0);
    showing([](SetTestOptionModel& m) {
        m.qNumberOptionClicked(8);
        m.startClicked();
    });
    // This Start leaves count 150 and all-in-order as the last accepted choice.
    ASSERT_EQ(state.OrderMode, 2);

    showing([](SetTestOptionModel& m) {
        m.impCheckClicked(3, false);
        m.scrTeiChanged(2);
        m.qNumberOptionClicked(7);
        m.cancelClicked();
    });
    // Cancel sets LoadStatus to 0 and writes neither the count, the order nor the conditions,
    // which stay as the last Start left them.
    EXPECT_EQ(state.LoadStatus, 0);
    EXPECT_EQ(state.TestLength, 150);
    EXPECT_EQ(state.OrderMode, 2);
    EXPECT_EQ(state.MatchCount, 150);
    EXPECT_TRUE(state.QuestionSet.ImpSel[3]);
    EXPECT_EQ(state.QuestionSet.TeiLimit, 9);

    // A window closed without either button is a Cancel.
    state.LoadStatus = 1;
    // The controls still hold the cancelled choices: with importance 3 off and retention 2, none
    // of the uniform questions (importance 3, level 5) match, so Start is disabled.
    showing([](SetTestOptionModel& m) {
        EXPECT_FALSE(m.impChecked(3));
        EXPECT_EQ(m.teiValue(), 2);
        EXPECT_FALSE(m.startEnabled());
    });
    EXPECT_EQ(state.LoadStatus, 0);

    // "10" after an earlier "all in order".
    showing([](SetTestOptionModel& m) {
        // Picking the 10 option brings OrderMode back to 0 even after an all-in-order Start.
        m.impCheckClicked(3, true);
        m.scrTeiChanged(9);
        m.qNumberOptionClicked(1);
        m.startClicked();
    });
    EXPECT_EQ(state.OrderMode, 0);
    EXPECT_EQ(state.TestLength, 10);
}

TEST_F(SetTestOptionModelTest, EveryRecountBringsTheCountBackToFiveOrAll) {
    load(state, uniform(150), 0);
    showing([](SetTestOptionModel& m) {
        m.qNumberOptionClicked(5);
        ASSERT_EQ(m.countChoice(), 100);
        // Any change of conditions recounts, and a recount with at least five matches reselects
        // the 5 option and sets the bar to 5, discarding the earlier 100.
        m.scrTeiChanged(8);
        EXPECT_EQ(m.selectedOption(), 0);
        EXPECT_EQ(m.countChoice(), 5);
        EXPECT_EQ(m.qNumberValue(), 5);

        m.qNumberScrollUsed(37);
        EXPECT_EQ(m.selectedOption(), SetTestOptionModel::kOtherOption);
        EXPECT_EQ(m.qNumberText(), QStringLiteral("37"));
        // A recount also discards a hand-set その他 value.
        m.impCheckClicked(1, false);
        EXPECT_EQ(m.selectedOption(), 0);
        EXPECT_EQ(m.qNumberValue(), 5);
    });
    // Between showings no option is selected; the next showing selects ５ again.
    EXPECT_EQ(model.selectedOption(), SetTestOptionModel::kNoOption);
    showing([](SetTestOptionModel& m) { EXPECT_EQ(m.selectedOption(), 0); });
}

TEST_F(SetTestOptionModelTest, CountStaysWithinOneAndTheMatchCount) {
    // Forty questions at level 5 and three at level 1: 43 match at the default limit, 3 at limit 1
    // and none at limit 0.
    std::vector<Entry> entries = uniform(40, 3, 5);
    entries.push_back({3, 0, 1});
    entries.push_back({3, 0, 1});
    entries.push_back({3, 0, 1});
    load(state, entries, 0);
    showing([](SetTestOptionModel& m) {
        m.qNumberScrollUsed(37);
        ASSERT_EQ(m.countChoice(), SetTestOptionModel::kChoiceOther);
        EXPECT_EQ(m.qNumberMaximum(), 43);

        // Three match: the program lowers the bar, and that is no learner's choice of "その他:".
        m.scrTeiChanged(1);
        EXPECT_EQ(m.qNumberMaximum(), 3);
        EXPECT_EQ(m.qNumberValue(), 3);
        EXPECT_EQ(m.selectedOption(), SetTestOptionModel::kAllRandomOption);
        EXPECT_EQ(m.countChoice(), SetTestOptionModel::kChoiceAllRandom);
        // Moving the bar below the match count is the learner's その他. With 3 matches option 0 is
        // disabled, so clicking it is ignored.
        m.qNumberScrollUsed(2);
        EXPECT_EQ(m.countChoice(), SetTestOptionModel::kChoiceOther);
        EXPECT_FALSE(m.optionEnabled(0));
        m.qNumberOptionClicked(0);  // disabled: nothing changes
        EXPECT_EQ(m.countChoice(), SetTestOptionModel::kChoiceOther);

        // Nothing matches: the bar may report 0, the count still never drops below 1.
        m.scrTeiChanged(0);
        EXPECT_EQ(m.matchCount(), 0);
        EXPECT_EQ(m.qNumberMaximum(), 1);
        m.qNumberScrollUsed(0);
        EXPECT_EQ(m.qNumberValue(), 1);
        EXPECT_FALSE(m.startEnabled());
        // A click on the disabled Start keeps the dialog open and writes nothing, so LoadStatus
        // and TestLength are still 0 after the showing.
        m.startClicked();
        EXPECT_TRUE(m.isOpen());
    });
    EXPECT_EQ(state.LoadStatus, 0);
    EXPECT_EQ(state.TestLength, 0);
}

TEST_F(SetTestOptionModelTest, RecountReadsTheTableAndLeavesTheQuestionsAlone) {
    load(state, kSmallSet, 3);
    // Captures each question's fields and the length of Texts[1], to show that counting and Start
    // leave the questions untouched.
    auto snapshot = [this] {
        std::vector<std::array<int, 7>> rows;
        for (int q = 1; q <= state.Questions.upperBound(); ++q) {
            const Question& x = state.Questions(q);
            rows.push_back({x.Imp, x.Kind, x.Tei, x.AskCount, x.CorCount, x.History,
                            static_cast<int>(x.Texts[1].size())});
        }
        return rows;
    };
    const auto before = snapshot();
    showing([this](SetTestOptionModel& m) {
        m.impCheckClicked(2, false);
        m.kindListClicked(1, false);
        m.scrTeiChanged(3);
        m.qNumberScrollUsed(2);
        // Counts come from the table, not from a walk: a cell changed under the dialog shows.
        ++state.QuestionSet.MatchTable[2][1][0];
        m.impCheckClicked(2, true);
        // With category 2 off and retention up to 3, q8, the only importance-2 question, is
        // excluded. The 1 therefore comes from the added cell alone, which shows the table is
        // indexed by importance, category and level.
        EXPECT_EQ(m.impCountText(2), QStringLiteral("1"));
    });
    EXPECT_EQ(snapshot(), before);

    // A test stopped in its first pass changed a level without rebuilding the table: the next
    // showing counts what the walk will take.
    state.Questions(3).Tei = 0;  // importance 4, category 1
    // This showing no longer sees the added cell. It counts q3 at level 0 under importance 4 and,
    // with q1, in category 1, matching the questions as they now stand.
    showing([](SetTestOptionModel& m) {
        EXPECT_EQ(m.impCountText(2), QStringLiteral("0"));
        EXPECT_EQ(m.impCountText(4), QStringLiteral("1"));
        EXPECT_EQ(m.kindItemText(0), kindLine(2, QStringLiteral("歴史")));
    });
}

}  // namespace
