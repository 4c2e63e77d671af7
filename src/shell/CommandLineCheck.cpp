#include "shell/CommandLineCheck.h"

#include <QFileInfo>

#include "program/QuestionSet.h"
#include "program/Questions.h"
#include "shell/ReadQuestionFile.h"

namespace {

const QString kCheck = QStringLiteral("--check");
const QString kHelp = QStringLiteral("--help");
const QString kVersion = QStringLiteral("--version");

constexpr int kExitLoaded = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

QString helpText() {
    return QStringLiteral(
        "使い方: mnemora [問題ファイル]\n"
        "        mnemora --check ファイル...\n"
        "        mnemora --help | --version\n"
        "\n"
        "問題ファイル (.mnr, .5tq) を開いて Mnemora Win を起動します。\n"
        "\n"
        "  --check ファイル...  各ファイルを読み込み時と同じ手順で読み、1ファイル1行で\n"
        "                       問題数と分野数、または読めない理由と行を表示します。\n"
        "                       ウィンドウは開かず、成績ファイルにも触れません。\n"
        "                       すべて読めれば終了コード 0、読めないものがあれば 1。\n"
        "  --help               この説明を表示します。\n"
        "  --version            バージョンを表示します。\n"
        "\n"
        "これ以外のコマンドラインは、空白を含めて全体を1つの問題ファイル名とみなします。\n");
}

// The reader's message for one line of output: its lines joined, the box's title left out.
QString oneLine(QString message) {
    message.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    message.replace(u'\n', QString());
    message.replace(u'\r', QString());
    return message;
}

}  // namespace

bool IsCommandLineOption(const QStringList& arguments) {
    if (arguments.isEmpty()) return false;
    const QString& first = arguments.first();
    return first == kCheck || first == kHelp || first == kVersion;
}

QString CheckQuestionFile(const QString& path, bool* loaded) {
    QuestionSet set;
    Questions questions;
    ResetForLoad(set);
    set.FilePath = path;
    set.FileName = QFileInfo(path).fileName();
    const ReadOutcome outcome = ReadQuestionFileContents(set, questions);
    if (loaded) *loaded = outcome.ok();
    const QString prefix = path + QStringLiteral(": ");
    switch (outcome.kind) {
        case ReadOutcome::Kind::Loaded:
            return prefix +
                   QStringLiteral("問題数 %1, 分野数 %2").arg(set.QCount).arg(set.KindCount);
        case ReadOutcome::Kind::Silent:
            // The program opens such a file without a word; an author needs the reason.
            return prefix + QStringLiteral(
                                "Mnemora の問題ファイルではありません"
                                "（1行目が \"MNR\" で始まっていません）");
        case ReadOutcome::Kind::Refused:
            break;
    }
    return prefix + oneLine(outcome.message);
}

std::optional<CommandLineReply> RunCommandLineOption(const QStringList& arguments,
                                                     const QString& version) {
    if (!IsCommandLineOption(arguments)) return std::nullopt;
    CommandLineReply reply;
    const QString& option = arguments.first();
    if (option == kHelp) {
        reply.out = helpText();
    } else if (option == kVersion) {
        reply.out = QStringLiteral("mnemora ") + version + u'\n';
    } else {
        const QStringList files = arguments.mid(1);
        if (files.isEmpty()) {
            reply.exitCode = kExitUsage;
            reply.err = QStringLiteral(
                "mnemora: --check には問題ファイルを1つ以上指定してください\n"
                "詳しくは mnemora --help をご覧ください。\n");
            return reply;
        }
        reply.exitCode = kExitLoaded;
        for (const QString& file : files) {
            bool loaded = false;
            reply.out += CheckQuestionFile(file, &loaded) + u'\n';
            if (!loaded) reply.exitCode = kExitFailed;
        }
    }
    return reply;
}
