/*
 * Picks the roster path: programFolder when it is writable, else the per-user application data
 * folder, which mkpath creates first.
 */
#include "records/RosterLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString RosterFilePath(const QString& programFolder) {
    const QString fileName = QStringLiteral("student.dat");
    if (QFileInfo(programFolder).isWritable()) return programFolder + fileName;
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dataFolder);
    return dataFolder + u'/' + fileName;
}
