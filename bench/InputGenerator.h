#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Deterministic question files that look like real Japanese drill material: kanji and kana
// questions of about 50 characters with answers of about 30. The same call always gives
// the same bytes, so figures from different runs compare.
namespace InputGenerator {

// A native question file in Shift-JIS with CR LF line ends, in the canonical layout,
// with eight categories and `count` questions.
QByteArray NativeFile(int count);

// The text export of a spaced-repetition program in UTF-8: "#" header lines, then `count` tab
// separated cards with HTML (bold, line breaks, entities), quoted fields with doubled quotes, an
// importance column and a tag (one of eight) as category.
QByteArray TsvDeck(int count);

// A five-choice question file with `count` questions spread over the eight genres.
QByteArray FiveChoiceFile(int count);

// Writes `bytes` under `name` in a temporary folder that lives as long as the program
// and returns the file's path.
QString WriteTempFile(const QString& name, const QByteArray& bytes);

}  // namespace InputGenerator
