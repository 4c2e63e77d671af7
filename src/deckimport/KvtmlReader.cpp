/*
 * Reads a KVTML document in one pass of a streaming XML reader. First it checks the root element
 * and its version, then reads the information, entries and lessons sections with methods that each
 * read their element to its end. Entries and lessons are gathered separately, because a lesson
 * refers to entries by id. `finish` joins them once the whole document has been read. An XML error
 * stops the reading with a single problem, and no cards are produced.
 */
#include "deckimport/KvtmlReader.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {

// `present` tells a missing translation apart from one that has an empty text.
struct Translation {
    bool present = false;
    QString text;
};

struct Entry {
    int line = 0, column = 0;
    QString id;
    Translation question, answer;
};

struct Lesson {
    QString name;
    QStringList entryIds;
};

QString xmlProblem(const QXmlStreamReader& xml) {
    switch (xml.error()) {
        case QXmlStreamReader::PrematureEndOfDocumentError:
            return QStringLiteral("ファイルが途中で終わっています（閉じていない要素があります）");
        case QXmlStreamReader::NotWellFormedError:
            return QStringLiteral("XML の書き方が正しくありません");
        default:
            return QStringLiteral("XML として読めません");
    }
}

class KvtmlParser {
  public:
    explicit KvtmlParser(const QByteArray& bytes) : xml_(bytes) {}

    Deck run() {
        // A root that is not kvtml, or is the wrong version, records a problem and returns false.
        // There is no XML error then, so `finish` still runs, but with no entries.
        if (readRoot()) {
            while (xml_.readNextStartElement()) {
                if (xml_.name() == u"information")
                    readInformation();
                else if (xml_.name() == u"entries")
                    readEntries();
                else if (xml_.name() == u"lessons")
                    readLessons();
                else
                    xml_.skipCurrentElement();
            }
        }
        // An error raised in any section stops the reading here, before `finish`, so the deck gets
        // no cards.
        if (xml_.hasError()) {
            deck_.problems.push_back({static_cast<int>(xml_.lineNumber()),
                                      static_cast<int>(xml_.columnNumber()), xmlProblem(xml_)});
            return deck_;
        }
        finish();
        return deck_;
    }

  private:
    bool readRoot() {
        if (!xml_.readNextStartElement()) return false;
        // The version attribute is read before the name check, while the reader still sits on the
        // root's start tag.
        const QString version = xml_.attributes().value(QLatin1String("version")).toString();
        if (xml_.name() != u"kvtml") {
            problemHere(QStringLiteral("KVTML ファイルではありません（最初の要素が <%1> です）")
                            .arg(xml_.name().toString()));
            return false;
        }
        // Any version beginning with "2" is accepted, for example "2.0". "1.0" or a missing
        // attribute is refused.
        if (!version.startsWith(u"2")) {
            problemHere(
                QStringLiteral("KVTML のバージョン \"%1\" は読めません（2.0 のみ）").arg(version));
            return false;
        }
        return true;
    }

    void problemHere(const QString& text) {
        deck_.problems.push_back(
            {static_cast<int>(xml_.lineNumber()), static_cast<int>(xml_.columnNumber()), text});
    }

    void readInformation() {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"title")
                deck_.title =
                    xml_.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            else
                xml_.skipCurrentElement();
        }
    }

    void readEntries() {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"entry") {
                xml_.skipCurrentElement();
                continue;
            }
            Entry entry;
            // The position of the entry's start tag is used later for both the card and any
            // problem about it.
            entry.line = static_cast<int>(xml_.lineNumber());
            entry.column = static_cast<int>(xml_.columnNumber());
            entry.id = xml_.attributes().value(QLatin1String("id")).toString();
            while (xml_.readNextStartElement()) {
                const QString id = xml_.attributes().value(QLatin1String("id")).toString();
                // Translations other than 0 and 1 are skipped, and a second translation 0 or 1
                // replaces the first.
                if (xml_.name() == u"translation" && (id == u"0" || id == u"1"))
                    (id == u"0" ? entry.question : entry.answer) = readTranslation();
                else
                    xml_.skipCurrentElement();
            }
            entries_.push_back(entry);
        }
    }

    Translation readTranslation() {
        // Set as present even when no <text> element follows, which gives an empty text.
        Translation translation{true, {}};
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"text")
                translation.text =
                    xml_.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            else
                xml_.skipCurrentElement();
        }
        return translation;
    }

    void readLessons() {
        QStringList path;
        readContainers(path);
    }

    void readContainers(QStringList& path) {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"container")
                readContainer(path);
            else
                xml_.skipCurrentElement();
        }
    }

    void readContainer(QStringList& path) {
        // The lesson is reached by index, not by reference, because nested calls add to `lessons_`
        // and can reallocate it.
        const qsizetype index = lessons_.size();
        lessons_.push_back({});
        // Each container level adds one part to the path, and removes it on the way out.
        path.push_back(QString());
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"name") {
                // A name that comes after nested containers is too late for them: they were
                // already named with an empty outer part, such as "/inner".
                path.last() =
                    xml_.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (xml_.name() == u"entry") {
                lessons_[index].entryIds << xml_.attributes().value(QLatin1String("id")).toString();
                xml_.skipCurrentElement();
            } else if (xml_.name() == u"container") {
                readContainer(path);
            } else {
                xml_.skipCurrentElement();
            }
        }
        // A path of "Verbs" then "Irregular" gives "Verbs/Irregular".
        lessons_[index].name = path.join(u'/');
        path.removeLast();
    }

    void finish() {
        // A parent lesson is stored before its children, so in this loop the first lesson to list
        // an id in document order claims it.
        QHash<QString, QString> lessonOf;
        for (const Lesson& lesson : lessons_) {
            // All lessons without a name share the same placeholder name.
            const QString name =
                lesson.name.isEmpty() ? QStringLiteral("（名前のないレッスン）") : lesson.name;
            for (const QString& id : lesson.entryIds)
                if (!lessonOf.contains(id)) lessonOf.insert(id, name);
            // A lesson is listed if it holds any entry ids, even when earlier lessons claimed all
            // of them. Two lessons with the same name each add it.
            if (!lesson.entryIds.isEmpty()) deck_.categoryOrder << name;
        }
        for (const Entry& entry : entries_) {
            // The problem names the missing translation: if the question is present, it is
            // translation 1 that is missing.
            if (!entry.question.present || !entry.answer.present) {
                deck_.problems.push_back(
                    {entry.line, entry.column,
                     QStringLiteral("単語 %1 に訳 %2 がありません（訳 0 が問題、訳 1 が答えです）")
                         .arg(entry.id,
                              entry.question.present ? QStringLiteral("1") : QStringLiteral("0"))});
                continue;
            }
            // An entry that no lesson lists gets an empty category from `value`.
            deck_.cards.push_back(
                {entry.question.text, entry.answer.text, lessonOf.value(entry.id), 3, entry.line});
        }
    }

    QXmlStreamReader xml_;
    Deck deck_;
    // Entries keep document order, and the cards follow that order.
    std::vector<Entry> entries_;
    std::vector<Lesson> lessons_;
};

}  // namespace

Deck ReadKvtmlDeck(const QByteArray& bytes) { return KvtmlParser(bytes).run(); }
