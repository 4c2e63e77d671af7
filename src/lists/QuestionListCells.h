#pragma once

#include <QString>
#include <vector>

struct MarkTables;
struct Question;
struct QuestionSet;

// The cell texts of the question lists, one function per column kind.

// "○ " for a position answered correctly (-1), "× " otherwise: the mark table is indexed by
// truth value 0..1, so a raw -1 must never index it.
QString resultMark(const MarkTables& marks, int result);
// Integer part of 100 × correct ÷ asked, computed exactly; "-" when never asked.
QString percentCell(const Question& question);
// Five letters, most recent result first.
QString historyCell(const MarkTables& marks, int history);
// The correct choice of a choice question, else the accepted answers as written.
QString answerCell(const QString& answerText);
// A markup text on one line of a list: the characters the card prints (and a screen reader
// reads), its line breaks as blanks.
QString listText(const QString& markup);
// Empty when the file has no categories or the question has none.
QString kindCell(const QuestionSet& set, const Question& question);

// Appends the cells from "重" to "正解" for one question.
void appendQuestionCells(std::vector<QString>& cells, const QuestionSet& set,
                         const MarkTables& marks, const Question& question);
