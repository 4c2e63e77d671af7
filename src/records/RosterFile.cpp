#include "records/RosterFile.h"

#include <algorithm>

#include "program/RegularFile.h"
#include "questionbank/Cp932.h"
#include "questionbank/NonAsciiUtf8.h"
#include "records/SaveWhole.h"
#include "records/StudentName.h"

namespace {

// Pairs of half-width katakana can form valid UTF-8 too (ﾐｷ reads as "з"). Japanese names in
// UTF-8 are characters of three bytes, so a file whose UTF-8 reading has two-byte characters
// is taken as the Shift-JIS it far more likely is.
bool isUtf8Roster(const QByteArray& bytes) {
    if (!isNonAsciiUtf8(bytes)) return false;
    const QString text = QString::fromUtf8(bytes);
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.unicode() >= 0x80 && c.unicode() < 0x800; });
}

}  // namespace

QStringList ParseRoster(const QByteArray& whole) {
    const bool utf8 = isUtf8Roster(whole);
    const QByteArray bytes = utf8 && whole.startsWith("\xEF\xBB\xBF") ? whole.sliced(3) : whole;
    const auto name = [utf8](const QByteArray& line) {
        return storableStudentName(utf8 ? QString::fromUtf8(line) : Cp932::decode(line));
    };
    // CR and LF never occur inside a Shift-JIS or UTF-8 character, so lines can be split on bytes.
    QStringList names;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        names.append(name(bytes.mid(start, i - start)));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) names.append(name(bytes.mid(start)));
    return names;
}

QString LoadRosterFile(const QString& path, QStringList& names) {
    names.clear();
    const RegularFile file = RegularFile::load(path);
    if (file.status == RegularFile::Status::Missing) return {};
    if (!file.ok()) return file.reason;
    names = ParseRoster(file.bytes);
    return {};
}

QByteArray RosterBytes(const QStringList& names) {
    QByteArray bytes;
    for (const QString& name : names) bytes += Cp932::encode(name) + "\r\n";
    return bytes;
}

QString SaveRosterFile(const QString& path, const QStringList& names) {
    return SaveWhole(path, RosterBytes(names));
}
