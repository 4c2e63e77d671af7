#include "records/SaveWhole.h"

#include <QSaveFile>

QString SaveWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, with every write checked: a buffered QSaveFile commits even when its last
    // flush was cut short (a full disk), and the truncated file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) return file.errorString();  // the temporary file is discarded
        done += written;
    }
    if (!file.commit()) return file.errorString();
    return {};
}
