/*
 * Keeps the question set's importance, category and retention-level count table in step with the
 * question array, and clears presentation entries, counts and categories before a load.
 */
#include "program/QuestionSet.h"

#include "program/Questions.h"

void RebuildMatchTable(QuestionSet& set, const Questions& questions) {
    set.MatchTable = {};
    // QCount is limited to the array's upper bound, so a QCount larger than the loaded array
    // cannot index past it.
    const int count = std::min<int>(set.QCount, questions.upperBound());
    for (int q = 1; q <= count; ++q) {
        const Question& question = questions(q);
        if (question.Imp < 1 || question.Imp > 6) continue;
        if (question.Kind < 0 || question.Kind > 17) continue;
        if (question.Tei < 0 || question.Tei > 9) continue;
        ++set.MatchTable[question.Imp][question.Kind][question.Tei];
    }
}

void ResetForLoad(QuestionSet& set) {
    for (int i = 1; i <= 4; ++i) {
        set.ProText[i][0].clear();
        set.ProText[i][1].clear();
        set.ProKind[i] = 0;
    }
    set.MatchTable = {};
    set.ProKind[2] = 2;
    set.ProAnswerEntry = 2;
    set.KindCount = 0;
}
