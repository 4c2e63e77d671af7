/*
 * Tests how the settings store writes and reads values. Numbers are written as text with a blank
 * where a minus would go. Reads fall back to the caller's default when a key is absent or not a
 * number. Window places are read key by key and written in a fixed order. RecordingSettingsStore
 * gives raw access to stored values and records the order of the writes.
 */
#include <gtest/gtest.h>

#include "program/SettingsStore.h"
#include "support/RecordingSettingsStore.h"

namespace {

TEST(SettingsStoreTest, NumbersAreTextWithASignPlace) {
    struct Case {
        double value;
        const char* text;
    };
    // Zero and positive values get a leading blank, a negative keeps its minus, and fractions keep
    // their digits.
    for (const Case& c : {Case{915, " 915"}, Case{0, " 0"}, Case{-30, "-30"}, Case{1.5, " 1.5"},
                          Case{4035, " 4035"}}) {
        EXPECT_EQ(SettingsStore::numberText(c.value), QString::fromLatin1(c.text)) << c.value;
    }
}

TEST(SettingsStoreTest, ReadsBackWhatItWroteAndDefaultsOtherwise) {
    RecordingSettingsStore store;
    store.writeNumber(QStringLiteral("QuestionCard"), QStringLiteral("Left"), 915);
    store.writeText(QStringLiteral("Student"), QStringLiteral("LastStudentName"),
                    QStringLiteral("山田 花子"));
    // Blanks around a number are accepted on reading, as the 120 below shows, while a word falls
    // back to the default.
    store.raw().setValue(QStringLiteral("Window/Top"), QStringLiteral("  120  "));
    store.raw().setValue(QStringLiteral("Window/Left"), QStringLiteral("left"));
    store.raw().sync();

    EXPECT_EQ(store.raw().value(QStringLiteral("QuestionCard/Left")).toString(),
              QStringLiteral(" 915"));
    EXPECT_EQ(store.readNumber(QStringLiteral("QuestionCard"), QStringLiteral("Left"), 1), 915);
    EXPECT_EQ(store.readText(QStringLiteral("Student"), QStringLiteral("LastStudentName"), {}),
              QStringLiteral("山田 花子"));
    EXPECT_EQ(store.readNumber(QStringLiteral("Window"), QStringLiteral("Top"), 15), 120);
    EXPECT_EQ(store.readNumber(QStringLiteral("Window"), QStringLiteral("Left"), 15), 15);
    // A key never written returns the default passed in.
    EXPECT_EQ(store.readNumber(QStringLiteral("AnswerWin"), QStringLiteral("Width"), 9390), 9390);
    EXPECT_EQ(
        store.readText(QStringLiteral("Student"), QStringLiteral("Missing"), QStringLiteral("x")),
        QStringLiteral("x"));
}

}  // namespace

namespace {

TEST(SettingsStoreTest, WindowPlacesKeepEachKeysFallbackAndWriteInOrder) {
    RecordingSettingsStore store;
    store.raw().setValue(QStringLiteral("Card/Top"), QStringLiteral(" 300"));
    store.raw().setValue(QStringLiteral("Card/Width"), QStringLiteral("wide"));
    // The fallbacks are Left, Top, Width, Height in that order, and each key falls back on its
    // own: Top is read, Width holds a word and takes 3, Left and Height are absent.
    const WindowPlace read = store.readPlace(QStringLiteral("Card"), {1, 2, 3, 4});
    EXPECT_EQ(read.Left, 1);
    EXPECT_EQ(read.Top, 300);
    EXPECT_EQ(read.Width, 3);  // not a number: the fallback
    EXPECT_EQ(read.Height, 4);

    // The place is given as Left, Top, Width, Height, but written Left, Top, Height, Width, so
    // Height gets 60.
    store.writePlace(QStringLiteral("Card"), {15, 30, 45, 60});
    EXPECT_EQ(store.writes, QStringList({"Card/Left", "Card/Top", "Card/Height", "Card/Width"}));
    EXPECT_EQ(store.raw().value(QStringLiteral("Card/Height")).toString(), QStringLiteral(" 60"));
}

}  // namespace
