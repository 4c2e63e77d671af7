/*
 * Small file helpers for tests. writeFile and setModified fail the running test through gtest
 * assertions, readFile gives empty bytes when the file cannot be opened, and nativeFile builds
 * question-file bytes through Cp932::encode.
 */
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>

#include "questionbank/Cp932.h"

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT_* returns from this void function on failure, so a file that does not open is never
    // written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened and an empty file both come back as empty bytes.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void setModified(const QString& path, const QDateTime& time) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

QByteArray nativeFile(const QString& title, int count) {
    QString text = QStringLiteral("MNR\r\n0.45\r\n") + title + QStringLiteral("\r\n1\r\n") +
                   QString::number(count) + QStringLiteral("\r\n*QAA\r\n");
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("3,0\r\n問題%1\r\n答え%1\r\n;\r\n").arg(i);
    text += QStringLiteral("<\r\n");
    return Cp932::encode(text);
}
