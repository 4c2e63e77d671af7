#pragma once

#include <cassert>
#include <vector>

#include "program/Question.h"

// The 1-based array of question records; slot 0 is never used.
class Questions {
  public:
    // A new array with bounds 1..upperBound, every record empty.
    void reset(int upperBound) { items_.assign(static_cast<size_t>(upperBound) + 1, Question{}); }
    int upperBound() const { return items_.empty() ? 0 : static_cast<int>(items_.size()) - 1; }

    Question& operator()(int n) {
        assert(n >= 1 && n <= upperBound());
        return items_[static_cast<size_t>(n)];
    }
    const Question& operator()(int n) const {
        assert(n >= 1 && n <= upperBound());
        return items_[static_cast<size_t>(n)];
    }

  private:
    std::vector<Question> items_;
};
