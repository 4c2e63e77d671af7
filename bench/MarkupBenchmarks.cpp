// Drawing a question card with the markup renderer against QPainter drawing the same characters
// one at a time, broken at the same width, with no escapes to read.
#include <benchmark/benchmark.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "views/DrawMarkup.h"
#include "views/QtMarkupSurface.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

// A QImage needs a GUI application for its fonts; the benchmarks run without a display.
void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "mnemora_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
}

// 200 characters of a typical question with colour, size and style escapes and two line
// breaks; it ends in the state it started in, so every iteration draws the same.
QString typicalCard() {
    return QString::fromUtf8(
        "\\l1問題\\l0：次の文の\\c12下線部\\c00を英語に直しなさい。\\n"
        "\\u1彼は毎朝七時に起きて、朝ご飯を食べる前に犬の散歩に出かけます。\\u0"
        "雨の日も風の日も欠かしたことがありません。\\n"
        "\\s140\\c09Hint:\\s120\\c00 use the simple present tense, e.g. \"He gets up at seven "
        "every morning and walks his dog before breakfast.\" 主語は三人称単数です。"
        "動詞の形に注意して、冠詞も忘れないこと。");
}

QImage cardImage() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

QFont cardFont() {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(12);
    return font;
}

void BM_DrawMarkupCard(benchmark::State& state) {
    ensureGuiApplication();
    QImage image = cardImage();
    QtMarkupSurface surface(&image);
    surface.setFont(cardFont());
    const QString card = typicalCard();
    for (auto _ : state) {
        surface.clear();
        DrawMarkup(surface, card);
        surface.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["chars"] = static_cast<double>(markupPlainText(card).size());
}
BENCHMARK(BM_DrawMarkupCard);

void BM_DrawPlainCard(benchmark::State& state) {
    ensureGuiApplication();
    QImage image = cardImage();
    const QFont font = cardFont();
    const QFontMetricsF metrics(font, &image);
    const QString text = markupPlainText(typicalCard());
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setFont(font);
        painter.setPen(Qt::black);
        double x = 0;
        double y = 0;
        for (QChar c : text) {
            if (c == u'\n') {
                x = 0;
                y += metrics.height();
                continue;
            }
            const QString piece(c);
            const double width = metrics.horizontalAdvance(piece);
            if (width >= kWidth - x) {
                x = 0;
                y += metrics.height();
            }
            painter.drawText(QPointF(x, y + metrics.ascent()), piece);
            x += width;
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawPlainCard);

// A card of 320 000 characters: "&w" escapes that never find their quote, against as many
// plain characters drawn through the same surface. A renderer that searches the rest of the text
// at every escape takes quadratic time on the first.
constexpr int kLongCard = 320000;

void drawLong(benchmark::State& state, const QString& card) {
    ensureGuiApplication();
    QImage image = cardImage();
    QtMarkupSurface surface(&image);
    surface.setFont(cardFont());
    for (auto _ : state) {
        surface.clear();
        DrawMarkup(surface, card);
        surface.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DrawHostileMarkup(benchmark::State& state) {
    drawLong(state, QStringLiteral("&w").repeated(kLongCard / 2));
}
BENCHMARK(BM_DrawHostileMarkup)->Unit(benchmark::kMillisecond);

void BM_DrawPlainLong(benchmark::State& state) {
    drawLong(state, QString::fromUtf8("あいうえおかきくけこ").repeated(kLongCard / 10));
}
BENCHMARK(BM_DrawPlainLong)->Unit(benchmark::kMillisecond);

}  // namespace
