/*
 * Tests QuestionCardModel against recording fakes for settings and the markup surface. The fakes
 * record what the model writes and draws, so each test checks those records. The tests cover
 * default placement on load, saving the place only on unload, fitting the drawing area before a
 * redraw, how drawn questions turn into surface text and a description, style carried between
 * questions, and running with no surface.
 */
#include <gtest/gtest.h>

#include "support/RecordingMarkupSurface.h"
#include "support/RecordingSettingsStore.h"
#include "views/QuestionCardModel.h"

namespace {

const QString kSection = QStringLiteral("QuestionCard");

class QuestionCardModelTest : public ::testing::Test {
  protected:
    QuestionCardModelTest() { model.attachSurface(&surface); }

    RecordingSettingsStore settings;
    RecordingMarkupSurface surface{1000};
    // Declared after settings and surface so both exist before the model is built with a reference
    // to the store.
    QuestionCardModel model{settings};
};

TEST_F(QuestionCardModelTest, EmptyStoreGivesTheDefaultPlaceAndSize) {
    model.load();
    EXPECT_EQ(model.left(), 915);
    EXPECT_EQ(model.top(), 2535);
    EXPECT_EQ(model.width(), 7605);
    EXPECT_EQ(model.height(), 2700);
    // An empty store yields the model's built-in defaults, and loading writes nothing back.
    EXPECT_TRUE(settings.writes.isEmpty());
}

TEST_F(QuestionCardModelTest, PlaceSurvivesUnloadAndLoad) {
    model.load();
    model.placeChanged(1500, 300, 6000, 2000);
    model.unload();
    // placeChanged alone writes nothing; unload writes all four keys, in this order.
    EXPECT_EQ(
        settings.writes,
        (QStringList{QStringLiteral("QuestionCard/Left"), QStringLiteral("QuestionCard/Top"),
                     QStringLiteral("QuestionCard/Height"), QStringLiteral("QuestionCard/Width")}));
    // The stored value is text with a leading space, so whatever reads it must accept that form.
    EXPECT_EQ(settings.raw().value(QStringLiteral("QuestionCard/Left")).toString(),
              QStringLiteral(" 1500"));

    // A second model over the same store reads the saved place back.
    QuestionCardModel next(settings);
    next.load();
    EXPECT_EQ(next.left(), 1500);
    EXPECT_EQ(next.top(), 300);
    EXPECT_EQ(next.width(), 6000);
    EXPECT_EQ(next.height(), 2000);
}

TEST_F(QuestionCardModelTest, HidingAndShowingSavesNothing) {
    model.load();
    model.show();
    model.placeChanged(1, 2, 3, 4);
    model.hide();
    EXPECT_FALSE(model.visible());
    EXPECT_TRUE(settings.writes.isEmpty());
}

TEST_F(QuestionCardModelTest, ResizeFitsTheDrawingAreaBeforeAskingForARedraw) {
    double widthSeenByRedraw = -1;
    int redraws = 0;
    // The callback reads displayWidth, so the 4500 check proves the drawing area was resized
    // before the redraw ran.
    model.setReprint([&] {
        widthSeenByRedraw = model.displayWidth();
        ++redraws;
    });
    model.resized(4500, 1800);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(widthSeenByRedraw, 4500);
    EXPECT_EQ(model.displayHeight(), 1800);
    // No owner yet: a resize is harmless.
    model.setReprint(nullptr);
    model.resized(10, 10);
}

TEST_F(QuestionCardModelTest, DrawingAQuestionClearsTheCardAndDescribesIt) {
    int changes = 0;
    model.changed = [&] { ++changes; };
    model.drawQuestion(QStringLiteral("old"));
    // The expected text below shows the backslash and ampersand sequences dropping out, leaving
    // only the characters and the line break.
    model.drawQuestion(QString::fromUtf8("\\l1問\\l0題\\n&w1\"x\"\\c12答"));
    EXPECT_EQ(surface.clears, 2);
    EXPECT_EQ(surface.text(), QString::fromUtf8("問題\n答"));
    EXPECT_EQ(model.displayDescription(), QString::fromUtf8("問題\n答"));
    // At least two, because changed may fire more than once per drawn question.
    EXPECT_GE(changes, 2);

    // clear empties the surface as well as the description.
    model.clear();
    EXPECT_EQ(surface.clears, 3);
    EXPECT_TRUE(model.displayDescription().isEmpty());
}

TEST_F(QuestionCardModelTest, StyleLeftByOneQuestionStaysForTheNext) {
    model.drawQuestion(QStringLiteral("\\l1first"));
    model.drawQuestion(QStringLiteral("next"));
    ASSERT_FALSE(surface.prints.empty());
    // The first print of the second question is bold, so the style set by the first question is
    // not reset.
    EXPECT_EQ(surface.prints.front().text, QStringLiteral("n"));
    EXPECT_TRUE(surface.prints.front().bold);
}

TEST_F(QuestionCardModelTest, WithoutASurfaceOnlyTheDescriptionChanges) {
    model.attachSurface(nullptr);
    // A doubled ampersand becomes one, and with no surface nothing is cleared.
    model.drawQuestion(QStringLiteral("a&&b"));
    EXPECT_EQ(model.displayDescription(), QStringLiteral("a&b"));
    EXPECT_EQ(surface.clears, 0);
}

}  // namespace
