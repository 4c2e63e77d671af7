#include "deckimport/DeckImport.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

#include "deckimport/KvtmlReader.h"
#include "deckimport/NativeWriter.h"
#include "deckimport/TextDeckReader.h"
#include "deckimport/ValidUtf8.h"
#include "program/QuestionSet.h"
#include "program/RegularFile.h"
#include "questionbank/Cp932.h"
#include "questionbank/NonAsciiUtf8.h"
#include "records/SaveWhole.h"

namespace {

bool looksLikeXml(const QByteArray& bytes) {
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && QChar::isSpace(static_cast<unsigned char>(bytes[i]))) ++i;
    return bytes.mid(i, 5) == "<?xml" || bytes.mid(i, 6) == "<kvtml";
}

// Text tables come as UTF-8 (with or without a byte-order mark), UTF-16 with its mark, or
// Shift-JIS as a Japanese spreadsheet saves them.
QString decodeTable(const QByteArray& bytes) {
    if (const std::optional<QStringConverter::Encoding> marked =
            QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        return decoder.decode(bytes);
    }
    if (std::optional<QString> text = decodeValidUtf8(bytes)) return *std::move(text);
    // Qt's decoder marks bad bytes with U+FFFD; only then is the text looked at closely.
    QString text = QString::fromUtf8(bytes);
    if (!text.contains(QChar::ReplacementCharacter) || isNonAsciiUtf8(bytes)) return text;
    return Cp932::decode(bytes);
}

bool exists(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

}  // namespace

DeckImportResult ImportDeck(const QByteArray& source, const QString& sourceName,
                            const QByteArray& out) {
    DeckImportResult result;
    if (exists(out)) {
        result.outProblem = QStringLiteral("ファイルがすでにあります。上書きはしません");
        return result;
    }
    // The save goes through Qt's file names, which hold only names that decode.
    const QString outName = QFile::decodeName(out);
    if (QFile::encodeName(outName) != out) {
        result.outProblem =
            QStringLiteral("名前がこの環境の文字コードで読めないため書き出せません");
        return result;
    }
    RegularFile file = RegularFile::load(source);
    if (!file.ok()) {
        result.problems << QStringLiteral("ファイルを開けません（%1）").arg(file.reason);
        return result;
    }
    const QFileInfo name(sourceName);
    const QString suffix = name.suffix().toLower();
    const bool kvtml = suffix == u"kvtml" || (suffix != u"tsv" && suffix != u"csv" &&
                                              suffix != u"txt" && looksLikeXml(file.bytes));
    Deck deck =
        kvtml ? ReadKvtmlDeck(file.bytes) : ReadTextDeck(decodeTable(file.bytes), suffix == u"tsv");
    file.bytes = QByteArray();  // not held while the native file is built and written
    for (const DeckProblem& problem : deck.problems) result.problems << problem.toText();
    if (!result.problems.isEmpty()) return result;

    if (deck.cards.empty()) {
        result.problems << QStringLiteral("問題が1つもありません");
        return result;
    }
    if (deck.cards.size() > static_cast<size_t>(kMaxNativeQuestions)) {
        result.problems << QStringLiteral(
                               "問題が %1 問あります。1つの問題ファイルには %2 問までです")
                               .arg(deck.cards.size())
                               .arg(kMaxNativeQuestions);
        return result;
    }
    const QStringList categories = deck.categories();
    if (categories.size() > kMaxKinds) {
        result.problems << QStringLiteral(
                               "分野が %1 あります。%2 までです（%3 番目からの分野: %4）")
                               .arg(categories.size())
                               .arg(kMaxKinds)
                               .arg(kMaxKinds + 1)
                               .arg(categories.mid(kMaxKinds).join(QStringLiteral("、")));
        return result;
    }
    if (deck.title.isEmpty()) deck.title = name.completeBaseName();

    // Said here in words the learner reads; the save itself reports in the system's words.
    const QFileInfo outInfo(outName);
    if (!outInfo.absoluteDir().exists()) {
        result.outProblem = QStringLiteral("書き出し先のフォルダーがありません");
        return result;
    }
    if (!QFileInfo(outInfo.absolutePath()).isWritable()) {
        result.outProblem = QStringLiteral("書き出し先のフォルダーに書き込めません");
        return result;
    }
    const NativeFile native = WriteNativeFile(deck, categories);
    // Looked at again just before the save: the conversion may have taken a moment.
    if (exists(out)) {
        result.outProblem = QStringLiteral("ファイルがすでにあります。上書きはしません");
        return result;
    }
    if (const QString failure = SaveWhole(outName, native.bytes); !failure.isEmpty()) {
        result.outProblem = QStringLiteral("書き出せません（%1）").arg(failure);
        return result;
    }
    result.written = true;
    result.cards = static_cast<int>(deck.cards.size());
    result.categories = static_cast<int>(categories.size());
    result.utf8 = native.utf8;
    return result;
}
