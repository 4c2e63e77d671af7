#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What a command-line option answers instead of starting the program.
struct CommandLineReply {
    int exitCode = 0;
    QString out;  // for standard output, each line ended by "\n"
    QString err;  // for standard error
};

// True when the first argument (after the program name) is "--check", "--help" or
// "--version". Any other command line names one question file.
bool IsCommandLineOption(const QStringList& arguments);

// Runs the option the first argument names; nullopt when it names none. `arguments` excludes
// the program name. Reads question files only: no window, no score file, no settings.
std::optional<CommandLineReply> RunCommandLineOption(const QStringList& arguments,
                                                     const QString& version);

// One line for one question file, without its line end: the path as given, then the number of
// questions and categories, or why the file does not load. `loaded` tells which.
QString CheckQuestionFile(const QString& path, bool* loaded);
