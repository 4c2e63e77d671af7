/*
 * Shows the model's study figures as a stacked bar chart beside a read-only table in a top-level
 * window, and saves the chart as a PNG picture. The constructor builds the menu, the grouping
 * switch, the chart and the table, hooks the model's changed callback to redraw, and sizes and
 * places the window from the model's stored place in twips. Each redraw rebuilds every bar set and
 * every table cell from model_.figures(). Moves, resizes and closing report the window's place
 * back to the model. The destructor unhooks the callback, and WA_DeleteOnClose deletes the window
 * once it closes.
 */
#include "progress/StudyProgressWindow.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <memory>

#include "program/QtPlacement.h"
#include "program/Twips.h"
#include "progress/StudyProgressModel.h"

namespace {

// A hatched series gets diagonal lines in its colour and the others a solid fill, so two stacks
// differ in pattern as well as in colour.
QBrush brushOf(const ProgressSeries& series) {
    return QBrush(rgbColour(series.colour), series.hatched ? Qt::BDiagPattern : Qt::SolidPattern);
}

// A stack's colour and pattern as the table's name cell shows it.
QPixmap swatchOf(const ProgressSeries& series) {
    // The pen of a 13×13 rectangle covers pixels 0 to 13, so the outline fills the 14×14 pixmap
    // exactly.
    QPixmap swatch(14, 14);
    // A QPixmap starts with undefined pixels; the white fill is what shows between the lines of a
    // hatched brush.
    swatch.fill(Qt::white);
    QPainter painter(&swatch);
    painter.setPen(rgbColour(series.colour));
    painter.setBrush(brushOf(series));
    painter.drawRect(0, 0, 13, 13);
    return swatch;
}

}  // namespace

StudyProgressWindow::StudyProgressWindow(StudyProgressModel& model, QWidget* owner)
    : QWidget(owner, Qt::Window), model_(model) {
    setObjectName(QStringLiteral("frmProgress"));
    // Closing deletes the window; the QPointer in opener then reads null, so the next open builds
    // a new window.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* menuBar = new QMenuBar(this);
    // A non-native bar keeps the menu inside this window on platforms that would move it to a
    // global menu bar.
    menuBar->setNativeMenuBar(false);
    QAction* save = menuBar->addAction(QStringLiteral("画像として保存(&S)..."));
    save->setObjectName(QStringLiteral("mnuSaveImage"));
    connect(save, &QAction::triggered, this, &StudyProgressWindow::saveImage);
    QAction* end = menuBar->addAction(QStringLiteral("終了(&X)"));
    end->setObjectName(QStringLiteral("mlEnd"));
    // Going through close() rather than deleting keeps closeEvent in the path, so the place is
    // still reported.
    connect(end, &QAction::triggered, this, &QWidget::close);

    byKind_ = new QRadioButton(QStringLiteral("分野別(&K)"), this);
    byKind_->setObjectName(QStringLiteral("optKind"));
    byImp_ = new QRadioButton(QStringLiteral("重要度別(&I)"), this);
    byImp_->setObjectName(QStringLiteral("optImp"));
    (model_.grouping() == StudyProgressModel::Grouping::Category ? byKind_ : byImp_)
        ->setChecked(true);
    // Only byKind_ is connected: the two buttons are auto-exclusive siblings, so checking either
    // one toggles byKind_. The initial setChecked above runs before this connect, so construction
    // does not write the grouping back to the model.
    connect(byKind_, &QRadioButton::toggled, this, [this](bool on) {
        model_.setGrouping(on ? StudyProgressModel::Grouping::Category
                              : StudyProgressModel::Grouping::Importance);
    });
    auto* switchRow = new QHBoxLayout;
    switchRow->addWidget(byKind_);
    switchRow->addWidget(byImp_);
    switchRow->addStretch();

    chart_ = new QChart;
    series_ = new QStackedBarSeries;
    chart_->addSeries(series_);
    levelAxis_ = new QBarCategoryAxis;
    // The labels are set once; redraw replaces the bar sets and the count axis range but never
    // these labels.
    levelAxis_->append(StudyProgressModel::barLabels());
    levelAxis_->setTitleText(StudyProgressModel::levelAxisTitle());
    levelAxis_->setTruncateLabels(false);  // "未出題" stays whole under a narrow bar
    chart_->addAxis(levelAxis_, Qt::AlignBottom);
    series_->attachAxis(levelAxis_);
    countAxis_ = new QValueAxis;
    countAxis_->setTitleText(StudyProgressModel::countAxisTitle());
    countAxis_->setLabelFormat(QStringLiteral("%d"));
    // Dynamic ticks anchored at 0 fall at 0, axisStep, 2×axisStep and so on; with axisTop 50 and
    // axisStep 10 that gives 0, 10, 20, 30, 40 and 50.
    countAxis_->setTickType(QValueAxis::TicksDynamic);
    countAxis_->setTickAnchor(0);
    chart_->addAxis(countAxis_, Qt::AlignLeft);
    series_->attachAxis(countAxis_);
    // Kept although the table names each stack too: a saved picture stands without the table.
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chartView_ = new QChartView(chart_, this);
    chartView_->setObjectName(QStringLiteral("chart"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setAccessibleName(QStringLiteral("学習状況のグラフ"));
    chartView_->setAccessibleDescription(QStringLiteral("同じ数字を右の表で読めます。"));

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("grSummary"));
    table_->setAccessibleName(QStringLiteral("学習状況の表"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    // The table asks for its content width and takes no more than that, while the chart view gets
    // stretch 1 below, so extra width goes to the chart.
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);

    auto* figures = new QHBoxLayout;
    figures->addWidget(chartView_, 1);
    figures->addWidget(table_);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(switchRow);
    layout->addLayout(figures, 1);

    // saveImage treats an empty function like a cancelled dialog, so a test may also clear it.
    askSaveFileName = [this](const QString& path, const QString& filter) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("画像として保存"), path, filter);
    };
    // The model holds a single changed callback; this window takes it, and the destructor clears
    // it so the model never calls into a deleted window.
    model_.changed = [this] { redraw(); };
    // Drawn once before opener shows the window, so the title, bars and table are already filled
    // in.
    redraw();
    const WindowPlace place = model_.place();
    // Width and height are set before the position, each converted from the twips the model
    // stores.
    resize(twipsToPixels(place.Width), twipsToPixels(place.Height));
    move(twipsToPixels(place.Left), twipsToPixels(place.Top));
}

StudyProgressWindow::~StudyProgressWindow() { model_.changed = nullptr; }

// Every copy of the returned function shares one QPointer, so all of them open the same window.
// While a window is open, the model passed in is ignored and that window is only shown and raised.
// After it is deleted, the next call builds a new window on the model given then.
std::function<void(StudyProgressModel&)> StudyProgressWindow::opener(QWidget* owner) {
    auto window = std::make_shared<QPointer<StudyProgressWindow>>();
    return [owner, window](StudyProgressModel& model) {
        if (!*window) *window = new StudyProgressWindow(model, owner);
        (*window)->show();
        (*window)->raise();
    };
}

// Nothing is updated in place: the title, the bar sets, the count axis and every table cell are
// rebuilt from the model's current figures.
void StudyProgressWindow::redraw() {
    const ProgressFigures& f = model_.figures();
    setWindowTitle(f.caption);

    // clear() removes and deletes the old bar sets before the new ones are appended.
    series_->clear();
    for (const ProgressSeries& s : f.series) {
        auto* set = new QBarSet(s.name);
        for (int count : s.counts) *set << count;
        set->setBrush(brushOf(s));
        set->setPen(QPen(rgbColour(s.colour)));
        series_->append(set);
    }
    countAxis_->setRange(0, f.axisTop);
    countAxis_->setTickInterval(f.axisStep);

    // clear() drops the items and header labels; the column count then follows the headers and the
    // row count follows the rows.
    table_->clear();
    table_->setColumnCount(static_cast<int>(f.headers.size()));
    table_->setHorizontalHeaderLabels(f.headers);
    table_->setRowCount(static_cast<int>(f.rows.size()));
    for (size_t r = 0; r < f.rows.size(); ++r) {
        for (size_t c = 0; c < f.rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(f.rows[r][c]);
            // Column 0 holds the name and stays left-aligned; the other columns are right-aligned.
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    // Row r of the table is taken to be series r: the first f.series.size() rows get a swatch in
    // their name cell, and later rows get none.
    for (size_t r = 0; r < f.series.size(); ++r)
        table_->item(static_cast<int>(r), 0)->setData(Qt::DecorationRole, swatchOf(f.series[r]));
    table_->resizeColumnsToContents();
}

// Grabs the chart view as it is shown, at its current pixel size, and encodes it as PNG into
// memory; an empty array means the encoding failed.
QByteArray StudyProgressWindow::chartPng() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!chartView_->grab().save(&buffer, "PNG")) return {};
    return bytes;
}

// The window only asks for the path and renders the bytes; the model does the writing. A cancelled
// dialog or a missing asker saves nothing.
void StudyProgressWindow::saveImage() {
    const QString chosen = askSaveFileName
                               ? askSaveFileName(model_.suggestedImagePath(), model_.imageFilter())
                               : QString();
    if (!chosen.isEmpty()) model_.saveImage(chosen, chartPng());
}

// The position comes from x() and y(), the size from width() and height(), each converted to
// twips.
WindowPlace StudyProgressWindow::currentPlace() const {
    WindowPlace place;
    place.Left = pixelsToTwips(x());
    place.Top = pixelsToTwips(y());
    place.Width = pixelsToTwips(width());
    place.Height = pixelsToTwips(height());
    return place;
}

void StudyProgressWindow::closeEvent(QCloseEvent* event) {
    // The final place is reported before the close is accepted; the window is then deleted.
    model_.closed(currentPlace());
    event->accept();
}

void StudyProgressWindow::moveEvent(QMoveEvent* event) {
    // The base handler runs first, then the new place is reported, so the model's stored place
    // follows every move.
    QWidget::moveEvent(event);
    model_.placeChanged(currentPlace());
}

void StudyProgressWindow::resizeEvent(QResizeEvent* event) {
    // Like moveEvent, every resize reports the new place at once.
    QWidget::resizeEvent(event);
    model_.placeChanged(currentPlace());
}
