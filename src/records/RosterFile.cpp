#include "records/RosterFile.h"

#include "questionbank/ByteString.h"
#include "questionbank/Cp932.h"
#include "records/SaveWhole.h"

QStringList ParseRoster(const QByteArray& bytes) {
    // CR and LF never occur inside a Shift-JIS character, so lines can be split on bytes.
    QStringList names;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        names.append(CutToBytes(Cp932::decode(bytes.mid(start, i - start)), kNameBytes));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) names.append(CutToBytes(Cp932::decode(bytes.mid(start)), kNameBytes));
    return names;
}

QStringList LoadRosterFile(const QString& path) {
    QByteArray bytes;
    if (!ReadWhole(path, bytes).isEmpty()) return {};
    return ParseRoster(bytes);
}

QByteArray RosterBytes(const QStringList& names) {
    QByteArray bytes;
    for (const QString& name : names) bytes += Cp932::encode(name) + "\r\n";
    return bytes;
}

QString SaveRosterFile(const QString& path, const QStringList& names) {
    return SaveWhole(path, RosterBytes(names));
}
