#pragma once

#include <QString>
#include <vector>

// The pass that has just ended, as the test driver holds it. Index 0 is position 1.
struct ReviewPass {
    std::vector<int> order;    // question numbers in asking order
    std::vector<int> results;  // -1 answered correctly, 0 not
    int length = 0;            // positions 1..length are the pass
    // What the learner answered at each position; empty where no answer was judged.
    std::vector<QString> answers;
};
