#include "records/SaveWhole.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A name beside the target that no other save of this or another process uses at once.
QByteArray temporaryName(const QByteArray& target) {
    static std::atomic<unsigned> counter{0};
    return target + ".tmp-" + QByteArray::number(getpid()) + '-' +
           QByteArray::number(counter.fetch_add(1));
}

bool writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

// Plain POSIX calls, each checked: Qt 6.4's QSaveFile ignores a failed flush to disk and has
// committed short files on a full disk. No rename happens before the new bytes are on disk.
QString SaveWhole(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    // A link keeps pointing where it did; the file it names is replaced.
    const QByteArray target = QFile::encodeName(info.isSymLink() ? info.symLinkTarget() : path);
    QByteArray temp;
    int fd = -1;
    do {
        temp = temporaryName(target);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) return errnoText(errno);

    struct stat old {};
    bool ok = ::stat(target.constData(), &old) != 0 || ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, bytes);
    ok = ok && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (ok) return {};
    ::unlink(temp.constData());
    return errnoText(error);
}
