/*
 * Keeps per-category and per-importance sums incremental. countAll stores each question's five
 * figures in entries_ and adds them. recount subtracts the stored figures and adds the current
 * ones, so the groups match a full count without rescanning every question. apply first brings
 * out-of-range values into group 0, importance 1..5 and level 0..9.
 */
#include "progress/ProgressTally.h"

#include <algorithm>

#include "program/Questions.h"

namespace {
// The last bar, index 10, follows the levels 0..9.
constexpr int kNeverAsked = kProgressBars - 1;

void add(GroupTally& t, int tei, int ask, int cor, int sign) {
    t.questions += sign;
    // A question never asked counts only in questions and the last bar, so the averages and
    // correct rates cover asked questions alone.
    if (ask <= 0) {
        t.bars[kNeverAsked] += sign;
        return;
    }
    t.bars[static_cast<size_t>(tei)] += sign;
    t.asked += sign;
    t.asks += sign * ask;
    t.correct += sign * std::max(cor, 0);
    t.teiSum += sign * tei;
}
}  // namespace

ProgressTally::Entry ProgressTally::entryOf(const Question& question) {
    return {question.Imp, question.Kind, question.Tei, question.AskCount, question.CorCount};
}

void ProgressTally::apply(const Entry& e, int sign) {
    const int kind = e.kind >= 1 && e.kind <= kinds_ ? e.kind : 0;
    const int imp = std::clamp<int>(e.imp, 1, kProgressTopImp);
    // The stored entry is raw and normalised again on every apply, so -1 undoes exactly what +1
    // added. For example, imp 7 counts under 5 and tei 12 under 9.
    const int tei = std::clamp<int>(e.tei, 0, kNeverAsked - 1);
    add(byKind_[static_cast<size_t>(kind)], tei, e.ask, e.cor, sign);
    add(byImp_[static_cast<size_t>(imp)], tei, e.ask, e.cor, sign);
}

void ProgressTally::countAll(const QuestionSet& set, const Questions& questions) {
    kinds_ = std::clamp<int>(set.KindCount, 0, kMaxKinds);
    byKind_.fill({});
    byImp_.fill({});
    // A negative QCount counts nothing, and a QCount past the array stops at its bound.
    const int count = std::clamp<int>(set.QCount, 0, questions.upperBound());
    entries_.assign(static_cast<size_t>(count) + 1, Entry{});
    for (int q = 1; q <= count; ++q) {
        Entry& e = entries_[static_cast<size_t>(q)];
        e = entryOf(questions(q));
        apply(e, +1);
    }
}

bool ProgressTally::recount(const Questions& questions, int q) {
    if (q < 1 || static_cast<size_t>(q) >= entries_.size() || q > questions.upperBound())
        return false;
    Entry& counted = entries_[static_cast<size_t>(q)];
    const Entry now = entryOf(questions(q));
    // Unchanged figures leave the sums alone, and the false result lets the caller skip
    // republishing.
    if (now == counted) return false;
    apply(counted, -1);
    apply(now, +1);
    counted = now;
    return true;
}

GroupTally ProgressTally::total() const {
    GroupTally sum;
    // Every question lands in exactly one importance group after clamping, so summing byImp_ gives
    // the whole.
    for (const GroupTally& t : byImp_) {
        for (size_t b = 0; b < sum.bars.size(); ++b) sum.bars[b] += t.bars[b];
        sum.questions += t.questions;
        sum.asked += t.asked;
        sum.asks += t.asks;
        sum.correct += t.correct;
        sum.teiSum += t.teiSum;
    }
    return sum;
}
