/*
 * Runs --import: requires exactly two paths, converts the source deck with ImportDeck, reports
 * each problem or one summary line, and then checks the written file with CheckQuestionFile.
 */
#include "shell/CommandLineImport.h"

#include "deckimport/DeckImport.h"
#include "shell/CommandLineCheck.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

}  // namespace

CommandLineReply RunImportOption(const QList<QByteArray>& files) {
    CommandLineReply reply;
    if (files.size() != 2) {
        reply.exitCode = kExitUsage;
        reply.err = QStringLiteral(
            "mnemora: --import には変換元のファイルと書き出す問題ファイルを指定してください\n"
            "詳しくは mnemora --help をご覧ください。\n");
        return reply;
    }
    // Names are decoded only for display; the import itself gets the raw bytes.
    const QString source = DisplayName(files[0]);
    const QString out = DisplayName(files[1]);
    const DeckImportResult result = ImportDeck(files[0], source, files[1]);
    if (!result.written) {
        reply.exitCode = kExitFailed;
        // Source problems are listed under the source name and the output problem under the output
        // name, all on standard output.
        for (const QString& problem : result.problems)
            reply.out += source + QStringLiteral(": ") + problem + u'\n';
        if (!result.outProblem.isEmpty())
            reply.out += out + QStringLiteral(": ") + result.outProblem + u'\n';
        return reply;
    }
    reply.out =
        source + QStringLiteral(": %1 問、分野 %2 を %3 に書き出しました（%4）\n")
                     .arg(result.cards)
                     .arg(result.categories)
                     .arg(out, result.utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Shift-JIS"));
    bool loaded = false;
    // A written file that then fails to load still ends with exit code 1.
    reply.out += CheckQuestionFile(files[1], &loaded) + u'\n';
    if (!loaded) reply.exitCode = kExitFailed;
    return reply;
}
