#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct ProgramState;
class UiHost;

// The question file's path with its last four characters replaced by ".SCR".
QString ScoreFileName(const QString& questionFilePath);

// Days since 30 December 1899 00:00 (local time), the time of day as the fraction,
// to the second. Computed the same way for writing and reading, so equal times compare equal.
double OleTimeStamp(const QDateTime& time);

// The question file's modification time as a time stamp; 0 when it cannot be read.
double QuestionFileTimeStamp(const QString& questionFilePath);

// Fills Tei, AskCount, CorCount and History of questions 1..QCount for CurrentStudent,
// sets StudentCount, ScoreMode and StudentIndex, and rebuilds the MatchTable.
// Sets LoadStatus to -1 when a score file with a matching time stamp was found.
// Shows the "問題ファイルが変更されています。" message when the time stamp differs. Never fails.
void ReadScores(ProgramState& state, UiHost& host);

// How a score file's bytes matched the loaded set; what ReadScores does after opening the file.
enum class ScoreBytesMatch { Found, NotFound };
// Applies the bytes of a score file whose time stamp matched; hostile values are clamped.
ScoreBytesMatch ApplyScoreBytes(const QByteArray& bytes, ProgramState& state);

// Writes the current student's statistics as ScoreMode says and clears ScoresDirty.
// Returns "" on success, else the reason; then ScoresDirty stays set and the old file whole.
QString SaveScores(ProgramState& state);
// The one message that tells a save of the loaded file's statistics failed, and why.
void ShowScoreSaveFailure(const ProgramState& state, UiHost& host, const QString& reason);

// SaveScores, and on failure shows one message that names the file and the reason, keeps
// ScoresDirty set and returns false; the old file stays whole.
bool WriteScores(ProgramState& state, UiHost& host);
