/*
 * Handles the command-line options that answer on standard output instead of opening the window.
 * --check reads each question file through the same reader a load uses and reports one line per
 * file, --import is handed to RunImportOption, and --help and --version print text. Arguments stay
 * raw bytes so a file name in any encoding opens; they become text only to match the option and to
 * show names. The reply is built first, and WriteCommandLineReply turns a failed write into exit
 * status 1.
 */
#include "shell/CommandLineCheck.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "program/QuestionSet.h"
#include "program/Questions.h"
#include "questionbank/Cp932.h"
#include "shell/CommandLineImport.h"
#include "shell/ReadQuestionFile.h"

namespace {

const QString kCheck = QStringLiteral("--check");
const QString kImport = QStringLiteral("--import");
const QString kHelp = QStringLiteral("--help");
const QString kVersion = QStringLiteral("--version");

// 0 when every checked file loaded, 1 when any did not, 2 when --check names no file.
constexpr int kExitLoaded = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

QString helpText() {
    return QStringLiteral(
        "使い方: mnemora [問題ファイル]\n"
        "        mnemora --check ファイル...\n"
        "        mnemora --import 変換元 書き出す問題ファイル.mnr\n"
        "        mnemora --help | --version\n"
        "\n"
        "問題ファイル (.mnr, .5tq) を開いて Mnemora Win を起動します。\n"
        "\n"
        "  --check ファイル...  各ファイルを読み込み時と同じ手順で読み、1ファイル1行で\n"
        "                       問題数と分野数、または読めない理由と行を表示します。\n"
        "                       ウィンドウは開かず、成績ファイルにも触れません。\n"
        "                       すべて読めれば終了コード 0、読めないものがあれば 1。\n"
        "  --import 変換元 書き出す問題ファイル.mnr\n"
        "                       ほかの学習ソフトの単語帳 (KVTML、タブ区切り・カンマ区切りの\n"
        "                       テキスト) を問題ファイルに変換し、--check と同じく確かめます。\n"
        "                       すでにあるファイルには書き出しません。\n"
        "  --help               この説明を表示します。\n"
        "  --version            バージョンを表示します。\n"
        "\n"
        "これ以外のコマンドラインは、空白を含めて全体を1つの問題ファイル名とみなします。\n");
}

// The reader's message for one line of output: its lines joined, the box's title left out.
QString oneLine(QString message) {
    // "\r\n" becomes one space and any lone "\n" or "\r" is dropped, so "a\r\nb" gives "a b" but
    // "a\nb" gives "ab".
    message.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    message.replace(u'\n', QString());
    message.replace(u'\r', QString());
    return message;
}

}  // namespace

bool IsCommandLineOption(const QStringList& arguments) {
    if (arguments.isEmpty()) return false;
    const QString& first = arguments.first();
    return first == kCheck || first == kImport || first == kHelp || first == kVersion;
}

QString DisplayName(const QByteArray& nativePath) {
    const QString name = QFile::decodeName(nativePath);
    // The decoded name is used only when encoding it again gives the same bytes; otherwise the
    // bytes are no valid local name and are read as code page 932.
    if (QFile::encodeName(name) == nativePath) return name;
    return Cp932::decode(nativePath);
}

QString CheckQuestionFile(const QString& path, bool* loaded) {
    return CheckQuestionFile(QFile::encodeName(path), loaded);
}

QString CheckQuestionFile(const QByteArray& nativePath, bool* loaded) {
    const QString path = DisplayName(nativePath);
    QuestionSet set;
    Questions questions;
    // The set is reset and given the path and the bare file name before the read; set and
    // questions are local, so nothing outlives the check.
    ResetForLoad(set);
    set.FilePath = path;
    set.FileName = QFileInfo(path).fileName();
    const ReadOutcome outcome = ReadQuestionFileContents(set, questions, nativePath);
    // loaded may be null, and then nothing is reported through it.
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
    // For a refusal the terminal text is preferred, and the message is used when that text is
    // empty.
    return prefix + oneLine(outcome.terminal.isEmpty() ? outcome.message : outcome.terminal);
}

std::optional<CommandLineReply> RunCommandLineOption(const QStringList& arguments,
                                                     const QString& version) {
    QList<QByteArray> raw;
    // Each argument is encoded as the file system wants it, so both overloads run on the same
    // bytes.
    for (const QString& argument : arguments) raw << QFile::encodeName(argument);
    return RunCommandLineOption(raw, version);
}

std::optional<CommandLineReply> RunCommandLineOption(const QList<QByteArray>& arguments,
                                                     const QString& version) {
    QStringList texts;
    // Latin-1 maps each byte to one character, so the option names match whatever encoding the
    // file names use; these texts serve only that match.
    for (const QByteArray& argument : arguments) texts << QString::fromLatin1(argument);
    if (!IsCommandLineOption(texts)) return std::nullopt;
    CommandLineReply reply;
    const QString& option = texts.first();
    // --import checks its own arguments and builds its own reply.
    if (option == kImport) return RunImportOption(arguments.mid(1));
    if (option == kHelp) {
        reply.out = helpText();
    } else if (option == kVersion) {
        reply.out = QStringLiteral("mnemora ") + version + u'\n';
    } else {
        const QList<QByteArray> files = arguments.mid(1);
        if (files.isEmpty()) {
            reply.exitCode = kExitUsage;
            reply.err = QStringLiteral(
                "mnemora: --check には問題ファイルを1つ以上指定してください\n"
                "詳しくは mnemora --help をご覧ください。\n");
            return reply;
        }
        reply.exitCode = kExitLoaded;
        // Every file is checked even after one fails; any failure sets exit code 1.
        for (const QByteArray& file : files) {
            bool loaded = false;
            reply.out += CheckQuestionFile(file, &loaded) + u'\n';
            if (!loaded) reply.exitCode = kExitFailed;
        }
    }
    return reply;
}

int WriteCommandLineReply(const CommandLineReply& reply, std::FILE* out, std::FILE* err) {
    const QByteArray outBytes = reply.out.toUtf8();
    const QByteArray errBytes = reply.err.toUtf8();
    // errno is cleared so a failing write or flush can be told from one that left no error code.
    errno = 0;
    const bool outWritten =
        std::fwrite(outBytes.constData(), 1, static_cast<size_t>(outBytes.size()), out) ==
            static_cast<size_t>(outBytes.size()) &&
        std::fflush(out) == 0;
    const int outError = errno;
    // Standard error gets its text whether or not standard output failed, ahead of any failure
    // message.
    std::fwrite(errBytes.constData(), 1, static_cast<size_t>(errBytes.size()), err);
    if (outWritten) {
        std::fflush(err);
        return reply.exitCode;
    }
    // ENOSPC and EPIPE get their own wording, any other nonzero errno is shown by number, and zero
    // means the write stopped short without a code.
    const QString reason = outError == ENOSPC  ? QStringLiteral("空き容量がありません")
                           : outError == EPIPE ? QStringLiteral("出力先が閉じられました")
                           : outError != 0 ? QStringLiteral("システムのエラー %1").arg(outError)
                                           : QStringLiteral("書き込みが途中で止まりました");
    const QByteArray message =
        (QStringLiteral("mnemora: 標準出力に書き出せませんでした（%1）\n").arg(reason)).toUtf8();
    std::fwrite(message.constData(), 1, static_cast<size_t>(message.size()), err);
    std::fflush(err);
    return 1;
}
