#pragma once

#include <QByteArray>
#include <QString>

// The whole contents of a regular file, read without blocking on anything else: a FIFO or a
// device named like a question, score or roster file would hang open() or never end.
struct RegularFile {
    // Far beyond any real question, score or roster file; refusing more keeps a mistaken
    // pick from eating memory.
    static constexpr qint64 kMaxBytes = 256LL * 1024 * 1024;

    enum class Status { Read, Missing, Unreadable };

    Status status = Status::Missing;
    QByteArray bytes;
    QString reason;  // why it is missing or unreadable, in Japanese, without the file's name

    bool ok() const { return status == Status::Read; }

    static RegularFile load(const QString& path, qint64 maxBytes = kMaxBytes);
    // The same for a path given as the file system's bytes (a name that is not valid in the
    // locale's encoding, such as a Shift-JIS name from an archive).
    static RegularFile load(const QByteArray& nativePath, qint64 maxBytes = kMaxBytes);
};
