/*
 * Checks the question card window built over a QuestionCardModel that reads and writes its place
 * through a recording settings store. The window is made on first use, after the model loads, so
 * tests can seed the store first. Showing, hiding, drawing and unloading all go through the model.
 * The window must follow it: keep its outer place in twips, fit the drawing area to its size, ask
 * the owner to redraw after a resize, and describe the question to screen readers without the
 * markup escapes.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "program/Twips.h"
#include "support/RecordingSettingsStore.h"
#include "views/DrawMarkup.h"
#include "views/MarkupPictureWidget.h"
#include "views/QuestionCardModel.h"
#include "views/QuestionCardWindow.h"

namespace {

const QString kSection = QStringLiteral("QuestionCard");

class QuestionCardWindowTest : public ::testing::Test {
  protected:
    QuestionCardWindow& window() {
        // load runs before the window is built, so values written by store() are the ones the
        // window opens with.
        if (!window_) {
            model.load();
            window_ = std::make_unique<QuestionCardWindow>(model);
        }
        return *window_;
    }
    MarkupPictureWidget* display() {
        auto* found = window().findChild<MarkupPictureWidget*>(QStringLiteral("Display"));
        EXPECT_NE(found, nullptr);
        return found;
    }
    void store(const char* key, double value) {
        settings.writeNumber(kSection, QString::fromLatin1(key), value);
    }

    RecordingSettingsStore settings;
    QuestionCardModel model{settings};
    std::unique_ptr<QuestionCardWindow> window_;
};

TEST_F(QuestionCardWindowTest, IsTheQuestionCardAndCannotBeClosedByTheLearner) {
    EXPECT_EQ(window().objectName(), QStringLiteral("frmDisplay"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("問題カード"));
    EXPECT_EQ(display()->toolTip(), QStringLiteral("問題"));
    EXPECT_TRUE(window().testAttribute(Qt::WA_ShowWithoutActivating));
    const Qt::WindowFlags flags = window().windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowSystemMenuHint));

    model.show();
    ASSERT_TRUE(window().isVisible());
    // close() refuses and Escape does nothing, so only the model hides the card, and hiding saves
    // nothing.
    EXPECT_FALSE(window().close());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window(), &escape);
    EXPECT_TRUE(window().isVisible());
    model.hide();
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(settings.writes.isEmpty());
}

TEST_F(QuestionCardWindowTest, OpensAtTheDefaultPlaceWithAnEmptyStore) {
    EXPECT_EQ(window().pos(), QPoint(twipsToPixels(915), twipsToPixels(2535)));
    model.show();
    // The offscreen platform draws no frame: the outer size is the inner one.
    EXPECT_EQ(window().frameGeometry().size(), QSize(twipsToPixels(7605), twipsToPixels(2700)));
    EXPECT_EQ(display()->geometry(), window().rect());
}

TEST_F(QuestionCardWindowTest, OpensWhereTheStoreSaysAndSavesWhereItWasLeft) {
    // 1500, 600, 6000 and 3000 twips open at outer (100, 40) with a 400×200 pixel frame. Moving to
    // (200, 80) saves 3000 and 1200, and width and height are saved from the outer frame size in
    // twips.
    store("Left", 1500);
    store("Top", 600);
    store("Height", 3000);
    store("Width", 6000);
    settings.writes.clear();
    model.show();
    // Outer edges: the frame comes off the stored size.
    EXPECT_EQ(window().frameGeometry(), QRect(100, 40, 400, 200));
    EXPECT_EQ(display()->size(), window().size());

    window().move(200, 80);
    window().resize(300, 150);
    const QRect outer = window().frameGeometry();
    model.unload();
    EXPECT_EQ(settings.readNumber(kSection, QStringLiteral("Left"), 0), 3000);
    EXPECT_EQ(settings.readNumber(kSection, QStringLiteral("Top"), 0), 1200);
    EXPECT_EQ(settings.readNumber(kSection, QStringLiteral("Width"), 0),
              pixelsToTwips(outer.width()));
    EXPECT_EQ(settings.readNumber(kSection, QStringLiteral("Height"), 0),
              pixelsToTwips(outer.height()));
    EXPECT_GT(outer.width(), 300);
}

TEST_F(QuestionCardWindowTest, ResizeFitsTheDrawingAreaAndAsksTheOwnerToRedraw) {
    double widthAtRedraw = 0;
    int redraws = 0;
    QString question = QString(60, u'問');
    // The hook records the surface width at the moment it runs, which shows the surface was
    // resized before the owner is asked to redraw.
    model.setReprint([&] {
        ++redraws;
        widthAtRedraw = window().surface().Width();
        model.drawQuestion(question);
    });
    window();
    model.show();
    redraws = 0;
    window().resize(300, 150);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(widthAtRedraw, 300.0 * kTwipsPerPixel);
    EXPECT_EQ(display()->size(), QSize(300, 150));
    EXPECT_EQ(model.displayWidth(), 300.0 * kTwipsPerPixel);

    // Resized while hidden: showing it again redraws at the new width.
    model.hide();
    // After a resize while hidden, showing again brings exactly one redraw, at the new width.
    window().resize(200, 100);
    redraws = 0;
    model.show();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(widthAtRedraw, 200.0 * kTwipsPerPixel);
}

TEST_F(QuestionCardWindowTest, DrawingStaysWhenTheOwnerDoesNotRedraw) {
    window();
    model.show();
    // With no reprint hook set, a wider window keeps every pixel of the old drawing. ASSERT stops
    // at the first pixel that changed.
    model.drawQuestion(QString::fromUtf8("\\c12■■■"));
    const QImage before = display()->picture();
    window().resize(window().width() + 40, window().height());
    const QImage after = display()->picture();
    int red = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            red += before.pixel(x, y) == qRgb(255, 0, 0);
            ASSERT_EQ(after.pixel(x, y), before.pixel(x, y));
        }
    EXPECT_GT(red, 0);
}

TEST_F(QuestionCardWindowTest, StartsInThePGothicTwelvePointFont) {
    // The substitution lets the family resolve on hosts without it, while the surface still
    // reports the requested name.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    window();
    auto& surface = display()->qtSurface();
    EXPECT_EQ(surface.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_DOUBLE_EQ(surface.font().pointSizeF(), 12);
    EXPECT_FALSE(surface.FontBold());
    EXPECT_EQ(surface.backColor(), QColor(Qt::white));
}

TEST_F(QuestionCardWindowTest, ScreenReadersHearTheQuestionWithoutEscapes) {
    window();
    model.show();
    // The colour escapes and the picture reference are dropped from the description, leaving only
    // the plain question.
    model.drawQuestion(QString::fromUtf8("\\l1日本\\l0の\\c12首都\\c00は？&p\"map.bmp\""));
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(display());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->text(QAccessible::Description), QString::fromUtf8("日本の首都は？"));
    QAccessibleInterface* card = QAccessible::queryAccessibleInterface(&window());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("問題カード"));

    // An empty card is described by its tooltip.
    model.clear();
    // Once the card is cleared, the description falls back to the tooltip.
    EXPECT_EQ(area->text(QAccessible::Description), QStringLiteral("問題"));
}

}  // namespace
