/*
 * Shows a question list model as a modal dialog: a menu bar with one end entry above a
 * single-selection tree view, which reads the model through a QtQuestionListTable. At construction
 * the model chooses column widths from measured cell and header texts, and each later resize of
 * the list's viewport has the model share that width among the columns again. Place and size come
 * from the model in twips through QtOuterSize, and each resize reports the outer size back. done()
 * hands the final outer rectangle to the model's unload once, before the dialog closes.
 */
#include "lists/QuestionListWindow.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <vector>

#include "lists/QtQuestionListTable.h"
#include "lists/QuestionListModel.h"
#include "program/QtPlacement.h"
#include "program/Twips.h"

namespace {

// Text widths in pixels as sums of each character's advance, measured once per character and
// kept in a table by code unit: a list of 9999 rows is measured without laying out every cell.
class CharacterWidths {
  public:
    CharacterWidths(const QFont& font, QPaintDevice* device)
        : metrics_(font, device), advances_(0x10000, -1) {}

    double operator()(const QString& text) {
        double sum = 0;
        for (const QChar c : text) {
            // A surrogate pair has no single entry in the table, so the whole text is measured at
            // once and the partial sum is dropped.
            if (c.isSurrogate()) return metrics_.horizontalAdvance(text);
            float& advance = advances_[c.unicode()];
            if (advance < 0) advance = static_cast<float>(metrics_.horizontalAdvance(c));
            sum += advance;
        }
        return sum;
    }

  private:
    QFontMetricsF metrics_;
    std::vector<float> advances_;  // small enough to stay in the cache
};

}  // namespace

QuestionListWindow::QuestionListWindow(QuestionListModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName(model_.objectName());
    setWindowTitle(model_.caption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    QAction* end = menuBar_->addAction(QStringLiteral("終了(&X)"));
    end->setObjectName(QStringLiteral("mlEnd"));
    // The model decides whether the end entry closes the window; reject() runs through done(),
    // which stores the place.
    connect(end, &QAction::triggered, this, [this] {
        model_.endClicked();
        if (model_.closeRequested()) reject();
    });

    table_ = new QtQuestionListTable(model_, this);
    list_ = new QTreeView(this);
    list_->setObjectName(QStringLiteral("gr"));
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setSortingEnabled(false);
    list_->setAllColumnsShowFocus(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setModel(table_);
    QHeaderView* header = list_->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setMinimumSectionSize(0);
    // Runs before the viewport filter is installed, so the column widths are fitted before any
    // viewport resize asks the model to spread them.
    fitColumns();
    // The spare width is shared again whenever the list's visible width changes, a vertical
    // scroll bar coming or going included.
    list_->viewport()->installEventFilter(this);

    outerSize_.apply(*this, {model_.left(), model_.top(), model_.width(), model_.height()});
    // Lays out the menu bar and list at the applied size now, instead of waiting for a resize
    // event.
    placeList();
}

ModalWindow<QuestionListModel> QuestionListWindow::modal(QWidget* owner) {
    // The window lives only for the call: exec() returns when it closes, and the window is
    // destroyed with it.
    return [owner](QuestionListModel& model) { QuestionListWindow(model, owner).exec(); };
}

void QuestionListWindow::fitColumns() {
    CharacterWidths cellWidths(list_->font(), list_);
    // A cell's text sits inside the focus frame's margin on either side.
    const int margin = list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_);
    // With a focus frame margin of 1 pixel this is 2 * (1 + 1) + 1 = 5 pixels added to each cell's
    // text width.
    const double padding = 2.0 * (margin + 1) + 1;
    QHeaderView* header = list_->header();
    // Header hints are found by header text; two columns with the same header share the hint of
    // the later column, since insert replaces the earlier one.
    QHash<QString, int> headerSections;
    for (int c = 0; c < header->count(); ++c)
        headerSections.insert(model_.columns()[static_cast<size_t>(c)].header,
                              header->sectionSizeHint(c));
    model_.fitColumns({[&](const QString& text) {
                           // Rounded up to whole pixels before conversion: 42.3 px of text plus 5
                           // px of padding is 47.3, so 48 px, then times kTwipsPerPixel.
                           return std::ceil(cellWidths(text) + padding) * kTwipsPerPixel;
                       },
                       [&](const QString& text) {
                           // A header text missing from the table reads as 0, and a negative hint
                           // is clamped to 0.
                           return pixelsToTwips(std::max(0, headerSections.value(text)));
                       }});
}

void QuestionListWindow::spreadColumns() {
    const std::vector<double> widths =
        model_.columnWidths(pixelsToTwips(list_->viewport()->width()));
    // Rounding the columns' edges, not their widths, keeps the sum on the list's width.
    QHeaderView* header = list_->header();
    double edge = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        // Each width is the difference of two converted edges, so conversion errors don't
        // accumulate: in pixel terms edges 0, 10.4 and 20.8 become 0, 10 and 21, and the widths 10
        // and 11 add up to the whole 21.
        const int left = twipsToPixels(edge);
        edge += widths[c];
        header->resizeSection(static_cast<int>(c), twipsToPixels(edge) - left);
    }
}

bool QuestionListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::Resize) spreadColumns();
    return QDialog::eventFilter(watched, event);
}

void QuestionListWindow::done(int result) {
    // done() can run more than once, as reject() and other closes pass through it; the place is
    // stored only the first time.
    if (!unloaded_) {
        unloaded_ = true;
        // A maximised window keeps the place it will come back to.
        const QRect outer =
            isMaximized() ? normalGeometry().marginsAdded(outerSize_.frame()) : frameGeometry();
        model_.unload(pixelsToTwips(outer.x()), pixelsToTwips(outer.y()),
                      pixelsToTwips(outer.width()), pixelsToTwips(outer.height()));
    }
    QDialog::done(result);
}

void QuestionListWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    outerSize_.shown(*this);
}

void QuestionListWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    outerSize_.changed(*this);
}

void QuestionListWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    outerSize_.changed(*this);
    // Until the window has been shown, frameGeometry() holds no frame yet, so the inner size is
    // reported, matching QtOuterSize's rule that the stored size stands for the inner one then.
    const QSize outer = outerSize_.isShown() ? frameGeometry().size() : size();
    model_.resized(pixelsToTwips(outer.width()), pixelsToTwips(outer.height()));
    placeList();
}

void QuestionListWindow::placeList() {
    // The list fills the window below the menu bar.
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), menuHeight);
    // Clamped so that a window shorter than the menu bar gives the list a height of 0 rather than
    // a negative one.
    list_->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}
