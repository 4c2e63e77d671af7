/*
 * Keeps a score file (".SCR") beside each question file. Its 22-byte header holds an 8-byte tag, a
 * four-digit question count, the question file's modification stamp and a 16-bit student count.
 * After the header, each student has a 20-byte Shift-JIS name followed by four bytes per question.
 * ReadScores checks the stamp, and ApplyScoreBytes looks up the current student to set ScoreMode:
 * 0 patches that student's record, 2 appends a new one, and 1 writes a fresh file. SaveScores has
 * planSave build the whole new contents, writes them through SaveWhole, and only then updates the
 * student count, index and mode in the state.
 */
#include "records/ScoreFile.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "program/ProgramState.h"
#include "program/RegularFile.h"
#include "program/UiHost.h"
#include "questionbank/Cp932.h"
#include "records/RosterFile.h"
#include "records/SaveWhole.h"

namespace {

// The 8-byte tag plus 4 count digits end at 12; the 8-byte stamp ends at 20; the 2-byte student
// count ends at 22.
constexpr qint64 kStampOffset = 12;
constexpr qint64 kCountOffset = 20;
constexpr qint64 kHeaderBytes = 22;
constexpr int kStoredCountDigits = 4;
constexpr int kMaxStoredCount = 9999;
constexpr int kMaxStoredCounter = 255;
constexpr int kMaxTei = 9;
// Five base-3 digits reach at most 3^5 − 1 = 242.
constexpr int kMaxHistory = 242;  // five base-3 digits
// The student count field is a signed 16-bit value.
constexpr qint64 kMaxStudents = std::numeric_limits<int16_t>::max();

// Questions the file covers: the set's count, never past the array.
int questionCount(const ProgramState& state) {
    // A negative QCount gives 0 questions, and a count larger than the array gives its upper
    // bound.
    return std::clamp<int>(state.QuestionSet.QCount, 0, state.Questions.upperBound());
}

// Positions are 64-bit so that no student is cut off; the layout is the same as with 16 bits.
qint64 recordStride(int count) { return kNameBytes + 4 * qint64{count}; }
// Records are numbered from 1: with 10 questions the stride is 20 + 40 = 60 bytes, so record 3
// starts at 22 + 2·60 = 142.
qint64 recordStart(qint64 record, int count) {
    return kHeaderBytes + (record - 1) * recordStride(count);
}

// Bytes past the end of a short file read as zero.
uint8_t byteAt(const QByteArray& bytes, qint64 pos) {
    return pos < bytes.size() ? static_cast<uint8_t>(bytes[pos]) : 0;
}

// Builds the value from its highest byte down, so bytes 0x34 0x12 with size 2 give 0x1234.
uint64_t readLittle(const QByteArray& bytes, qint64 pos, int size) {
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | byteAt(bytes, pos + i);
    return value;
}

QByteArray littleBytes(uint64_t value, int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Writes `part` at `pos`, extending a short file with zeros first.
void place(QByteArray& bytes, qint64 pos, const QByteArray& part) {
    // Pads with zeros up to the end of the part, so a record or count can be placed past the end
    // of a truncated file.
    if (bytes.size() < pos + part.size())
        bytes.append(QByteArray(pos + part.size() - bytes.size(), '\0'));
    bytes.replace(pos, part.size(), part);
}

QByteArray nameField(const QString& name) {
    // The name is cut to 20 bytes and padded with zero bytes, so every record has exactly 20 name
    // bytes; nameInField reads the name back by cutting at the first NUL.
    QByteArray field = Cp932::encode(name).left(kNameBytes);
    field.append(QByteArray(kNameBytes - field.size(), '\0'));
    return field;
}

QString nameInField(const QByteArray& field) {
    QString name = Cp932::decode(field);
    // The NUL padding decodes to U+0000, and the name ends at the first one.
    const qsizetype end = name.indexOf(QChar(0));
    if (end >= 0) name.truncate(end);
    return name;
}

// A counter above one byte is stored as 255 with the correct count scaled, so the rate survives.
std::pair<int, int> storedCounters(int ask, int cor) {
    if (ask > kMaxStoredCounter) {
        // For example, ask 510 and cor 340 give cor = round(340·255/510) = 170 and ask 255, which
        // keeps the two-thirds rate.
        cor = static_cast<int>(std::lround(cor * double{kMaxStoredCounter} / ask));
        ask = kMaxStoredCounter;
    }
    // This also clamps negative counters, and a cor above 255 when ask was already within range.
    return {std::clamp(ask, 0, kMaxStoredCounter), std::clamp(cor, 0, kMaxStoredCounter)};
}

QByteArray questionData(const ProgramState& state, int count) {
    QByteArray data;
    data.reserve(4 * qsizetype{count});
    for (int q = 1; q <= count; ++q) {
        const Question& question = state.Questions(q);
        const auto [ask, cor] = storedCounters(question.AskCount, question.CorCount);
        // Each question is stored as four bytes in the order Tei, asked, correct, History, which
        // is the order readQuestionData reads them back.
        data.append(static_cast<char>(question.Tei));
        data.append(static_cast<char>(ask));
        data.append(static_cast<char>(cor));
        data.append(static_cast<char>(question.History));
    }
    return data;
}

void readQuestionData(const QByteArray& bytes, qint64 pos, ProgramState& state, int count) {
    for (int q = 1; q <= count; ++q, pos += 4) {
        Question& question = state.Questions(q);
        // Out-of-range bytes are pulled into range: Tei above 9 becomes 9, correct never exceeds
        // asked, and History above 242 resets to 0.
        question.Tei = std::min<int16_t>(byteAt(bytes, pos), kMaxTei);
        question.AskCount = byteAt(bytes, pos + 1);
        question.CorCount = std::min<int16_t>(byteAt(bytes, pos + 2), question.AskCount);
        const int16_t history = byteAt(bytes, pos + 3);
        question.History = history > kMaxHistory ? 0 : history;
    }
}

void giveFreshValues(ProgramState& state) {
    const int count = questionCount(state);
    for (int q = 1; q <= count; ++q) {
        Question& question = state.Questions(q);
        // A question with no record starts at Tei 5 with all counters zero.
        question.Tei = 5;
        question.AskCount = 0;
        question.CorCount = 0;
        question.History = 0;
    }
}

QByteArray newScoreFile(const ProgramState& state, int count) {
    // Only the header digits stop at 9999; the question data still covers all `count` questions.
    const int storedCount = std::min(count, kMaxStoredCount);
    QByteArray bytes = QByteArrayLiteral("mnr 0.45");
    // A count of 37 is written as "0037".
    bytes += QByteArray::number(storedCount).rightJustified(kStoredCountDigits, '0');
    bytes +=
        littleBytes(std::bit_cast<uint64_t>(QuestionFileTimeStamp(state.QuestionSet.FilePath)), 8);
    // A new file holds exactly one student, the current one, as record 1.
    bytes += littleBytes(1, 2);
    bytes += nameField(state.CurrentStudent);
    bytes += questionData(state, count);
    return bytes;
}

QString cannotReadOld(const QString& reason) {
    return QStringLiteral("以前の成績ファイルを読み込めません: %1").arg(reason);
}

// Keeps one generation of the file a new one replaces: a touched question file must not
// wipe every student's history beyond recovery.
QString backUp(const QString& path) {
    // With nothing there, nothing needs keeping; an unreadable file stops the save, because the
    // old data could not be kept.
    const RegularFile old = RegularFile::load(path);
    if (old.status == RegularFile::Status::Missing) return {};
    if (!old.ok()) return cannotReadOld(old.reason);
    const QString backup = path + QStringLiteral(".bak");
    const QString reason = SaveWhole(backup, old.bytes);
    if (reason.isEmpty()) return {};
    return QStringLiteral("%1 を作成できません: %2").arg(backup, reason);
}

// The whole new file and where the current student then stands, or why it cannot be made.
struct SavePlan {
    QByteArray bytes;
    int16_t studentCount = 0;
    int16_t studentIndex = 0;
    QString reason;
};

SavePlan planSave(const ProgramState& state, const QString& path) {
    const int count = questionCount(state);
    // The plan starts from the current count and index; SaveScores copies them into the state only
    // after the write succeeds.
    SavePlan plan{{}, state.QuestionSet.StudentCount, state.StudentIndex, {}};
    // A file gone since it was read is created anew rather than patched from nothing.
    if (state.ScoreMode == 1 || !QFileInfo::exists(path)) {
        plan.bytes = newScoreFile(state, count);
        plan.studentCount = 1;
        plan.studentIndex = 1;
        // If the backup fails, the reason is set and SaveScores writes nothing, so the old file
        // stays.
        if (QFileInfo::exists(path)) plan.reason = backUp(path);
        return plan;
    }
    const RegularFile old = RegularFile::load(path);
    // An existing file that cannot be read refuses the save instead of being overwritten.
    if (!old.ok()) {
        plan.reason = cannotReadOld(old.reason);
        return plan;
    }
    plan.bytes = old.bytes;
    if (state.ScoreMode == 0) {
        // Mode 0 needs the student's record found by ApplyScoreBytes; only the question bytes
        // after the name are rewritten.
        Q_ASSERT(plan.studentIndex >= 1);
        place(plan.bytes, recordStart(plan.studentIndex, count) + kNameBytes,
              questionData(state, count));
        return plan;
    }
    // Mode 2 appends a record, which the signed 16-bit count stops at 32767.
    if (plan.studentCount == std::numeric_limits<int16_t>::max()) {
        plan.reason = QStringLiteral("スチューデントの数が上限に達しています");
        return plan;
    }
    plan.studentCount = static_cast<int16_t>(plan.studentCount + 1);
    plan.studentIndex = plan.studentCount;
    place(plan.bytes, kCountOffset, littleBytes(static_cast<uint16_t>(plan.studentCount), 2));
    // With 3 students the new record becomes record 4, placed at recordStart(4, count) with the
    // name and the question data together.
    place(plan.bytes, recordStart(plan.studentIndex, count),
          nameField(state.CurrentStudent) + questionData(state, count));
    return plan;
}

}  // namespace

// Swaps the last four characters, for example "a/b.mnr" for "a/b.SCR"; a path shorter than four
// characters becomes ".SCR".
QString ScoreFileName(const QString& questionFilePath) {
    return questionFilePath.left(std::max<qsizetype>(questionFilePath.size() - 4, 0)) +
           QStringLiteral(".SCR");
}

// Counts days from 1899-12-30 plus the fraction of the day in local time, dropping milliseconds:
// 1900-01-01 12:00 gives 2 + 0.5 = 2.5.
double OleTimeStamp(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    const qint64 days = QDate(1899, 12, 30).daysTo(local.date());
    const int seconds = local.time().msecsSinceStartOfDay() / 1000;
    return static_cast<double>(days) + seconds / 86400.0;
}

double QuestionFileTimeStamp(const QString& questionFilePath) {
    const QFileInfo info(questionFilePath);
    // A missing file or an invalid time gives the stamp 0.0.
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    return modified.isValid() ? OleTimeStamp(modified) : 0.0;
}

ScoreBytesMatch ApplyScoreBytes(const QByteArray& bytes, ProgramState& state) {
    const int count = questionCount(state);
    // Only records that begin inside the file are counted, so a hostile count neither runs
    // the search far past the end nor makes the next append pad the file with phantoms.
    const qint64 afterHeader = std::max<qint64>(bytes.size() - kHeaderBytes, 0);
    // Rounds up so a partial last record still counts: 130 bytes after the header with a stride of
    // 60 gives (130 + 59) / 60 = 3, and record 3 starts at 142, inside the 152-byte file.
    const qint64 present = (afterHeader + recordStride(count) - 1) / recordStride(count);
    const auto stored = static_cast<int16_t>(readLittle(bytes, kCountOffset, 2));
    // A negative count would send the next append to record 1, over the first student: the
    // whole records the file holds are counted instead.
    const qint64 records = stored < 0 ? afterHeader / recordStride(count) : stored;
    state.QuestionSet.StudentCount = static_cast<int16_t>(
        std::clamp<qint64>(records, 0, std::min<qint64>(present, kMaxStudents)));
    state.StudentIndex = 0;
    for (int r = 1; r <= state.QuestionSet.StudentCount; ++r) {
        const qint64 start = recordStart(r, count);
        // The first record whose decoded name equals the current student exactly wins; later
        // duplicates are never reached.
        if (nameInField(bytes.mid(start, kNameBytes)) != state.CurrentStudent) continue;
        state.StudentIndex = static_cast<int16_t>(r);
        state.ScoreMode = 0;
        readQuestionData(bytes, start + kNameBytes, state, count);
        return ScoreBytesMatch::Found;
    }
    // Mode 2 makes the next save append this student as a new record.
    state.ScoreMode = 2;
    giveFreshValues(state);
    return ScoreBytesMatch::NotFound;
}

void ReadScores(ProgramState& state, UiHost& host) {
    QuestionSet& set = state.QuestionSet;
    const RegularFile file = RegularFile::load(ScoreFileName(set.FilePath));
    bool matched = false;
    // A file that cannot be read is taken as missing; the next save then refuses to replace it.
    if (file.ok()) {
        const QByteArray& bytes = file.bytes;
        const double stamp = std::bit_cast<double>(readLittle(bytes, kStampOffset, 8));
        // Both stamps come from QuestionFileTimeStamp on the same path, so an unchanged question
        // file compares exactly equal.
        if (stamp == QuestionFileTimeStamp(set.FilePath)) {
            ApplyScoreBytes(bytes, state);
            state.LoadStatus = -1;
            matched = true;
        } else {
            MessageRequest request;
            request.text = QStringLiteral(
                "問題ファイルが変更されています。\n以前の成績ファイルを削除して、新しいものを作成し"
                "ます。");
            request.title = QStringLiteral("成績ファイルの更新");
            request.buttons = MessageButtons::Ok;
            request.icon = MessageIcon::Exclamation;
            // After the notice, `matched` stays false, so mode 1 makes the next save back up the
            // old file and write a fresh one.
            host.messageBox(request);
        }
    }
    if (!matched) {
        // Mode 1 covers a missing, unreadable or stale file: the next save writes a new file
        // holding only this student.
        state.ScoreMode = 1;
        state.StudentIndex = 0;
        set.StudentCount = 0;
        giveFreshValues(state);
    }
    // Runs on every path, after the question values have been either read or reset.
    RebuildMatchTable(set, state.Questions);
}

QString SaveScores(ProgramState& state) {
    const QString path = ScoreFileName(state.QuestionSet.FilePath);
    const SavePlan plan = planSave(state, path);
    // A reason from planning skips the write, so the file on disk is not touched.
    const QString reason = plan.reason.isEmpty() ? SaveWhole(path, plan.bytes) : plan.reason;
    if (!reason.isEmpty()) return reason;
    // State changes only after a successful write, so a failed save keeps the mode and index for a
    // retry.
    state.QuestionSet.StudentCount = plan.studentCount;
    state.StudentIndex = plan.studentIndex;
    state.ScoreMode = 0;
    state.ScoresDirty = false;
    return {};
}

void ShowScoreSaveFailure(const ProgramState& state, UiHost& host, const QString& reason) {
    MessageRequest request;
    request.text = QStringLiteral("成績ファイルを保存できませんでした。\n%1\n(%2)")
                       .arg(ScoreFileName(state.QuestionSet.FilePath), reason);
    request.buttons = MessageButtons::Ok;
    request.icon = MessageIcon::Critical;
    host.messageBox(request);
}

// ChangeStudent relies on the false return, which comes only after the user has been shown why the
// save failed.
bool WriteScores(ProgramState& state, UiHost& host) {
    const QString reason = SaveScores(state);
    if (reason.isEmpty()) return true;
    ShowScoreSaveFailure(state, host, reason);
    return false;
}
