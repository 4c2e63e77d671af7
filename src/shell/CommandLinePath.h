#pragma once

#include <QString>
#include <optional>

struct QuestionFileName {
    QString FileName;  // without its folder
    QString FilePath;  // full path
};

// A question file named on the command line: ".mnr" is appended when the text holds
// no "." anywhere; a relative path is resolved against `currentFolder`. The case is
// kept, since Linux file names are case-sensitive. nullopt for an empty text.
std::optional<QuestionFileName> ResolveCommandLinePath(const QString& argument,
                                                       const QString& currentFolder);

// Folder and name of a full or relative path, resolved against `currentFolder`.
QuestionFileName SplitQuestionFilePath(const QString& path, const QString& currentFolder);

// True when the path ends in ".mnr" or ".5tq", whatever their case.
bool HasQuestionFileExtension(const QString& path);
