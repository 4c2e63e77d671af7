#pragma once

#include <QString>
#include <QStringView>

// Plain text (a line break is '\n') as a line of a native question file that shows the same.
namespace NativeEscape {

// A question text is card markup: "\" and "&" open escapes and are doubled, a line break is
// the markup's "\n", and a text that is ";" alone (which would close the record) is "\;".
QString questionText(const QString& plain);

// An answer text is no markup (it is compared with what the learner types, and shown as it
// stands), but "|" separates accepted answers and a leading "?" makes a choice question: they
// have no literal form and become the full-width "｜" and "？". A line break, which a line
// cannot hold, becomes a blank; ";" alone becomes "；".
QString answerText(const QString& plain);

// The same two written at `out`, which has room for twice (a question) or once (an answer) as
// many characters as `plain` holds; each returns the end of what it wrote. A whole file is
// then built without a string per line.
char16_t* writeQuestionText(char16_t* out, QStringView plain);
char16_t* writeAnswerText(char16_t* out, QStringView plain);

// A title or category name: one line; line breaks become blanks, and a category named "<"
// (which would close its section) becomes "＜".
QString titleText(const QString& plain);
QString categoryName(const QString& plain);

}  // namespace NativeEscape
