#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// One input run through one file reader, with the reader's invariants checked. The
// libFuzzer targets and the corpus replay test call the same entries.
struct FuzzVerdict {
    bool accepted = false;  // the reader took the input as a good file
    std::string broken;     // the first invariant that does not hold; empty when all hold
};

// ReadNativeQuestionFile on the bytes; accepted when the file loads.
FuzzVerdict FuzzNativeReader(const uint8_t* data, size_t size);
// ReadFiveChoiceQuestionFile on the bytes; accepted when the file loads.
FuzzVerdict FuzzFiveChoiceReader(const uint8_t* data, size_t size);
// ApplyScoreBytes with the bytes as the score file of a loaded set of 37 questions, once for
// the empty student name and once for "山田太郎"; accepted when "山田太郎" has a record.
FuzzVerdict FuzzScoreReader(const uint8_t* data, size_t size);
// ParseRoster on the bytes as "student.dat"; accepted when it gives at least one name.
FuzzVerdict FuzzRosterReader(const uint8_t* data, size_t size);
// DrawMarkup and markupPlainText on the bytes as UTF-8 card markup, and on the same text
// repeated to kMarkupRepeatedLength characters, so that a renderer slower than linear shows as a
// timeout; every markup is accepted.
FuzzVerdict FuzzMarkup(const uint8_t* data, size_t size);
constexpr int kMarkupRepeatedLength = 40000;

// The body of LLVMFuzzerTestOneInput: a broken invariant is a finding, like a crash.
inline int RunFuzzEntry(FuzzVerdict (*entry)(const uint8_t*, size_t), const uint8_t* data,
                        size_t size) {
    const FuzzVerdict verdict = entry(data, size);
    if (!verdict.broken.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", verdict.broken.c_str());
        std::abort();
    }
    return 0;
}
