/*
 * Paints markup through the Qt surface into QImages at screen density, then reads back pixels to
 * check font choice, size limits, measuring, line breaks and backgrounds. The fixture gives each
 * test a 300×120 white image drawn in 12-point DejaVu Sans, and maps one Japanese family name onto
 * IPAGothic, so a name known only by substitution can be tried. The MarkupPictureWidget tests
 * check that the widget's retained picture survives a resize and is what the widget paints.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "program/Twips.h"
#include "views/DrawMarkup.h"
#include "views/MarkupPictureWidget.h"
#include "views/QtMarkupSurface.h"

namespace {

// 96 dots to the inch, as a screen: point sizes paint as they do on the card.
QImage screenImage(int width, int height, const QColor& fill = Qt::white) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // 3780 dots per metre times 0.0254 m per inch gives 96.01 dots per inch.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(fill);
    return image;
}

// Columns that hold a pixel of the colour, as [first, last]; {-1, -1} when none does.
std::pair<int, int> columnsOf(const QImage& image, QRgb colour) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) {
                // Every row is scanned, so first ends as the smallest matching column and last as
                // the largest anywhere in the image.
                if (first < 0 || x < first) first = x;
                last = std::max(last, x);
            }
    return {first, last};
}

class QtMarkupSurfaceTest : public ::testing::Test {
  protected:
    QtMarkupSurfaceTest() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(12);
        surface.setFont(font);
    }

    QImage image = screenImage(300, 120);
    QtMarkupSurface surface{&image};
};

TEST_F(QtMarkupSurfaceTest, UnknownFontNameKeepsTheOldFont) {
    // Neither an unknown family nor an empty name replaces the current font.
    surface.setFontName(QStringLiteral("No Such Family 42"));
    EXPECT_EQ(surface.font().family(), QStringLiteral("DejaVu Sans"));
    surface.setFontName(QString());
    EXPECT_EQ(surface.font().family(), QStringLiteral("DejaVu Sans"));

    // A name known only through its substitute is taken, and paints with that substitute.
    surface.setFontName(QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(surface.font().family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(QFontInfo(surface.font()).family(), QStringLiteral("IPAGothic"));
}

TEST_F(QtMarkupSurfaceTest, SizeItCannotUseKeepsTheOldSize) {
    // Zero, negative, huge and NaN sizes are all refused, and the size stays at 12 points.
    for (double points : {0.0, -3.0, 1e9, std::nan("")}) {
        surface.setFontSize(points);
        EXPECT_DOUBLE_EQ(surface.font().pointSizeF(), 12) << points;
    }
    surface.setFontSize(9.5);
    EXPECT_DOUBLE_EQ(surface.font().pointSizeF(), 9.5);
}

TEST_F(QtMarkupSurfaceTest, HugeSizeEscapeStaysSmallAndDrawingEnds) {
    // The test expects the size to end at 99.9 points after both escapes, and the pen to have
    // moved right, showing the drawing finished.
    DrawMarkup(surface, QStringLiteral("\\s9e9X\\s999Y"));
    EXPECT_DOUBLE_EQ(surface.font().pointSizeF(), 99.9);
    EXPECT_GT(surface.CurrentX(), 0);
}

TEST_F(QtMarkupSurfaceTest, PrintAdvancesByTheMeasuredWidthAndPaintsWithinIt) {
    surface.setFontBold(true);
    surface.setForeColor(MarkupColor{255, 0, 0});
    // Widths are in twips. Dividing by kTwipsPerPixel gives pixels, so no red pixel may lie past
    // the measured width rounded up.
    const double width = surface.TextWidth(QStringLiteral("W"));
    EXPECT_GT(width, 0);
    surface.print(QStringLiteral("W"));
    EXPECT_DOUBLE_EQ(surface.CurrentX(), width);
    surface.end();
    const auto [first, last] = columnsOf(image, qRgb(255, 0, 0));
    ASSERT_GE(first, 0);
    EXPECT_LE(last, std::ceil(width / kTwipsPerPixel));

    // Bold is measured bold: the same letter regular is no wider.
    surface.setFontBold(false);
    EXPECT_LE(surface.TextWidth(QStringLiteral("W")), width);
}

TEST_F(QtMarkupSurfaceTest, WidthIsInTwipsOfLogicalPixels) {
    EXPECT_DOUBLE_EQ(surface.Width(), 300.0 * kTwipsPerPixel);
    // A 600×240 image at device pixel ratio 2 is 300 logical pixels wide, so Width stays at 300 ×
    // kTwipsPerPixel.
    QImage sharp = screenImage(600, 240);
    sharp.setDevicePixelRatio(2);
    surface.setDevice(&sharp);
    EXPECT_DOUBLE_EQ(surface.Width(), 300.0 * kTwipsPerPixel);
}

TEST_F(QtMarkupSurfaceTest, NewLineMovesDownOneLineOfTheCurrentFont) {
    surface.print(QStringLiteral("ab"));
    surface.newLine();
    EXPECT_EQ(surface.CurrentX(), 0);
    // One line is the font's height in pixels, measured on this image, converted to twips.
    const double line = QFontMetricsF(surface.font(), &image).height() * kTwipsPerPixel;
    EXPECT_DOUBLE_EQ(surface.CurrentY(), line);
    surface.clear();
    EXPECT_EQ(surface.CurrentY(), 0);
}

TEST_F(QtMarkupSurfaceTest, OpaqueTextPaintsItsCellInTheBackground) {
    QImage blue = screenImage(100, 40, Qt::blue);
    surface.setDevice(&blue);
    surface.setBackColor(Qt::white);
    // The first space is transparent and leaves its cell blue. The second is opaque and fills its
    // cell with the back colour, so samples at half a cell and at one and a half cells tell the
    // two apart.
    surface.print(QStringLiteral(" "));  // transparent: nothing changes
    surface.setFontTransparent(false);
    surface.print(QStringLiteral(" "));
    surface.end();
    const double cell = surface.TextWidth(QStringLiteral(" ")) / kTwipsPerPixel;
    EXPECT_EQ(blue.pixel(static_cast<int>(cell / 2), 2), qRgb(0, 0, 255));
    EXPECT_EQ(blue.pixel(static_cast<int>(cell * 1.5), 2), qRgb(255, 255, 255));

    // clear fills the whole device with the back colour, down to the far corner.
    surface.clear();
    surface.end();
    EXPECT_EQ(blue.pixel(static_cast<int>(cell / 2), 2), qRgb(255, 255, 255));
    EXPECT_EQ(blue.pixel(99, 39), qRgb(255, 255, 255));
}

TEST_F(QtMarkupSurfaceTest, CardMarkupBreaksAtTheImageWidth) {
    // Two hundred letters M are wider than 300 pixels, so the drawing must wrap to a later line
    // and never pass the width.
    DrawMarkup(surface, QString(200, u'M'));
    EXPECT_GT(surface.CurrentY(), 0);
    EXPECT_LE(surface.CurrentX(), surface.Width());
}

TEST(MarkupPictureWidgetTest, KeepsItsDrawingWhenResizedUntilCleared) {
    MarkupPictureWidget box;
    box.resize(120, 40);
    box.setBackColor(Qt::white);
    box.clearPicture();
    DrawMarkup(box.surface(), QString::fromUtf8("\\c12■■"));
    const QImage before = box.picture();
    EXPECT_NE(columnsOf(before, qRgb(255, 0, 0)).first, -1);
    EXPECT_DOUBLE_EQ(before.devicePixelRatio(), box.devicePixelRatioF());

    // Growing to 240×80 and showing must leave the first 120×40 pixels unchanged, while the
    // surface width follows the new size.
    box.resize(240, 80);
    box.show();
    box.hide();
    const QImage after = box.picture();
    EXPECT_EQ(after.deviceIndependentSize().toSize(), QSize(240, 80));
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) differing += after.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(box.surface().Width(), 240.0 * kTwipsPerPixel);

    box.clearPicture();
    EXPECT_EQ(columnsOf(box.picture(), qRgb(255, 0, 0)).first, -1);
}

TEST(MarkupPictureWidgetTest, PaintsFromItsPicture) {
    MarkupPictureWidget box;
    box.resize(60, 30);
    box.clearPicture();
    DrawMarkup(box.surface(), QString::fromUtf8("\\c09■"));
    // grab renders the widget itself, so blue in the grab shows that it paints its picture.
    const QImage shown = box.grab().toImage();
    EXPECT_NE(columnsOf(shown, qRgb(0, 0, 255)).first, -1);
}

TEST(QtMarkupSurfaceFirstLine, NoGlyphIsCutAtTheTopEdge) {
    for (const char* family : {"IPAPGothic", "IPAGothic", "IPAMincho"}) {
        for (double points : {12.0, 24.0}) {
            QImage image = screenImage(400, 80);
            QtMarkupSurface surface{&image};
            QFont font{QString::fromLatin1(family)};
            font.setPointSizeF(points);
            surface.setFont(font);
            surface.setForeColor(MarkupColor{0, 0, 0});
            surface.print(QStringLiteral("【問題】Å"));
            surface.end();
            int firstInk = -1;
            for (int y = 0; y < image.height() && firstInk < 0; ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 160) {
                        firstInk = y;
                        break;
                    }
            EXPECT_GT(firstInk, 0) << family << " " << points;
        }
    }
}

}  // namespace
