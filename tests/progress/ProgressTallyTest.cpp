/*
 * Builds forty questions whose importance, category, level and counts cycle with their number, and
 * tallies them once with countAll. It then edits every third question and lets recount update the
 * tally one question at a time. The kept tally must match a fresh countAll in every category and
 * importance bucket. recount must report each edit only once and refuse numbers outside 1 to 40.
 */
#include <gtest/gtest.h>

#include "program/ProgramState.h"
#include "progress/ProgressTally.h"

namespace {

// Kept up to date one question at a time, the sums equal a count of the whole set.
TEST(ProgressTally, VerdictsOneAtATimeAddUpToAFreshCount) {
    ProgramState state;
    QuestionSet& set = state.QuestionSet;
    set.KindCount = 3;
    state.Questions.reset(40);
    set.QCount = 40;
    for (int q = 1; q <= 40; ++q) {
        Question& question = state.Questions(q);
        question.Imp = static_cast<int16_t>(q % 6);   // 0 counts as ★
        question.Kind = static_cast<int16_t>(q % 5);  // 0 and 4: no category
        question.Tei = static_cast<int16_t>(q % 10);
        question.AskCount = static_cast<int16_t>(q % 4);
        question.CorCount = static_cast<int16_t>(q % 3);
    }
    ProgressTally kept;
    kept.countAll(set, state.Questions);
    // Touches 1, 4, 7 and so on up to 40: fourteen questions.
    for (int q = 1; q <= 40; q += 3) {
        Question& question = state.Questions(q);
        question.AskCount = static_cast<int16_t>(question.AskCount + 1);
        question.CorCount = static_cast<int16_t>(question.CorCount + q % 2);
        question.Tei = static_cast<int16_t>((question.Tei + 7) % 10);
        EXPECT_TRUE(kept.recount(state.Questions, q)) << q;
        EXPECT_FALSE(kept.recount(state.Questions, q)) << q;  // counted already
    }
    EXPECT_FALSE(kept.recount(state.Questions, 0));
    EXPECT_FALSE(kept.recount(state.Questions, 41));

    ProgressTally fresh;
    fresh.countAll(set, state.Questions);
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(kept.byKind(k), fresh.byKind(k)) << k;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(kept.byImp(i), fresh.byImp(i)) << i;
    EXPECT_EQ(kept.total().questions, 40);
    // Each remainder by five occurs eight times in 1 to 40, so kinds 0 and 4 give 16.
    EXPECT_EQ(kept.byKind(0).questions, 16);  // kinds 0 and 4
    // In 1 to 40, six numbers leave remainder 0 by six and seven leave 1, which makes 13.
    EXPECT_EQ(kept.byImp(1).questions, 13);   // imp 0 and 1
}

}  // namespace
