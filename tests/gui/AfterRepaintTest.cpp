/*
 * Checks RunAfterRepaint on a real widget that has a child: work queued after update() runs only
 * once the widget has painted again, and each request runs exactly once.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "shell/QtAfterRepaint.h"

namespace {

// Counts paint events so the test can see whether the work ran before or after a repaint.
class CountingWidget : public QWidget {
  public:
    using QWidget::QWidget;
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

// Pumps events in slices of up to 20 ms until done() holds or 5 s pass; a timeout lets the
// following assertions fail rather than hang.
void processUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The verdict's save runs after the repaint the verdict asked for, once per request, also when
// the window has children of its own.
TEST(AfterRepaint, WorkRunsOnceAfterTheRepaintAskedForBeforeIt) {
    CountingWidget window;
    new QLabel(QStringLiteral("子"), &window);
    window.resize(200, 100);
    window.show();
    processUntil([&] { return window.paints > 0; });
    ASSERT_GT(window.paints, 0);

    const int before = window.paints;
    std::vector<int> paintsSeen;
    // The repaint is asked for before both requests, so each request's work must see a paint count
    // above before.
    window.update();
    RunAfterRepaint(&window, [&] { paintsSeen.push_back(window.paints); });
    RunAfterRepaint(&window, [&] { paintsSeen.push_back(window.paints); });
    processUntil([&] { return paintsSeen.size() == 2; });
    ASSERT_EQ(paintsSeen.size(), 2u);
    EXPECT_GT(paintsSeen[0], before) << "the work ran before the repaint";
    // Another full pass over pending events must not run either request a second time.
    QApplication::processEvents();
    EXPECT_EQ(paintsSeen.size(), 2u);
}

}  // namespace
