/*
 * Builds the answer window as a Qt view of AnswerWindowModel. The constructor places the buttons,
 * the answer box, the verdict label and five choice pictures. It wires each click to a model
 * handler followed by refresh, and gives the model a changed callback. refresh copies visibility,
 * geometry, text, colours and focus requests from the model, and redraws pictures only when the
 * model's version counters move. The window is also the keyboard's AnswerField, and it tracks
 * input-method composition so that OK reads unfinished text too.
 */
#include "views/AnswerWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include "program/QtKeyFilter.h"
#include "program/QtPlacement.h"
#include "program/Twips.h"
#include "views/AnswerWindowModel.h"
#include "views/DrawMarkup.h"
#include "views/MarkupPictureWidget.h"

namespace {

// The model's twips are doubles; each is cut to an int before conversion, so fractions of a twip
// are dropped.
QRect boxRect(const TwipsBox& b) {
    return twipsRect(static_cast<int>(b.left), static_cast<int>(b.top), static_cast<int>(b.width),
                     static_cast<int>(b.height));
}

QFont fontOf(const QString& family, double points, bool bold = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The value kSystemColour selects the palette colour passed as system; any other value is read as
// RGB.
QColor colourOf(uint32_t rgb, const QColor& system) {
    return rgb == kSystemColour ? system : rgbColour(rgb);
}

// Alpha is dropped, because markup colours carry only red, green and blue.
MarkupColor markupColourOf(const QColor& c) {
    return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
            static_cast<uint8_t>(c.blue())};
}

const QString kP = QStringLiteral("ＭＳ Ｐゴシック");
const QString kFixed = QStringLiteral("ＭＳ ゴシック");

}  // namespace

AnswerWindow::AnswerWindow(AnswerWindowModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("frmAnswer"));
    setWindowTitle(QStringLiteral("解答ウィンドウ"));
    setAccessibleName(windowTitle());
    // CustomizeWindowHint with WindowTitleHint alone gives a title bar without the usual window
    // buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // In the choice layout the window itself takes the number keys.
    setFocusPolicy(Qt::StrongFocus);

    const auto button = [this](const QString& name, const QRect& place, const QString& text,
                               const QString& tip = {}) {
        QPushButton* b = placeButton(this, name, place, text);
        b->setAccessibleName(text);
        if (!tip.isEmpty()) b->setToolTip(tip);
        // The window's filter also sees each button's keys, so in the choice layout the digits
        // still choose while a button has the focus.
        b->installEventFilter(this);
        // Return presses the focused button too, not only Space: the learner moves on from a
        // verdict with the same key that answered.
        b->setAutoDefault(true);
        // A click leaves the focus, and any composition, in the answer box; Tab still reaches
        // the buttons.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    mkc_ = button(QStringLiteral("MKC"), twipsRect(60, 60, 435, 375), QStringLiteral("MK"),
                  QStringLiteral("ディスプレイにキーボードを出す"));
    chkc_ = button(QStringLiteral("CHKC"), twipsRect(480, 60, 555, 375), QStringLiteral("Chk"),
                   QStringLiteral("入力を省いて答えを見る"));
    okc_ = button(QStringLiteral("OKC"), twipsRect(1020, 60, 855, 375), QStringLiteral("OK"),
                  QStringLiteral("答えを入力し終えたら押す"));
    okc2_ =
        button(QStringLiteral("OKC2"), twipsRect(60, 60, 1815, 375), QStringLiteral("次の問題"));
    judge_[1] =
        button(QStringLiteral("cmdJudge(1)"), twipsRect(60, 60, 915, 375), QStringLiteral("○正解"));
    judge_[0] = button(QStringLiteral("cmdJudge(0)"), twipsRect(960, 60, 915, 375),
                       QStringLiteral("×不正解"));
    resize_ = button(QStringLiteral("Resizefrmanswer"), twipsRect(4500, 360, 495, 435),
                     QStringLiteral("Command1"));
    resize_->hide();

    answerBox_ = new QTextEdit(this);
    answerBox_->setObjectName(QStringLiteral("AnsweringT(0)"));
    answerBox_->setProperty("tag", QStringLiteral("T"));
    answerBox_->setAcceptRichText(false);
    answerBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    answerBox_->setFont(fontOf(kP, 12));
    // Tab moves on to the buttons; a tab character would only make an answer wrong.
    answerBox_->setTabChangesFocus(true);
    answerBox_->setAccessibleName(QStringLiteral("答えの入力欄"));
    answerBox_->installEventFilter(this);

    hantei_ = placeBoxedLabel(this, QStringLiteral("HanteiL"), twipsRect(60, 480, 1215, 555));
    hantei_->setAlignment(Qt::AlignCenter);
    hantei_->setFont(fontOf(kP, 24));
    hantei_->setAccessibleName(QStringLiteral("判定"));

    answerInfo_ = new MarkupPictureWidget(this);
    answerInfo_->setObjectName(QStringLiteral("AnswerInfoP"));
    answerInfo_->setBackColor(Qt::white);
    answerInfo_->qtSurface().setFont(fontOf(kP, 12));
    answerInfo_->setAccessibleName(QStringLiteral("正解の表示"));

    for (int i = 1; i <= 5; ++i) {
        QLabel* l = placeBoxedLabel(this, QStringLiteral("ChoiceL(%1)").arg(i), QRect(), Qt::white,
                                    QString(QChar(0xFF10 + i)));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fontOf(kFixed, 13.5, true));
        l->setAccessibleName(QStringLiteral("選択肢%1の番号").arg(i));
        l->installEventFilter(this);
        // These arrays are used only at indexes 1 to 5, so a choice's number is its index.
        choiceLabels_[static_cast<size_t>(i)] = l;
        auto* c = new MarkupPictureWidget(this);
        c->setObjectName(QStringLiteral("Choice(%1)").arg(i));
        c->setBackColor(Qt::white);
        c->qtSurface().setFont(fontOf(kP, 12));
        c->setAccessibleName(QStringLiteral("選択肢%1").arg(i));
        c->installEventFilter(this);
        choices_[static_cast<size_t>(i)] = c;
    }

    // The comma operator runs the model handler first, then after() redraws from the new state.
    connect(mkc_, &QPushButton::clicked, this, [this] { model_.MKC_Click(), after(); });
    connect(chkc_, &QPushButton::clicked, this, [this] { model_.CHKC_Click(), after(); });
    connect(okc_, &QPushButton::clicked, this, [this] {
        // The box is read first, committing any open composition, so the model judges what the
        // learner sees.
        readAnswerBox();
        model_.OKC_Click();
        after();
    });
    connect(okc2_, &QPushButton::clicked, this, [this] { model_.OKC2_Click(), after(); });
    for (int i = 0; i <= 1; ++i)
        connect(judge_[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { model_.cmdJudge_Click(i), after(); });
    connect(resize_, &QPushButton::clicked, this, [this] { model_.Resizefrmanswer(), after(); });
    connect(answerBox_, &QTextEdit::textChanged, this, [this] {
        // During refresh, the text set from the model is not copied back into answerText.
        // answerBoxChanged fires in both cases, so the keyboard's copy follows every change.
        if (!refreshing_) model_.answerText = answerBox_->toPlainText();
        emit answerBoxChanged();
    });

    // The stored outer size less the frame is the client area.
    model_.changed = [this] { refresh(); };
    keepOnScreen(model_.Left, model_.Top, model_.Width, model_.Height);
    model_.Resizefrmanswer();  // the boxes follow the size kept on screen
    move(twipsToPixels(model_.Left), twipsToPixels(model_.Top));
    resize(twipsToPixels(model_.Width - AnswerWindowModel::kFrameWidth),
           twipsToPixels(model_.Height - AnswerWindowModel::kFrameHeight));
    refresh();
    // Every key passes through acceptsKey before eventFilter or keyPressEvent can see it.
    filterKeys(this, [this](const QObject& to, const QKeyEvent& key, bool held) {
        return acceptsKey(to, key, held);
    });
}

// Once the window is gone, the model keeps no callback into it.
AnswerWindow::~AnswerWindow() { model_.changed = nullptr; }

void AnswerWindow::readAnswerBox() {
    // The learner's last word may still sit in the input method's composition.
    commitComposition();
    model_.answerText = answerBox_->toPlainText();
}

void AnswerWindow::after() { refresh(); }

void AnswerWindow::keyboardReturn() {
    readAnswerBox();
    model_.enterPressed();
    after();
}

bool AnswerWindow::takesKeyboard() const {
    // isVisibleTo(this) asks whether the current layout shows the box, even while the window is
    // hidden. focusWidget is the window's own focus child, so the test holds even when another
    // window is active.
    return answerBox_->isVisibleTo(this) && focusWidget() == answerBox_;
}

void AnswerWindow::commitComposition() {
    // With no open composition there is nothing to commit. commitsSeen_ counts input-method events
    // that carry commit text; the count is taken before each attempt so a delivered commit can be
    // detected.
    if (composing_.isEmpty()) return;
    const QString shown = composing_;
    const int commitsBefore = commitsSeen_;
    QInputMethod* method = QGuiApplication::inputMethod();
    // commit() acts only while the box holds the application's focus.
    if (QGuiApplication::focusObject() == answerBox_) method->commit();
    // fcitx5's Qt 6 plugin before 5.0.17 commits nothing in commit() but does in reset().
    if (commitsSeen_ == commitsBefore && !composing_.isEmpty()) method->reset();
    // The count moved, so one of the calls delivered the text and the box already has it. Example:
    // a preedit of "かな" that neither call delivered is sent below as a commit of "かな".
    if (commitsSeen_ != commitsBefore) return;
    // Nothing delivered it: the box takes the text it showed as committed.
    QInputMethodEvent commit;
    commit.setCommitString(shown);
    // sendEvent is synchronous and passes through eventFilter. trackComposition therefore counts
    // this commit and clears composing_, because the event's preedit is empty.
    QCoreApplication::sendEvent(answerBox_, &commit);
}

void AnswerWindow::trackComposition(const QInputMethodEvent& event) {
    // Only events with commit text are counted. The preedit replaces the last one and is empty
    // once the composition ends.
    if (!event.commitString().isEmpty()) ++commitsSeen_;
    composing_ = event.preeditString();
}

QString AnswerWindow::text() const { return answerBox_->toPlainText(); }

int AnswerWindow::caretPosition() const { return answerBox_->textCursor().position(); }

int AnswerWindow::selectionStart() const { return answerBox_->textCursor().selectionStart(); }

int AnswerWindow::selectionLength() const {
    const QTextCursor c = answerBox_->textCursor();
    // Never negative: selectionEnd is never before selectionStart, and with no selection both are
    // equal.
    return c.selectionEnd() - c.selectionStart();
}

void AnswerWindow::setTextAndCaret(const QString& text, int caret) {
    answerBox_->setPlainText(text);
    QTextCursor c = answerBox_->textCursor();
    // The caret is clamped to the text; a caret of 9 on "abc" lands at 3.
    c.setPosition(qBound(0, caret, static_cast<int>(text.size())));
    answerBox_->setTextCursor(c);
}

void AnswerWindow::setSelection(int anchor, int caret) {
    const int size = static_cast<int>(answerBox_->toPlainText().size());
    QTextCursor c = answerBox_->textCursor();
    // Both ends are clamped to the text. The anchor is set first and KeepAnchor then moves only
    // the caret, so an anchor past the caret gives a backward selection.
    c.setPosition(qBound(0, anchor, size));
    c.setPosition(qBound(0, caret, size), QTextCursor::KeepAnchor);
    answerBox_->setTextCursor(c);
}

void AnswerWindow::refresh() {
    // While refreshing_ is set, the textChanged and resize handlers treat the changes as coming
    // from the model and do not write back to it.
    refreshing_ = true;
    const auto apply = [](QWidget* w, const AnswerControl& c) {
        w->setVisible(c.visible);
        w->setEnabled(c.enabled);
    };
    setMinimumSize(twipsToPixels(model_.minClientWidth()), twipsToPixels(model_.minClientHeight()));
    const int wantHeight = twipsToPixels(model_.Height - AnswerWindowModel::kFrameHeight);
    // The height only grows to the model's client height and never shrinks here. Because
    // refreshing_ is set, this resize does not reach resizeClient.
    if (height() < wantHeight) resize(width(), wantHeight);
    apply(mkc_, model_.MKC);
    apply(chkc_, model_.CHKC);
    apply(okc_, model_.OKC);
    apply(okc2_, model_.OKC2);
    apply(judge_[0], model_.cmdJudge[0]);
    apply(judge_[1], model_.cmdJudge[1]);
    apply(answerBox_, model_.AnsweringT);
    apply(hantei_, model_.HanteiL);
    apply(answerInfo_, model_.AnswerInfoP);
    answerBox_->setGeometry(boxRect(model_.AnsweringTBox));
    answerInfo_->resizePicture(boxRect(model_.AnswerInfoPBox).size());
    answerInfo_->move(boxRect(model_.AnswerInfoPBox).topLeft());
    // The text is set only when it differs, because setPlainText resets the caret and fires
    // textChanged.
    if (answerBox_->toPlainText() != model_.answerText) answerBox_->setPlainText(model_.answerText);
    // The mark takes the verdict's colour; the frame stays in the window text colour.
    const QColor mark = colourOf(model_.hanteiColour, palette().color(QPalette::WindowText));
    // The caption is escaped into a coloured rich-text span; an empty caption clears the label.
    hantei_->setText(model_.hanteiCaption.isEmpty()
                         ? QString()
                         : QStringLiteral("<span style=\"color:%1\">%2</span>")
                               .arg(mark.name(), model_.hanteiCaption.toHtmlEscaped()));
    // The label holds markup, so assistive tools get the plain caption here.
    hantei_->setAccessibleDescription(model_.hanteiCaption);
    for (int i = 1; i <= 5; ++i) {
        const size_t n = static_cast<size_t>(i);
        apply(choiceLabels_[n], model_.ChoiceL[n]);
        apply(choices_[n], model_.Choice[n]);
        choiceLabels_[n]->setGeometry(boxRect(model_.ChoiceLBox[n]));
        choices_[n]->move(boxRect(model_.ChoiceBox[n]).topLeft());
        choices_[n]->resizePicture(boxRect(model_.ChoiceBox[n]).size());
        // The background and text colours of each number label come from the model, with
        // kSystemColour falling back to the palette's window and text colours.
        setColours(choiceLabels_[n],
                   colourOf(model_.choiceLBack[n], palette().color(QPalette::Window)),
                   colourOf(model_.choiceLFore(i), palette().color(QPalette::WindowText)));
    }
    drawPictures();
    applyFocus();
    refreshing_ = false;
}

void AnswerWindow::drawPictures() {
    // The answer picture is redrawn only when the model's version differs from the one last drawn,
    // not on every refresh.
    if (drawnAnswerInfo_ != model_.answerInfoVersion) {
        drawnAnswerInfo_ = model_.answerInfoVersion;
        MarkupSurface& info = answerInfo_->surface();
        info.clear();
        QString spoken;
        const QColor text = palette().color(QPalette::WindowText);
        // Each run is printed in its own colour, and the runs joined together become the
        // accessible description.
        for (const TextRun& run : model_.answerInfo) {
            info.setForeColor(markupColourOf(colourOf(run.colour, text)));
            info.print(run.text);
            spoken += run.text;
        }
        answerInfo_->setAccessibleDescription(spoken);
    }
    // Hidden choices wait until the choice layout shows them.
    if (drawnChoices_ == model_.choicesVersion || model_.AnswerMode != QStringLiteral("1")) return;
    // drawnChoices_ does not advance while the choices are hidden, so the first refresh in mode
    // "1" draws the version that was waiting.
    drawnChoices_ = model_.choicesVersion;
    for (int i = 1; i <= 5; ++i) {
        MarkupPictureWidget* choice = choices_[static_cast<size_t>(i)];
        choice->clearPicture();
        // Each choice starts from the box's own font and colour, whatever the last one left.
        choice->qtSurface().setFont(fontOf(kP, 12));
        choice->qtSurface().setForeColor(palette().color(QPalette::WindowText));
        DrawMarkup(choice->surface(), model_.choiceMarkup[static_cast<size_t>(i)]);
        choice->setAccessibleDescription(
            markupPlainText(model_.choiceMarkup[static_cast<size_t>(i)]));
    }
}

void AnswerWindow::applyFocus() {
    // focusRequests counts requests, and each one is applied once. Refreshes between requests
    // leave wherever the learner put the focus.
    if (appliedFocus_ == model_.focusRequests) return;
    appliedFocus_ = model_.focusRequests;
    switch (model_.focus) {
        case AnswerWindowModel::Focus::AnswerBox:
            answerBox_->setFocus();
            break;
        case AnswerWindowModel::Focus::OKC:
            okc_->setFocus();
            break;
        case AnswerWindowModel::Focus::OKC2:
            okc2_->setFocus();
            break;
        case AnswerWindowModel::Focus::JudgeWrong:
            judge_[0]->setFocus();
            break;
        case AnswerWindowModel::Focus::Window:
            setFocus();
            break;
        case AnswerWindowModel::Focus::None:
            break;
    }
}

bool AnswerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == answerBox_) {
        if (event->type() == QEvent::InputMethod)
            trackComposition(*static_cast<QInputMethodEvent*>(event));
        // Moving on within the window would drop a composition the platform cannot commit:
        // keep it as text. When the whole window loses the focus the input method decides.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            commitComposition();
    }
    // A press on a choice's number label or its picture chooses that number and is consumed, so
    // the picture never sees the press.
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 1; i <= 5; ++i) {
            const size_t n = static_cast<size_t>(i);
            if (watched == choiceLabels_[n] || watched == choices_[n]) {
                model_.Choice_Click(i);
                after();
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyPress) return keyPress(watched, static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool AnswerWindow::acceptsKey(const QObject& to, const QKeyEvent& key, bool held) const {
    const bool isReturn = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // The second argument is true only for keys aimed at the answer box other than Return or
    // Enter, which the window handles itself.
    return model_.acceptsKey(held, &to == answerBox_ && !isReturn);
}

// Keys of the window and its controls that the key filter let through; true when taken here.
bool AnswerWindow::keyPress(QObject* watched, QKeyEvent* key) {
    const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Shift with Return fails this test, so the key goes on to the box as usual.
    if (watched == answerBox_ && isReturn && !(key->modifiers() & Qt::ShiftModifier)) {
        readAnswerBox();
        // When the model turns Enter down, false lets the box handle the key itself.
        if (!model_.enterPressed()) return false;
        after();
        return true;
    }
    // Only 1 to 5 choose; taken here so the window's own handler does not choose twice.
    if (model_.AnswerMode == QStringLiteral("1") && key->text().size() == 1 &&
        key->text().at(0) >= u'1' && key->text().at(0) <= u'5') {
        model_.keyTyped(key->text().at(0));
        after();
        return true;
    }
    return false;
}

void AnswerWindow::keyPressEvent(QKeyEvent* event) {
    // Escape is swallowed. Keys aimed at the window itself first go through the same rules as its
    // controls.
    if (event->key() == Qt::Key_Escape || keyPress(this, event)) {
        event->accept();
        return;
    }
    const int k = event->key();
    // Return, Enter or Space moves on only when the model takes it as the next key.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) &&
        model_.nextKeyPressed()) {
        after();
        event->accept();
        return;
    }
    // In the choice layout, any other typed character goes to the model; keyPress has already
    // taken 1 to 5.
    if (!event->text().isEmpty() && model_.AnswerMode == QStringLiteral("1")) {
        model_.keyTyped(event->text().at(0));
        after();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AnswerWindow::closeEvent(QCloseEvent* event) {
    // Only the program hides or unloads this window.
    event->ignore();
}

void AnswerWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // frameGeometry includes the title bar, so Left and Top hold the outer position, which the
    // constructor's move uses too.
    const QRect outer = frameGeometry();
    model_.Left = pixelsToTwips(outer.x());
    model_.Top = pixelsToTwips(outer.y());
}

void AnswerWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizes made by refresh are not written back; only the learner's resizes reach the model.
    if (refreshing_) return;
    model_.resizeClient(pixelsToTwips(width()), pixelsToTwips(height()));
    // The model now holds the new client size, and refresh lays the controls out from the model's
    // boxes.
    refresh();
}
