#pragma once

#include <QString>
#include <array>
#include <cstdint>

class Questions;

constexpr int kMaxNativeQuestions = 9999;
constexpr int kMaxKinds = 16;

// Count of questions by importance 1..6, category 0..17 and retention level 0..9.
using MatchTableCells = std::array<std::array<std::array<int16_t, 10>, 18>, 7>;

struct QuestionSet {
    int16_t Version = 0;
    int16_t QFormat = 0;
    QString FileName;
    QString FilePath;
    QString Title;
    int16_t QCount = 0;
    MatchTableCells MatchTable{};
    int16_t HitCount = 0;
    std::array<bool, 6> ImpSel{};               // 1..5
    std::array<bool, kMaxKinds + 1> KindSel{};  // 1..16; slot 0 is never selected
    int16_t TeiLimit = 9;
    std::array<int16_t, 5> ProKind{};               // 1..4
    std::array<std::array<QString, 2>, 5> ProText;  // [1..4][0..1]
    std::array<QString, kMaxKinds + 1> KindName;    // 1..16; KindName[0] stays empty
    int16_t KindCount = 0;
    int16_t ProAnswerEntry = 2;
    QString ProAnswerText;
    int16_t StudentCount = 0;
    bool HtmlFile = false;
};

// Recounts MatchTable from questions 1..QCount; values outside its bounds are not counted.
void RebuildMatchTable(QuestionSet& set, const Questions& questions);

// The reset every load begins with: presentation entries, counts and categories.
void ResetForLoad(QuestionSet& set);
