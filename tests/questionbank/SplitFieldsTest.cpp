/*
 * Checks SplitFields, which writes the pieces of a text, cut at a given separator, into
 * consecutive FieldSlots from slot 0 and returns the index of the last slot written. presetSlots
 * marks every slot with "keep", so a slot written as empty can be told apart from one left alone.
 * At most eleven slots, 0 to 10, are ever written; after the eleventh separator the rest of the
 * text is dropped.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "questionbank/SplitFields.h"

namespace {

FieldSlots presetSlots() {
    FieldSlots fields;
    // The marker that slots SplitFields does not reach must keep.
    fields.fill(QStringLiteral("keep"));
    return fields;
}

struct SplitCase {
    QString text;
    QChar separator;
    int last;
    QStringList written;
};

TEST(SplitFields, WritesPiecesAndReturnsTheLastSlotWritten) {
    // A text with no separator, including an empty one, writes only slot 0 and returns 0. A
    // trailing separator writes an empty last piece. Only the given separator splits, so "3|2" cut
    // at ',' stays one piece.
    const SplitCase cases[] = {
        {QStringLiteral("abc"), u'|', 0, {QStringLiteral("abc")}},
        {QString(), u'|', 0, {QString()}},
        {QStringLiteral("a|b|"), u'|', 2, {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        {QStringLiteral("|"), u'|', 1, {QString(), QString()}},
        {QStringLiteral("||x"), u'|', 2, {QString(), QString(), QStringLiteral("x")}},
        {QStringLiteral("3,2"), u',', 1, {QStringLiteral("3"), QStringLiteral("2")}},
        {QStringLiteral("3|2"), u',', 0, {QStringLiteral("3|2")}},
        {QStringLiteral("東京|とうきょう"),
         u'|',
         1,
         {QStringLiteral("東京"), QStringLiteral("とうきょう")}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        FieldSlots fields = presetSlots();
        EXPECT_EQ(SplitFields(c.text, fields, c.separator), c.last);
        for (int i = 0; i <= c.last; ++i) EXPECT_EQ(fields[i], c.written[i]) << "slot " << i;
        // Slots above the returned index still hold "keep", so SplitFields never clears them.
        for (int i = c.last + 1; i <= 10; ++i) EXPECT_EQ(fields[i], QStringLiteral("keep")) << i;
    }
}

QString numberedPieces(int count) {
    QStringList pieces;
    for (int i = 0; i < count; ++i) pieces << QStringLiteral("p%1").arg(i);
    return pieces.join(u'|');
}

TEST(SplitFields, TenSeparatorsFillAllElevenSlots) {
    FieldSlots fields = presetSlots();
    // Eleven pieces have ten separators, which fill slots 0 to 10 and return 10.
    EXPECT_EQ(SplitFields(numberedPieces(11), fields, u'|'), 10);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(fields[i], QStringLiteral("p%1").arg(i));
}

TEST(SplitFields, EleventhSeparatorEndsTheSplitAndDropsTheRest) {
    FieldSlots fields = presetSlots();
    // Thirteen pieces: the split stops at the eleventh separator, so p11 and p12 never appear.
    EXPECT_EQ(SplitFields(numberedPieces(13), fields, u'|'), 10);
    EXPECT_EQ(fields[9], QStringLiteral("p9"));
    // Slot 10 is the piece between the tenth and eleventh separators.
    EXPECT_EQ(fields[10], QStringLiteral("p10"));
}

}  // namespace
