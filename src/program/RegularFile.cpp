#include "program/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

namespace {

RegularFile failed(RegularFile::Status status, const QString& reason) {
    return {status, {}, reason};
}

RegularFile notRegular() {
    return failed(RegularFile::Status::Unreadable, QStringLiteral("通常のファイルではありません"));
}

RegularFile tooLarge(qint64 size) {
    return failed(RegularFile::Status::Unreadable,
                  QStringLiteral("ファイルが大きすぎます（%1 バイト）").arg(size));
}

// The system's own texts follow the locale and are English in most terminals.
QString reasonOf(int error) {
    switch (error) {
        case ENOENT:
            return QStringLiteral("ファイルがありません");
        case ENOTDIR:
            return QStringLiteral("途中のフォルダーがありません");
        case EACCES:
        case EPERM:
            return QStringLiteral("読み取りが許可されていません");
        case EISDIR:
            return QStringLiteral("フォルダーです");
        case ENAMETOOLONG:
            return QStringLiteral("名前が長すぎます");
        case ELOOP:
            return QStringLiteral("シンボリックリンクが循環しています");
        case EIO:
            return QStringLiteral("読み取り中に入出力エラーが起きました");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("開いているファイルが多すぎます");
        default:
            return QStringLiteral("システムのエラー %1").arg(error);
    }
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

RegularFile RegularFile::load(const QString& path, qint64 maxBytes) {
    return load(QFile::encodeName(path), maxBytes);
}

RegularFile RegularFile::load(const QByteArray& name, qint64 maxBytes) {
    // Looked at before opening, so that no device is ever opened; checked again on the open
    // file, since the name may have been replaced in between.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        const int error = errno;
        return failed(error == ENOENT ? Status::Missing : Status::Unreadable, reasonOf(error));
    }
    if (!S_ISREG(info.st_mode)) return notRegular();
    // O_NONBLOCK: a FIFO slipped in after the check still cannot block the open.
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        return failed(error == ENOENT ? Status::Missing : Status::Unreadable, reasonOf(error));
    }
    if (::fstat(fd.get(), &info) != 0) return failed(Status::Unreadable, reasonOf(errno));
    if (!S_ISREG(info.st_mode)) return notRegular();
    if (info.st_size > maxBytes) return tooLarge(info.st_size);

    // Read up to one byte past the cap: a file that grows while it is read is still refused.
    QByteArray bytes(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > maxBytes) return tooLarge(used);
            bytes.resize(std::min<qint64>(qint64{bytes.size()} * 2 + 4096, maxBytes + 1));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            return failed(Status::Unreadable, reasonOf(errno));
        }
        if (got == 0) break;
        used += got;
    }
    if (used > maxBytes) return tooLarge(used);
    bytes.truncate(used);
    return {Status::Read, bytes, {}};
}
