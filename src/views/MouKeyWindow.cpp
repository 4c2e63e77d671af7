/*
 * Builds the keyboard's tool window in twips: a read-only line edit mirroring the model's text,
 * 100 character keys in four 5 x 5 blocks, a layout switch, the special keys and the cursor keys.
 * Every button click and every outside notification goes through handle(), which runs one model
 * call and then refresh() copies the model's captions, tags, text, selection and visibility back
 * into the widgets. unload saves the place through the model and defers deletion, and unloaded_
 * turns later calls into no-ops.
 */
#include "views/MouKeyWindow.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include "program/QtPlacement.h"
#include "program/Twips.h"
#include "views/MouKeyModel.h"

namespace {

// The design's outer size (6870 x 2280) left the bottom row under the title bar; the client
// area holds every key.
constexpr int kClientWidth = 6870;
constexpr int kClientHeight = 2310;

QPushButton* keyButton(QWidget* parent, const QString& name, const QRect& place,
                       const QString& caption) {
    QPushButton* button = placeButton(parent, name, place, caption);
    // A click must leave the focus where the learner is typing.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

MouKeyWindow::MouKeyWindow(AnswerField& target, SettingsStore& settings, bool& keyboardOverwrite,
                           std::function<void()> pressOk, QWidget* parent)
    : QWidget(parent),
      model_(
          std::make_unique<MouKeyModel>(target, settings, keyboardOverwrite, std::move(pressOk))) {
    setObjectName(QStringLiteral("MouKey"));
    setWindowTitle(QStringLiteral("MouKey"));
    // Together with WA_ShowWithoutActivating below, showing the window does not activate it
    // either, so the answer window keeps the keyboard.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    setColours(this, QColor(128, 255, 128));

    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("DKBText"));
    text_->setGeometry(twipsRect(60, 60, 6735, 375));
    text_->setReadOnly(true);
    text_->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(12);
    text_->setFont(font);
    // Both signals are connected because a caret move without a selection emits only
    // cursorPositionChanged.
    connect(text_, &QLineEdit::selectionChanged, this, &MouKeyWindow::onTextSelected);
    connect(text_, &QLineEdit::cursorPositionChanged, this, &MouKeyWindow::onTextSelected);

    for (int n = 0; n < MouKeyModel::kKeyCount; ++n) {
        // Example n = 37: block 1, row 2, column 2, so x = 1560 + 600 = 2160 and y = 480 + 600 =
        // 1080 twips.
        const int block = n / 25;
        const int row = (n % 25) / 5;
        const int column = n % 5;
        keys_[n] = keyButton(this, QStringLiteral("Key(%1)").arg(n),
                             twipsRect(1560 * block + 300 * column, 480 + 300 * row, 315, 315), {});
        // Captions start empty; refresh fills them from the model's current layout.
        connect(keys_[n], &QPushButton::clicked, this,
                [this, n] { handle([n](MouKeyModel& m) { m.keyClicked(n); }); });
    }

    switch_ = keyButton(this, QStringLiteral("ChKey(0)"), twipsRect(0, 1980, 615, 315), {});
    connect(switch_, &QPushButton::clicked, this,
            [this] { handle([](MouKeyModel& m) { m.chKeyClicked(); }); });

    struct Special {
        int index;
        QRect place;
        const char* caption;
    };
    const Special specials[] = {
        {MouKeyModel::Space, twipsRect(1560, 1980, 1515, 315), "スペース"},
        {MouKeyModel::Return, twipsRect(3120, 1980, 1515, 315), "リターン"},
        {MouKeyModel::BackSpace, twipsRect(6240, 480, 615, 315), "BS"},
        {MouKeyModel::Insert, twipsRect(6240, 780, 615, 315), "INS"},
        {MouKeyModel::Delete, twipsRect(6240, 1080, 615, 315), "DEL"},
    };
    for (const Special& s : specials) {
        QPushButton* button = keyButton(this, QStringLiteral("SpKey(%1)").arg(s.index), s.place,
                                        QString::fromUtf8(s.caption));
        const int index = s.index;
        connect(button, &QPushButton::clicked, this,
                [this, index] { handle([index](MouKeyModel& m) { m.spKeyClicked(index); }); });
        if (index == MouKeyModel::Return) button->setDefault(true);
    }

    const Special cursors[] = {
        {MouKeyModel::Up, twipsRect(6240, 1380, 615, 315), "↑"},
        {MouKeyModel::Left, twipsRect(6240, 1680, 315, 315), "←"},
        {MouKeyModel::Right, twipsRect(6540, 1680, 315, 315), "→"},
        {MouKeyModel::Down, twipsRect(6240, 1980, 615, 315), "↓"},
    };
    for (const Special& s : cursors) {
        QPushButton* button = keyButton(this, QStringLiteral("CursorKey(%1)").arg(s.index), s.place,
                                        QString::fromUtf8(s.caption));
        const int index = s.index;
        connect(button, &QPushButton::clicked, this,
                [this, index] { handle([index](MouKeyModel& m) { m.cursorKeyClicked(index); }); });
    }

    // Loads the place and the box's text before placing and refreshing; refresh then hides the
    // window, since the model starts invisible.
    model_->load();
    move(placeOnScreen(model_->left(), model_->top(), frameGeometry().size()));
    refresh();
}

// Destroying the window (at quit, or with its owner) saves nothing and touches no other window.
MouKeyWindow::~MouKeyWindow() = default;

// One model call is always followed by one refresh; unloaded_ stops calls that arrive between
// unload and the deferred deletion.
template <typename Event>
void MouKeyWindow::handle(Event event) {
    if (unloaded_) return;
    // "リターン" hands the answer over, and that may end the test and destroy this window.
    const QPointer<MouKeyWindow> alive(this);
    event(*model_);
    // The QPointer turns null if the window was deleted during the call, and refresh would then
    // touch destroyed children.
    if (alive) refresh();
}

void MouKeyWindow::toggle() {
    handle([](MouKeyModel& m) { m.toggle(); });
}

void MouKeyWindow::mainMinimised() {
    handle([](MouKeyModel& m) { m.mainMinimised(); });
}

void MouKeyWindow::mainRestored() {
    handle([](MouKeyModel& m) { m.mainRestored(); });
}

void MouKeyWindow::fieldChanged() {
    handle([](MouKeyModel& m) { m.fieldChanged(); });
}

void MouKeyWindow::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // The position is converted back to twips, the unit that load and the store use.
    model_->unload(pixelsToTwips(pos().x()), pixelsToTwips(pos().y()));
    hide();
    // Deletion is deferred because unload may run inside closeEvent or a click handler of this
    // same window.
    deleteLater();
}

void MouKeyWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    unload();
}

void MouKeyWindow::enterEvent(QEnterEvent* event) {
    // The learner may have typed into the answer box since the last key: show it as it is.
    fieldChanged();
    QWidget::enterEvent(event);
}

void MouKeyWindow::onTextSelected() {
    const int caret = text_->cursorPosition();
    const int start = text_->selectionStart();
    const int length = static_cast<int>(text_->selectedText().size());
    int anchor = caret;
    // QLineEdit reports start -1 with no selection. Example: a selection of 1 to 3 dragged
    // backwards gives caret 1, start 1 and length 2, so the anchor is 3; dragged forwards, the
    // caret is 3 and the anchor 1.
    if (start >= 0 && length > 0) anchor = caret == start ? start + length : start;
    handle([anchor, caret](MouKeyModel& m) { m.textSelected(anchor, caret); });
}

void MouKeyWindow::refresh() {
    for (int n = 0; n < MouKeyModel::kKeyCount; ++n) keys_[n]->setText(model_->keyCaption(n));
    switch_->setText(model_->switchCaption());
    switch_->setProperty("tag", model_->switchTag());
    setProperty("tag", model_->tag());
    {
        // Blocking signals keeps these programmatic changes from reaching onTextSelected and
        // coming back as a learner's click.
        const QSignalBlocker block(text_);
        if (text_->text() != model_->text()) text_->setText(model_->text());
        const int anchor = model_->anchorPosition();
        const int caret = model_->caretPosition();
        if (anchor == caret) {
            text_->setCursorPosition(caret);
        } else {
            // A caret before the anchor gives a negative length: anchor 3 and caret 1 call
            // setSelection(3, -2).
            text_->setSelection(anchor, caret - anchor);
        }
    }
    // Visibility comes last, after the captions and the text are current.
    setVisible(model_->visible());
}
