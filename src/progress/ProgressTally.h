#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "program/QuestionSet.h"

class Questions;
struct Question;

// Retention levels 0..9, then the questions never asked.
constexpr int kProgressBars = 11;
constexpr int kProgressTopImp = 5;

// One group's questions: how many stand in each bar, and their summed statistics.
struct GroupTally {
    std::array<int, kProgressBars> bars{};
    int questions = 0;
    int asked = 0;    // questions asked at least once
    int asks = 0;     // AskCount summed
    int correct = 0;  // CorCount summed
    int teiSum = 0;   // over the questions asked
    bool operator==(const GroupTally&) const = default;
};

// The loaded questions' statistics summed by category and by importance: counted whole after a
// load or a change of student, then kept up to date one question at a time, so that a verdict
// costs as little in a file of 9999 questions as in one of ten.
class ProgressTally {
  public:
    void countAll(const QuestionSet& set, const Questions& questions);
    // Question `q` as it stands now replaces what was counted for it. False when its figures
    // are as counted, or when it lies outside the questions counted.
    bool recount(const Questions& questions, int q);

    // Group 0 holds the questions without a category (or outside 1..KindCount).
    const GroupTally& byKind(int group) const { return byKind_[static_cast<size_t>(group)]; }
    // 1..5; an importance outside that range counts with the nearest one.
    const GroupTally& byImp(int imp) const { return byImp_[static_cast<size_t>(imp)]; }
    GroupTally total() const;

  private:
    struct Entry {
        int16_t imp = 0, kind = 0, tei = 0, ask = 0, cor = 0;
        bool operator==(const Entry&) const = default;
    };
    static Entry entryOf(const Question& question);
    void apply(const Entry& entry, int sign);

    int kinds_ = 0;
    std::vector<Entry> entries_;  // 1-based, as counted
    std::array<GroupTally, kMaxKinds + 1> byKind_{};
    std::array<GroupTally, kProgressTopImp + 1> byImp_{};
};
