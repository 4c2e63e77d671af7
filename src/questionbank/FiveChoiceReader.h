#pragma once

#include <QByteArray>

#include "program/QuestionSet.h"
#include "program/Questions.h"
#include "questionbank/ReadOutcome.h"

// Reads a five-choice question file (".5tq", "ごたく問題データ") held in `bytes`.
// set.FileName must already name the file: the title repeats it.
ReadOutcome ReadFiveChoiceQuestionFile(const QByteArray& bytes, QuestionSet& set,
                                       Questions& questions);
