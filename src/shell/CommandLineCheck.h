#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

// What a command-line option answers instead of starting the program.
struct CommandLineReply {
    int exitCode = 0;
    QString out;  // for standard output, each line ended by "\n"
    QString err;  // for standard error
};

// True when the first argument (after the program name) is "--check", "--import", "--help" or
// "--version". Any other command line names one question file.
bool IsCommandLineOption(const QStringList& arguments);

// Runs the option the first argument names; nullopt when it names none. `arguments` excludes
// the program name and are the bytes the program was given, so file names in any encoding
// open. No window, no score file, no settings; only --import writes, and only its new file.
std::optional<CommandLineReply> RunCommandLineOption(const QList<QByteArray>& arguments,
                                                     const QString& version);
// The same with arguments as text (file names encoded as the file system wants them).
std::optional<CommandLineReply> RunCommandLineOption(const QStringList& arguments,
                                                     const QString& version);

// One line for one question file, without its line end: the path as the learner reads it,
// then the number of questions and categories, or why the file does not load. `loaded`
// tells which.
QString CheckQuestionFile(const QByteArray& nativePath, bool* loaded);
QString CheckQuestionFile(const QString& path, bool* loaded);

// A file name given as bytes, as text: decoded as the file system's names are, or, when the
// bytes are no such name (a Shift-JIS name unpacked from an archive), as Shift-JIS.
QString DisplayName(const QByteArray& nativePath);

// Writes the reply's texts in UTF-8 and returns the exit status: the reply's, or 1 with a
// message on `err` when standard output could not take the text (a full disk, a closed pipe).
int WriteCommandLineReply(const CommandLineReply& reply, std::FILE* out, std::FILE* err);
