/*
 * Turns one question's stored figures and texts into the display strings of the list columns;
 * appendQuestionCells pushes seven of them in the same order the list model lays out its columns
 * from 重 to 正解. The mark tables supply the result marks and the history letters.
 */
#include "lists/QuestionListCells.h"

#include "program/HistoryDigits.h"
#include "program/ProgramState.h"
#include "program/Question.h"
#include "program/QuestionSet.h"
#include "views/DrawMarkup.h"

namespace {

// Rounds towards minus infinity, as the integer part of the quotient does.
int64_t floorDivide(int64_t numerator, int64_t denominator) {
    int64_t quotient = numerator / denominator;
    // C++ division truncates towards zero, so when there is a remainder and the signs differ one
    // is taken off: -7 / 2 gives -3, then -4.
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
    return quotient;
}

}  // namespace

QString resultMark(const MarkTables& marks, int result) {
    return marks.ResultMarks[result != 0 ? 1 : 0];
}

QString percentCell(const Question& question) {
    if (question.AskCount == 0) return QStringLiteral("-");
    // The product is formed in 64 bits; for example 2 correct of 3 asked gives 200 / 3 = 66.
    return QString::number(floorDivide(int64_t{100} * question.CorCount, question.AskCount));
}

QString historyCell(const MarkTables& marks, int history) {
    const std::array<int16_t, 6> digits = historyDigits(history);
    QString cell;
    cell.reserve(5);
    // Each of the decoded digits 1..5 picks its letter from the table; slot 0 is skipped.
    for (size_t n = 1; n <= 5; ++n) cell += marks.HistoryLetters[static_cast<size_t>(digits[n])];
    return cell;
}

QString answerCell(const QString& answerText) {
    if (!answerText.startsWith(u'?')) return answerText;
    const qsizetype bar = answerText.indexOf(u'|', 1);
    // A choice answer starts with '?': the text up to the first '|' is returned, so "?B|A|C" gives
    // "B"; with no bar, everything after the mark.
    return bar < 0 ? answerText.mid(1) : answerText.mid(1, bar - 1);
}

QString listText(const QString& markup) {
    QString text = markupPlainText(markup);
    text.replace(u'\n', u' ');
    return text;
}

QString kindCell(const QuestionSet& set, const Question& question) {
    if (set.KindCount <= 0 || question.Kind < 1 || question.Kind > kMaxKinds) return {};
    return set.KindName[static_cast<size_t>(question.Kind)];
}

void appendQuestionCells(std::vector<QString>& cells, const QuestionSet& set,
                         const MarkTables& marks, const Question& question) {
    cells.push_back(QString::number(question.Imp));
    cells.push_back(kindCell(set, question));
    cells.push_back(QString::number(question.Tei));
    cells.push_back(percentCell(question));
    cells.push_back(historyCell(marks, question.History));
    cells.push_back(listText(question.Texts[1]));
    cells.push_back(listText(answerCell(question.Texts[2])));
}
