/*
 * Lays out the test-settings dialog at fixed twip positions and keeps it a thin view over
 * SetTestOptionModel. Each control's signal passes the user's action to the model and then calls
 * redraw(). redraw() rewrites every control from the model's state under signal blockers, so the
 * rewrite does not echo back into the model. The model owns the selections, counts, enabled states
 * and whether the dialog may close. showSettings hands the model a callback that refreshes the
 * dialog and runs it modally.
 */
#include "drill/SetTestOptionDialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "drill/SetTestOptionModel.h"
#include "program/QtKeyFilter.h"
#include "program/QtPlacement.h"
#include "program/Twips.h"

namespace {

// The dialog's place and size, in twips.
constexpr int kLeft = 1395;
constexpr int kTop = 1290;
constexpr int kWidth = 6750;
constexpr int kHeight = 4515;

// Index 0 is a placeholder. Importance 5 sits highest at 720 and importance 1 lowest at 1920.
constexpr std::array<int, 6> kImpTops{0, 1920, 1620, 1320, 1020, 720};  // by importance 1..5

// Twip position and caption of one 出題数 option. Its index in kOptions is the option number the
// model receives.
struct OptionPlace {
    int left, top;
    const char16_t* caption;
};
constexpr std::array<OptionPlace, 9> kOptions{{
    {1080, 3180, u"５"},
    {1740, 3180, u"10"},
    {2400, 3180, u"20"},
    {1080, 3480, u"30"},
    {1740, 3480, u"50"},
    {2400, 3480, u"100"},
    {3060, 3180, u"その他:"},
    {1080, 3840, u"該当する全問をランダムに(&R)"},
    {1080, 4140, u"該当する全問を順番に(&P)"},
}};

QFont gothic() { return QFont(QStringLiteral("ＭＳ ゴシック"), 12); }
QFont proportionalGothic() { return QFont(QStringLiteral("ＭＳ Ｐゴシック"), 12); }

// Labels whose layout gives only a place take the size of their text.
QLabel* placeTextLabel(QWidget* parent, const QString& name, int left, int top,
                       const QString& text) {
    // A zero-size rectangle fixes only the corner; adjustSize then fits the label to its text.
    QLabel* label = placeLabel(parent, name, twipsRect(left, top, 0, 0), text);
    label->adjustSize();
    return label;
}

// A boxed, centred label for a number the model computes.
QLabel* placeFigure(QWidget* parent, const QString& name, const QRect& place) {
    QLabel* label = placeBoxedLabel(parent, name, place);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QScrollBar* placeScrollBar(QWidget* parent, const QString& name, const QRect& place, int minimum,
                           int maximum, int value) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setGeometry(place);
    bar->setRange(minimum, maximum);
    // A page step of 1 makes trough clicks and Page Up/Down move by one unit, as the arrows do.
    bar->setPageStep(1);
    bar->setValue(value);
    // Tab reaches it; arrows, Page Up/Down, Home and End move it, Left and Down lowering it
    // (a QScrollBar's keys are inverted for scrolling text, not for choosing a number).
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setInvertedControls(false);
    return bar;
}

}  // namespace

SetTestOptionDialog::SetTestOptionDialog(SetTestOptionModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("SetTestOption"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twipsToPixels(kWidth), twipsToPixels(kHeight));
    move(twipsToPixels(kLeft), twipsToPixels(kTop));
    setFont(gothic());

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setGeometry(twipsRect(120, 180, 6315, 2895));

    QLabel* heading = placeLabel(this, QStringLiteral("Label8"), twipsRect(300, 60, 2235, 315),
                                 QStringLiteral("出題する問題の条件:"));
    heading->setFont(proportionalGothic());
    heading->setAutoFillBackground(true);  // covers the frame's top line, as a caption would

    placeTextLabel(this, QStringLiteral("Label2"), 240, 420, QStringLiteral("出題する重要度:"));
    // The boxes are created from 5 down to 1, so by default the tab order runs from the most to
    // the least important.
    for (int imp = 5; imp >= 1; --imp) {
        // The caption is `imp` stars, e.g. ★★★ for 3.
        auto* check = new QCheckBox(QString(imp, QChar(u'★')), this);
        check->setObjectName(QStringLiteral("ImpCheck(%1)").arg(imp));
        check->setGeometry(twipsRect(240, kImpTops[imp], 1635, 255));
        check->setToolTip(QStringLiteral("重要度%1").arg(imp));
        check->setAccessibleName(QStringLiteral("重要度%1").arg(imp));
        // Checked only until the first redraw, which takes each box's state from the model.
        check->setChecked(true);
        QPalette p = check->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        p.setColor(QPalette::ButtonText, Qt::red);
        check->setPalette(p);
        // toggled also fires on programmatic changes; the blocker in redraw keeps those from
        // reaching the model.
        connect(check, &QCheckBox::toggled, this, [this, imp](bool checked) {
            model_.impCheckClicked(imp, checked);
            redraw();
        });
        impCheck_[imp] = check;
        impNL_[imp] = placeFigure(this, QStringLiteral("ImpNL(%1)").arg(imp),
                                  twipsRect(1920, kImpTops[imp], 495, 255));
        impNL_[imp]->setAccessibleName(QStringLiteral("重要度%1の問題数").arg(imp));
    }
    placeTextLabel(this, QStringLiteral("Label7"), 2460, 720, QStringLiteral("問"))
        ->setFont(proportionalGothic());

    placeTextLabel(this, QStringLiteral("Label3"), 2820, 420, QStringLiteral("出題する分野:"));
    kindList_ = new QListWidget(this);
    kindList_->setObjectName(QStringLiteral("KindList"));
    kindList_->setGeometry(twipsRect(2820, 720, 3495, 1530));
    kindList_->setToolTip(QStringLiteral("出題する分野にチェック"));
    kindList_->setAccessibleName(QStringLiteral("出題する分野"));
    // Mouse and Space alike toggle an item's check; the signal carries either.
    connect(kindList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // The item's row in the list is the model's row number.
        model_.kindListClicked(kindList_->row(item), item->checkState() == Qt::Checked);
        redraw();
    });

    placeTextLabel(this, QStringLiteral("Label4"), 240, 2340, QStringLiteral("出題する定着度:"));
    lTei_ = placeFigure(this, QStringLiteral("lTei"), twipsRect(2100, 2340, 255, 255));
    lTei_->setAccessibleName(QStringLiteral("出題する定着度の上限"));
    placeTextLabel(this, QStringLiteral("Label6"), 2400, 2340, QStringLiteral("以下"));
    // Range 0 to 9, starting at 9.
    scrTei_ =
        placeScrollBar(this, QStringLiteral("scrTei"), twipsRect(3000, 2340, 495, 255), 0, 9, 9);
    scrTei_->setAccessibleName(QStringLiteral("出題する定着度"));
    // Arrows, trough, wheel and dragging all end in valueChanged; redraws block it.
    connect(scrTei_, &QScrollBar::valueChanged, this, [this](int value) {
        model_.scrTeiChanged(value);
        redraw();
    });

    placeTextLabel(this, QStringLiteral("Label10"), 3180, 2700, QStringLiteral("該当問題数:"));
    gaitoL_ = placeFigure(this, QStringLiteral("GaitoL"), twipsRect(4500, 2700, 615, 255));
    gaitoL_->setToolTip(QStringLiteral("上の条件に該当する問題の数"));
    gaitoL_->setAccessibleName(QStringLiteral("該当問題数"));
    placeTextLabel(this, QStringLiteral("Label5"), 5220, 2700, QStringLiteral("問/"));
    questionNL_ = placeFigure(this, QStringLiteral("QuestionNL"), twipsRect(5640, 2700, 615, 255));
    questionNL_->setToolTip(QStringLiteral("このファイルに入っている全問題数"));
    questionNL_->setAccessibleName(QStringLiteral("全問題数"));

    placeTextLabel(this, QStringLiteral("Label1"), 120, 3180, QStringLiteral("出題数:"));
    // Option i is placed at kOptions[i], which has nine entries.
    for (int i = 0; i < SetTestOptionModel::kOptionCount; ++i) {
        const OptionPlace& place = kOptions[static_cast<size_t>(i)];
        auto* option = new QRadioButton(QString::fromUtf16(place.caption), this);
        option->setObjectName(QStringLiteral("QNumberO(%1)").arg(i));
        // The model keeps the one selection; clicking a selected option still counts as a click.
        option->setAutoExclusive(false);
        // Placed by its corner and sized to its caption.
        option->move(twipsToPixels(place.left), twipsToPixels(place.top));
        option->adjustSize();
        connect(option, &QRadioButton::clicked, this, [this, i] {
            model_.qNumberOptionClicked(i);
            redraw();
        });
        qNumberO_[static_cast<size_t>(i)] = option;
    }
    qNumberL_ = placeFigure(this, QStringLiteral("QNumberL"), twipsRect(3240, 3480, 615, 315));
    qNumberL_->setAccessibleName(QStringLiteral("その他の出題数"));
    // This range is replaced on every redraw by 1 to qNumberMaximum().
    qNumberS_ = placeScrollBar(this, QStringLiteral("QNumberS"), twipsRect(3900, 3480, 495, 255), 1,
                               1000, 1);
    qNumberS_->setAccessibleName(QStringLiteral("その他の出題数を変える"));
    // Every action on the scroll bar, by mouse or key, stands for "その他:". The action comes
    // before the new value; both go to the model, which sees the same value twice.
    connect(qNumberS_, &QScrollBar::actionTriggered, this, [this] {
        // When actionTriggered fires, sliderPosition already holds the value the action will set,
        // while value() does not yet.
        model_.qNumberScrollUsed(qNumberS_->sliderPosition());
        redraw();
    });
    // Follows the action with the same value. A value set by redraw is blocked and never arrives
    // here.
    connect(qNumberS_, &QScrollBar::valueChanged, this, [this](int value) {
        model_.qNumberScrollUsed(value);
        redraw();
    });

    start_ = placeButton(this, QStringLiteral("cmdButton(1)"), twipsRect(4860, 3480, 1335, 375),
                         QStringLiteral("スタート(&S)"));
    start_->setToolTip(QStringLiteral("テスト開始"));
    // Enter starts the test unless the focus is on an auto-default button such as ｷｬﾝｾﾙ.
    start_->setDefault(true);
    connect(start_, &QPushButton::clicked, this, &SetTestOptionDialog::startClicked);
    cancel_ = placeButton(this, QStringLiteral("cmdButton(2)"), twipsRect(4860, 3960, 1335, 375),
                          QStringLiteral("ｷｬﾝｾﾙ(&C)"));
    cancel_->setToolTip(QStringLiteral("キャンセル"));
    // Enter on the focused ｷｬﾝｾﾙ cancels, as on every other window.
    cancel_->setAutoDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &SetTestOptionDialog::reject);

    // A held key never starts or cancels a test; held arrows still move the scroll bars.
    filterKeys(this, [](const QObject&, const QKeyEvent& key, bool held) {
        // A key that would press a button passes only when it is not held. Every other key passes,
        // held or not.
        return !held || !pressesButton(key);
    });
    // The first redraw replaces all starting values, such as the checked boxes, with the model's.
    redraw();
}

// The model decides whether and when to open the window, and calls back with the function returned
// below.
void SetTestOptionDialog::showSettings() { model_.show(modalWindow()); }

ModalWindow<SetTestOptionModel> SetTestOptionDialog::modalWindow() {
    // Redraws before exec, so the window opens showing the model's current state.
    return [this](SetTestOptionModel&) {
        redraw();
        exec();
    };
}

void SetTestOptionDialog::reject() {
    // Only an open model is told of the cancel; done(Rejected) follows either way.
    if (model_.isOpen()) model_.cancelClicked();
    redraw();
    done(Rejected);
}

void SetTestOptionDialog::startClicked() {
    model_.startClicked();
    redraw();
    // If the model is still open after startClicked, the dialog stays open too.
    if (!model_.isOpen()) done(Accepted);
}

void SetTestOptionDialog::redraw() {
    setWindowTitle(model_.caption());
    for (int imp = 1; imp <= 5; ++imp) {
        // Blocked so that setChecked does not fire toggled and call back into the model.
        QSignalBlocker block(impCheck_[imp]);
        impCheck_[imp]->setChecked(model_.impChecked(imp));
        impNL_[imp]->setText(model_.impCountText(imp));
    }
    redrawKindList();
    {
        QSignalBlocker block(scrTei_);
        scrTei_->setValue(model_.teiValue());
    }
    lTei_->setText(model_.teiText());
    gaitoL_->setText(model_.gaitoText());
    questionNL_->setText(model_.questionCountText());
    for (int i = 0; i < SetTestOptionModel::kOptionCount; ++i) {
        QRadioButton* option = qNumberO_[static_cast<size_t>(i)];
        option->setEnabled(model_.optionEnabled(i));
        // The options are not auto-exclusive, so each one is set exactly as the model says.
        option->setChecked(model_.selectedOption() == i);
    }
    {
        QSignalBlocker block(qNumberS_);
        // Range before value, so a new value above the old maximum is not clamped by setValue.
        qNumberS_->setRange(1, model_.qNumberMaximum());
        qNumberS_->setValue(model_.qNumberValue());
    }
    qNumberL_->setText(model_.qNumberText());
    start_->setEnabled(model_.startEnabled());
}

void SetTestOptionDialog::redrawKindList() {
    // Also keeps setText and setCheckState from firing itemChanged into the model.
    QSignalBlocker block(kindList_);
    // Items are only rebuilt when their number changes: the list's own signal may be running
    // on one of them right now.
    if (kindList_->count() != model_.kindItemCount()) {
        kindList_->clear();
        for (int row = 0; row < model_.kindItemCount(); ++row) {
            auto* item = new QListWidgetItem(kindList_);
            // Checkable items, toggled by a mouse click or by Space.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    for (int row = 0; row < model_.kindItemCount(); ++row) {
        QListWidgetItem* item = kindList_->item(row);
        item->setText(model_.kindItemText(row));
        item->setCheckState(model_.kindItemChecked(row) ? Qt::Checked : Qt::Unchecked);
    }
    // Enabled from the model after every rebuild, so the list follows its state on each redraw.
    kindList_->setEnabled(model_.kindListEnabled());
}
