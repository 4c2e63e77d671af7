/*
 * One question's importance, category, retention level, texts and counts of asks and correct
 * answers.
 */
#pragma once

#include <QString>
#include <array>
#include <cstdint>

struct Question {
    int16_t Imp = 0;
    int16_t Kind = 0;
    std::array<QString, 5> Texts;  // 1-based: Texts[1] question, Texts[2] answer
    int16_t Tei = 0;
    int16_t AskCount = 0;
    int16_t CorCount = 0;
    int16_t History = 0;
};
