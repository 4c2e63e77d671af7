/*
 * Builds repeatable benchmark inputs in three formats from a seeded generator and fixed Japanese
 * word lists: a code page 932 native file with CR LF lines, a UTF-8 tab-separated deck with HTML
 * and quoted fields, and a fixed-width binary five-choice file. Each public function seeds its own
 * Random, so its bytes depend only on the count. question and nativeAnswer compose the text,
 * appendLine and paddedField encode it, and WriteTempFile keeps the results in one temporary
 * folder for the whole run.
 */
#include "InputGenerator.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <stdexcept>

#include "questionbank/ByteString.h"
#include "questionbank/Cp932.h"

namespace {

// SplitMix64: the standard library's distributions differ between implementations,
// this does not.
class Random {
  public:
    // The seed is the whole state; each next() advances it by a fixed step and mixes the result,
    // so one seed always gives the same sequence.
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // n must be positive; between is inclusive at both ends, so between(1, 5) is 1 + below(5), one
    // of 1 to 5.
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    template <typename List>
    const auto& pick(const List& list) {
        return list[below(static_cast<int>(list.size()))];
    }

  private:
    uint64_t state_;
};

const QStringList kNouns = {
    QStringLiteral("江戸幕府"),       QStringLiteral("明治維新"),
    QStringLiteral("平安京"),         QStringLiteral("鎌倉時代"),
    QStringLiteral("織田信長"),       QStringLiteral("徳川家康"),
    QStringLiteral("聖徳太子"),       QStringLiteral("紫式部"),
    QStringLiteral("源氏物語"),       QStringLiteral("富士山"),
    QStringLiteral("琵琶湖"),         QStringLiteral("信濃川"),
    QStringLiteral("北海道"),         QStringLiteral("沖縄県"),
    QStringLiteral("瀬戸内海"),       QStringLiteral("光合成"),
    QStringLiteral("葉緑体"),         QStringLiteral("細胞膜"),
    QStringLiteral("酸化還元"),       QStringLiteral("電磁誘導"),
    QStringLiteral("万有引力"),       QStringLiteral("二次方程式"),
    QStringLiteral("三角関数"),       QStringLiteral("微分積分"),
    QStringLiteral("オーストラリア"), QStringLiteral("アルゼンチン"),
    QStringLiteral("エジプト"),       QStringLiteral("ナイル川"),
    QStringLiteral("アマゾン川"),     QStringLiteral("ヒマラヤ山脈"),
    QStringLiteral("産業革命"),       QStringLiteral("フランス革命"),
    QStringLiteral("ルネサンス"),     QStringLiteral("枕草子"),
    QStringLiteral("奥の細道"),       QStringLiteral("松尾芭蕉"),
    QStringLiteral("四字熟語"),       QStringLiteral("慣用句"),
    QStringLiteral("故事成語"),       QStringLiteral("ことわざ"),
    QStringLiteral("ひらがな"),       QStringLiteral("カタカナ"),
    QStringLiteral("髙橋是清"),       QStringLiteral("①の図"),
    QStringLiteral("～の範囲"),
};
const QStringList kParticles = {QStringLiteral("の"), QStringLiteral("は"), QStringLiteral("を"),
                                QStringLiteral("に"), QStringLiteral("と"), QStringLiteral("で")};
const QStringList kVerbs = {
    QStringLiteral("について説明した"), QStringLiteral("に最も関係の深い"),
    QStringLiteral("が成立した時代の"), QStringLiteral("と同じ意味を持つ"),
    QStringLiteral("に影響を与えた"),   QStringLiteral("の中心となった"),
};
const QStringList kEndings = {
    QStringLiteral("人物は誰か。"),   QStringLiteral("地名を答えよ。"),
    QStringLiteral("語句は何か。"),   QStringLiteral("年号を書け。"),
    QStringLiteral("ものはどれか。"),
};
const QStringList kReadings = {
    QStringLiteral("えどばくふ"),
    QStringLiteral("めいじいしん"),
    QStringLiteral("へいあんきょう"),
    QStringLiteral("ふじさん"),
    QStringLiteral("びわこ"),
    QStringLiteral("こうごうせい"),
    QStringLiteral("ばんゆういんりょく"),
    QStringLiteral("さんかくかんすう"),
};

// A question of about `length` characters: nouns joined by particles, a verb phrase, an ending.
QString question(Random& random, int length) {
    QString text;
    // Noun and particle pairs run until the text reaches length − 14 characters; the verb phrase
    // and ending then add 13 to 15 more, so length 40 gives at least 39 characters.
    while (text.size() < length - 14) {
        text += random.pick(kNouns);
        text += random.pick(kParticles);
    }
    text += random.pick(kVerbs);
    text += random.pick(kEndings);
    return text;
}

// Accepted answers separated by "|", or a choice question "?correct|wrong|...".
QString nativeAnswer(Random& random) {
    // One answer in four is a choice question of four nouns; the rest pair a noun with a reading,
    // and half of those add a third answer of two nouns run together.
    if (random.below(4) == 0) {
        QString text = QStringLiteral("?");
        for (int c = 0; c < 4; ++c) {
            if (c > 0) text += u'|';
            text += random.pick(kNouns);
        }
        return text;
    }
    QString text = random.pick(kNouns) + u'|' + random.pick(kReadings);
    if (random.below(2) == 0) text += u'|' + random.pick(kNouns) + random.pick(kNouns);
    return text;
}

// Every line, the last included, ends in CR LF.
void appendLine(QByteArray& file, const QString& line) {
    file += Cp932::encode(line);
    file += "\r\n";
}

// kGenres is the category count of both native and five-choice files; kBlock is the size of a
// genre block and of a question record (116 + 5 × 28 = 256).
constexpr int kGenres = 8;
constexpr int kBlock = 256;

// A field of `size` bytes: the text cut to whole characters, padded with 0xA0.
QByteArray paddedField(const QString& text, int size) {
    // The padding is size minus the encoded length, so the field is exactly size bytes only if
    // CutToBytes leaves at most size bytes.
    QByteArray bytes = Cp932::encode(CutToBytes(text, size));
    bytes.append(QByteArray(size - bytes.size(), static_cast<char>(0xA0)));
    return bytes;
}

}  // namespace

namespace InputGenerator {

QByteArray NativeFile(int count) {
    Random random(20240601);
    QByteArray file;
    file.reserve(static_cast<qsizetype>(count) * 180 + 1024);
    // The header lines come first, then the categories closed by "<", then the questions, each as
    // four lines: two numbers (1–5 and 1–8), the question, the answers and ";".
    for (const QString& line :
         {QStringLiteral("MNR"), QStringLiteral("0.45"),
          QStringLiteral("総合問題集（ベンチマーク用）"), QStringLiteral("1"),
          QString::number(count), QStringLiteral("*PRO"), QStringLiteral("Q"),
          QStringLiteral("\\c04【問題】\\c00\\n"), QString(), QStringLiteral("A"), QString(),
          QStringLiteral("<"), QStringLiteral("*KID")})
        appendLine(file, line);
    for (int k = 1; k <= kGenres; ++k) appendLine(file, QStringLiteral("分野%1").arg(k));
    appendLine(file, QStringLiteral("<"));
    appendLine(file, QStringLiteral("*QAA"));
    for (int q = 0; q < count; ++q) {
        appendLine(
            file,
            QStringLiteral("%1,%2").arg(random.between(1, 5)).arg(random.between(1, kGenres)));
        appendLine(file, question(random, random.between(40, 60)));
        appendLine(file, nativeAnswer(random));
        appendLine(file, QStringLiteral(";"));
    }
    appendLine(file, QStringLiteral("<"));
    return file;
}

QByteArray TsvDeck(int count) {
    Random random(20240601);
    QString text = QStringLiteral(
        "#separator:tab\n#html:true\n#columns:Front\tBack\tImportance\tTags\n#tags column:4\n");
    text.reserve(static_cast<qsizetype>(count) * 120 + 256);
    for (int q = 0; q < count; ++q) {
        // Questions in bold with a line break, some quoted with doubled quotes and an entity;
        // answers with an entity; a tag from eight.
        QString front = question(random, random.between(40, 60));
        // The break goes mid-text before the bold wraps it, so each front holds one <br> inside
        // <b>; one front in three is then quoted, with its inner quotes doubled and an &amp;
        // entity.
        front.insert(front.size() / 2, QStringLiteral("<br>"));
        front = QStringLiteral("<b>") + front + QStringLiteral("</b>");
        if (random.below(3) == 0)
            front = QStringLiteral("\"「") + front + QStringLiteral("」 &amp; \"\"引用\"\"\"");
        text += front;
        text += u'\t';
        text += random.pick(kNouns) + QStringLiteral("&nbsp;") + random.pick(kReadings);
        text += QStringLiteral("\t%1\t分野%2\n")
                    .arg(random.between(1, 5))
                    .arg(random.between(1, kGenres));
    }
    return text.toUtf8();
}

QByteArray FiveChoiceFile(int count) {
    Random random(20240602);
    std::array<int, kGenres> counts{};
    // The first count % 8 genres get one extra question: 32767 gives seven genres 4096 and the
    // last 4095.
    for (int g = 0; g < kGenres; ++g) counts[g] = count / kGenres + (g < count % kGenres ? 1 : 0);
    QByteArray file;
    file.reserve((static_cast<qsizetype>(count) + kGenres) * kBlock);
    for (int g = 0; g < kGenres; ++g) {
        // A genre block is the 16-byte padded name, zeros to 256 bytes, and the count
        // little-endian in bytes 18 and 19 (4096 as 0x00, 0x10); eight blocks make a 2048-byte
        // header.
        QByteArray block = paddedField(QStringLiteral("ジャンル%1").arg(g + 1), 16);
        block.append(QByteArray(kBlock - 16, '\0'));
        block[18] = static_cast<char>(counts[g] & 0xFF);
        block[19] = static_cast<char>(counts[g] >> 8);
        file += block;
    }
    for (int q = 0; q < count; ++q) {
        QByteArray record = paddedField(question(random, random.between(30, 50)), 116);
        for (int c = 0; c < 5; ++c) record += paddedField(random.pick(kNouns), 28);
        // Every record byte has its top bit flipped; the genre header is written unflipped.
        for (char& b : record) b = static_cast<char>(b ^ 0x80);
        file += record;
    }
    return file;
}

QString WriteTempFile(const QString& name, const QByteArray& bytes) {
    // Created on first call and kept until the program exits; a repeated name overwrites the
    // earlier file.
    static QTemporaryDir folder;
    QFile file(folder.filePath(name));
    // Any failure throws instead of returning the path of a missing or short file.
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the benchmark input " + name.toStdString());
    return file.fileName();
}

}  // namespace InputGenerator
