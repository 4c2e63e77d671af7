// Places read from the settings store are brought onto the screen before a window uses them: a
// damaged store must neither hide a window nor make Qt allocate gigabytes for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <limits>

#include "program/ProgramState.h"
#include "program/QtPlacement.h"
#include "program/Twips.h"
#include "support/FakeUiHost.h"
#include "support/RecordingSettingsStore.h"
#include "views/AnswerWindow.h"
#include "views/AnswerWindowModel.h"
#include "views/QuestionCardModel.h"
#include "views/QuestionCardWindow.h"

namespace {

// The available geometry of the primary screen, the area every placement must fit inside.
QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

struct PlaceCase {
    const char* name;
    WindowPlace stored;      // twips
    QRect expected;          // pixels
    bool wholeArea = false;  // expected instead: the whole available area
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class PlaceOnScreen : public ::testing::TestWithParam<PlaceCase> {};

// In these cases 15 twips make one pixel (1500 → 100, 6000 → 400). So 11250 twips is 750 pixels
// and a 400-pixel window is pulled left to 400 to end at 800. 12015 twips is 801 pixels, one past
// the screen, so the whole area is used.
TEST_P(PlaceOnScreen, KeepsTheWindowInsideTheAvailableArea) {
    const PlaceCase& c = GetParam();
    const QRect area = available();
    const QRect placed = placeOnScreen(c.stored);
    EXPECT_EQ(placed, c.wholeArea ? area : c.expected);
    // An empty result, as for not-a-number input, is compared only for equality.
    if (!placed.isEmpty()) {
        EXPECT_TRUE(area.contains(placed));
    }
}

// Far beyond any screen in twips; negated, it lies far to the left and above.
constexpr double kHuge = 99999999;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The offscreen platform's screen is 800 × 800 pixels.
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceOnScreen,
    ::testing::Values(
        PlaceCase{"ordinary", {1500, 3000, 6000, 4500}, QRect(100, 200, 400, 300)},
        PlaceCase{"huge", {kHuge, kHuge, kHuge, kHuge}, {}, true},
        PlaceCase{"farLeftAndUp", {-kHuge, -kHuge, 6000, 4500}, QRect(0, 0, 400, 300)},
        PlaceCase{"overTheRightEdge", {11250, 0, 6000, 4500}, QRect(400, 0, 400, 300)},
        PlaceCase{"notANumber", {kNaN, kNaN, kNaN, kNaN}, QRect(0, 0, 0, 0)},
        PlaceCase{"wholeScreenPlusOne", {0, 0, 12015, 12015}, {}, true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// A place already on the screen keeps its exact twips, even values that are not whole pixels. Once
// a side must change, the too-tall height becomes the area height and top moves to 0. Left is then
// snapped to whole pixels through a round trip, for instance 1501 back as 1500 at 15 twips per
// pixel.
TEST(KeepOnScreen, LeavesAPlaceOnTheScreenExactlyAsStored) {
    double left = 1501, top = 3007, width = 6013, height = 4499;
    keepOnScreen(left, top, width, height);
    EXPECT_EQ(left, 1501);
    EXPECT_EQ(top, 3007);
    EXPECT_EQ(width, 6013);
    EXPECT_EQ(height, 4499);

    height = kHuge;
    keepOnScreen(left, top, width, height);
    EXPECT_EQ(height, pixelsToTwips(available().height()));
    EXPECT_EQ(top, 0);
    EXPECT_EQ(left, pixelsToTwips(twipsToPixels(1501)));
}

// Every stored coordinate of both windows is kHuge, yet both windows must open inside the
// available area.
TEST(StoredPlace, TheCardAndTheAnswerWindowOpenOnTheScreenWhateverTheStoreSays) {
    RecordingSettingsStore settings;
    for (const char* section : {"QuestionCard", "AnswerWin"})
        for (const char* key : {"Left", "Top", "Width", "Height"})
            settings.writeNumber(QString::fromLatin1(section), QString::fromLatin1(key), kHuge);
    const QRect area = available();

    QuestionCardModel card(settings);
    card.load();
    QuestionCardWindow cardWindow(card);
    cardWindow.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(cardWindow.frameGeometry()));

    ProgramState state;
    FakeUiHost host;
    AnswerWindowModel answer(state, host);
    answer.load(settings);
    AnswerWindow answerWindow(answer);
    answerWindow.show();
    QApplication::processEvents();
    EXPECT_LE(answerWindow.height(), area.height());
    EXPECT_LE(answerWindow.width(), area.width());
    // The model's height, in twips, may exceed the area only by kFrameHeight.
    EXPECT_LE(answer.Height, pixelsToTwips(area.height()) + AnswerWindowModel::kFrameHeight);
}

}  // namespace
