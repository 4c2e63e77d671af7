/*
 * Turns a command-line file name into a bare name and a full path resolved against a folder, and
 * tests for question file extensions.
 */
#include "shell/CommandLinePath.h"

#include <QDir>
#include <QFileInfo>

std::optional<QuestionFileName> ResolveCommandLinePath(const QString& argument,
                                                       const QString& currentFolder) {
    if (argument.isEmpty()) return std::nullopt;
    QString path = argument;
    // A dot anywhere, even in a folder such as "a.b/c", keeps ".mnr" from being added.
    if (!path.contains(u'.')) path += QStringLiteral(".mnr");
    return SplitQuestionFilePath(path, currentFolder);
}

QuestionFileName SplitQuestionFilePath(const QString& path, const QString& currentFolder) {
    // absoluteFilePath leaves an absolute path as it is; cleanPath then removes "." and ".."
    // parts.
    const QString absolute = QDir::cleanPath(QDir(currentFolder).absoluteFilePath(path));
    const QFileInfo info(absolute);
    return {info.fileName(), absolute};
}

bool HasQuestionFileExtension(const QString& path) {
    return path.endsWith(u".mnr", Qt::CaseInsensitive) ||
           path.endsWith(u".5tq", Qt::CaseInsensitive);
}
