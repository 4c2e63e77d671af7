#pragma once

#include <QByteArray>

#include "program/QuestionSet.h"
#include "program/Questions.h"
#include "questionbank/ReadOutcome.h"

// Reads a native question file (".mnr") held in `bytes` into the set and the questions.
// Shift-JIS with CR LF (or CR) line ends; UTF-8 files (a byte-order mark, or valid UTF-8
// that is not plain ASCII) and files whose lines end in a lone LF are read as well.
ReadOutcome ReadNativeQuestionFile(const QByteArray& bytes, QuestionSet& set, Questions& questions);
