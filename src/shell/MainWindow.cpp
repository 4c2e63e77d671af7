/*
 * Builds the main window's menus and status panel and keeps them in step with MainWindowModel and
 * the study-time clock. Menu actions, clicks on the student name, drops and files handed over call
 * into the model, and refresh then copies the model's caption, menu state, panel texts, history
 * colours and bar widths onto the widgets; each tick of the time window refreshes too. Closing,
 * session end and signals pass the window positions to the model, which decides whether to save
 * and quit. Widgets are placed in twips and converted to pixels.
 */
#include "shell/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <cstdio>

#include "info/StudyTimeModel.h"
#include "info/StudyTimeWindow.h"
#include "program/QtPlacement.h"
#include "program/StatusPanel.h"
#include "program/Twips.h"
#include "shell/MainWindowModel.h"

namespace {

const QColor kBarBackground(192, 255, 192);
const QColor kBarFill(255, 0, 0);
const QColor kClockBackground(255, 255, 128);

QFont panelFont(const QString& family, double points, bool bold = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The widest percentage, "100.00%", keeps a margin inside its box: the boxes were sized for a
// narrower font, so the font shrinks until the text fits.
void fitPercentLabel(QLabel* label) {
    // The label's text area loses the indent on one side and a margin on the other; the font
    // shrinks in 0.5-point steps and stops at 6 points even if "100.00%" still does not fit.
    constexpr int kMargin = 2;
    label->setIndent(kMargin);  // from the right edge, where the text is aligned
    QFont font = label->font();
    const int room = label->contentsRect().width() - 2 * kMargin;
    while (font.pointSizeF() > 6 &&
           QFontMetricsF(font).horizontalAdvance(QStringLiteral("100.00%")) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

// A plain-framed QFrame drawn as a line; shape picks vertical or horizontal.
QFrame* placeLine(QWidget* parent, const QString& name, QRect place, QFrame::Shape shape) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(place);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

}  // namespace

MainWindow::MainWindow(MainWindowModel& model, StudyTimeModel& clock, StudyTimeWindow& timeWindow,
                       QWidget* parent)
    : QMainWindow(parent), model_(model), clock_(clock), timeWindow_(timeWindow) {
    setObjectName(QStringLiteral("frmMnrw"));
    // Drops are allowed here and filtered in dragMoveEvent.
    setAcceptDrops(true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The menus and the panel must exist before refresh, which sets every action and label they
    // create.
    buildMenus();
    buildPanel();
    connect(&timeWindow_, &StudyTimeWindow::ticked, this, &MainWindow::refresh);
    refresh();
}

QAction* MainWindow::addEntry(QMenu* menu, const QString& name, const QString& caption, int key) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    // A key of 0 leaves the entry without a shortcut.
    if (key != 0) {
        action->setShortcut(QKeySequence(key));
        // The learner's focus is usually in another of the program's windows.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    return action;
}

// Each handler wired here is followed by refresh, so the menus and the panel show whatever the
// handler changed.
void MainWindow::onMenu(QAction* action, const std::function<void()>& handler) {
    connect(action, &QAction::triggered, this, [this, handler] {
        handler();
        refresh();
    });
}

void MainWindow::buildMenus() {
    QMenu* test = menuBar()->addMenu(QStringLiteral("テスト(&T)"));
    test->setObjectName(QStringLiteral("M_Test"));
    readStart_ = addEntry(test, QStringLiteral("M_ReadStart"),
                          QStringLiteral("読み込み・テスト開始(&A)"), Qt::Key_F2);
    start_ =
        addEntry(test, QStringLiteral("M_Start"), QStringLiteral("テスト開始(&S)"), Qt::Key_F3);
    read_ = addEntry(test, QStringLiteral("M_Read"), QStringLiteral("問題ファイルを読み込む(&O)"),
                     Qt::Key_F4);
    test->addSeparator()->setObjectName(QStringLiteral("MP1"));
    quit_ =
        addEntry(test, QStringLiteral("M_Quit"), QStringLiteral("途中でやめる(&Q)"), Qt::Key_F5);
    test->addSeparator()->setObjectName(QStringLiteral("MP3"));
    QAction* end = addEntry(test, QStringLiteral("M_End"), QStringLiteral("終了(&X)"), Qt::Key_F9);

    QMenu* data = menuBar()->addMenu(QStringLiteral("データ(&D)"));
    data->setObjectName(QStringLiteral("M_Mark"));
    markin_ = addEntry(data, QStringLiteral("M_Markin"), QStringLiteral("ｽﾁｭｰﾃﾞﾝﾄの選択(&S)"));
    data->addSeparator()->setObjectName(QStringLiteral("MP5"));
    showAllQList_ =
        addEntry(data, QStringLiteral("M_ShowAllQList"), QStringLiteral("問題の一覧(&L)"));
    showProgress_ =
        addEntry(data, QStringLiteral("M_ShowProgress"), QStringLiteral("学習状況のグラフ(&G)"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("M_Option"));
    QAction* doc =
        addEntry(help, QStringLiteral("M_ShowDoc"), QStringLiteral("説明書表示(&M)"), Qt::Key_F1);
    help->addSeparator()->setObjectName(QStringLiteral("MP2"));
    QAction* timeWin =
        addEntry(help, QStringLiteral("M_ShowTimeWin"), QStringLiteral("学習時間(&T)"));
    help->addSeparator()->setObjectName(QStringLiteral("MP4"));
    // The three link entries bypass onMenu, so choosing one does not refresh the window; each
    // action carries its link target as its data.
    for (int i = 0; i < 3; ++i) {
        QAction* link = addEntry(help, QStringLiteral("M_Refinet(%1)").arg(i),
                                 MainWindowModel::refinetCaption(i));
        link->setData(model_.refinetTarget(i));
        connect(link, &QAction::triggered, this, [this, i] { model_.refinetMenu(i); });
    }
    help->addSeparator()->setObjectName(QStringLiteral("MP6"));
    QAction* about =
        addEntry(help, QStringLiteral("M_About"), QStringLiteral("バージョン情報(&A)"));

    onMenu(read_, [this] { model_.readMenu(); });
    onMenu(readStart_, [this] { model_.readStartMenu(); });
    onMenu(start_, [this] { model_.startMenu(); });
    onMenu(quit_, [this] { model_.StopTest(); });
    onMenu(markin_, [this] { model_.markinMenu(); });
    onMenu(showAllQList_, [this] { model_.showAllQListMenu(); });
    onMenu(showProgress_, [this] { model_.showProgressMenu(); });
    onMenu(doc, [this] { model_.showDocMenu(); });
    onMenu(about, [this] { model_.aboutMenu(); });
    // The time window is shown directly, without a model call or a refresh.
    connect(timeWin, &QAction::triggered, &timeWindow_, &StudyTimeWindow::showWindow);
    // 終了 closes the window, so it passes through closeEvent and the model's close check as the
    // close box does.
    connect(end, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::buildPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel"));
    setCentralWidget(panel);
    // The panel's default font is ＭＳ ゴシック 12; labels that need the proportional ＭＳ Ｐゴシック get it
    // one by one.
    const QFont pgothic = panelFont(QStringLiteral("ＭＳ Ｐゴシック"), 12);
    panel->setFont(panelFont(QStringLiteral("ＭＳ ゴシック"), 12));

    placeLabel(panel, QStringLiteral("Label9"), twipsRect(60, 60, 1815, 255),
               QStringLiteral("スチューデント:"))
        ->setFont(pgothic);
    studentName_ =
        placeBoxedLabel(panel, QStringLiteral("StudentNameL"), twipsRect(180, 360, 1875, 315));
    studentName_->setToolTip(QStringLiteral("生徒の名前"));
    // Clicks on the student name and on the clock are caught in eventFilter.
    studentName_->installEventFilter(this);
    helpLine_ = placeBoxedLabel(panel, QStringLiteral("HelpLineL"), twipsRect(60, 1560, 7635, 315));
    helpLine_->setFont(pgothic);
    helpLine_->setToolTip(QStringLiteral("ここに説明が出ます"));
    clockLabel_ = placeBoxedLabel(panel, QStringLiteral("LNTime"), twipsRect(7740, 1560, 735, 315),
                                  kClockBackground);
    clockLabel_->setAlignment(Qt::AlignCenter);
    clockLabel_->setFont(pgothic);
    clockLabel_->installEventFilter(this);

    buildTestPanel(panel);
    // The panel gets its fixed size first, so sizeHint covers it and the menu bar, and the window
    // is then fixed to that.
    panel->setFixedSize(twipsToPixels(8535), twipsToPixels(1935));
    setFixedSize(sizeHint());
}

void MainWindow::buildTestPanel(QWidget* panel) {
    struct Caption {
        const char* name;
        int left, top, width;
        const char* text;
    };
    // Every caption is 255 twips high; the texts are UTF-8 literals, read with fromUtf8.
    static const Caption captions[] = {
        {"Label3", 2580, 60, 495, "回目"},
        {"Label7", 3120, 60, 735, "正解率"},
        {"Label10", 4440, 60, 135, "/"},
        {"Label12", 3120, 360, 735, "到達度"},
        {"Label14", 4440, 360, 135, "/"},
        {"Label1", 60, 780, 255, "第"},
        {"Label2", 960, 780, 375, "問/"},
        {"Label6", 2280, 780, 735, "重要度"},
        {"Label8", 4500, 780, 495, "分野"},
        {"Label5", 360, 1140, 735, "定着度"},
        {"Label4", 1500, 1140, 1215, "問題正解率"},
        {"Label11", 3780, 1140, 975, "解答状況"},
    };
    // Captions join testPanel_, so refresh shows or hides them along with the values.
    for (const Caption& c : captions)
        testPanel_ << placeLabel(panel, QString::fromLatin1(c.name),
                                 twipsRect(c.left, c.top, c.width, 255), QString::fromUtf8(c.text));

    struct Value {
        const char* name;
        int left, top, width;
        Qt::Alignment align;
        const char* tip;
    };
    // Each value label is boxed, 315 twips high, and stored in valueLabels_ under its object name,
    // which refresh uses to find it.
    static const Value values[] = {
        {"KaisuL", 2280, 60, 315, Qt::AlignCenter, ""},
        {"CorL", 3900, 60, 495, Qt::AlignCenter, ""},
        {"ACorL", 4620, 60, 495, Qt::AlignCenter, ""},
        {"CorPerL", 7560, 60, 915, Qt::AlignRight | Qt::AlignVCenter, "正解率"},
        {"QModeL", 2280, 360, 795, Qt::AlignLeft | Qt::AlignVCenter, ""},
        {"TouL", 3900, 360, 495, Qt::AlignCenter, ""},
        {"ATouL", 4620, 360, 495, Qt::AlignCenter, ""},
        {"TouPerL", 7560, 360, 915, Qt::AlignRight | Qt::AlignVCenter, "到達度"},
        {"Now_QL", 360, 780, 555, Qt::AlignCenter, ""},
        {"AllQL", 1380, 780, 615, Qt::AlignCenter, ""},
        {"ImpL", 3060, 780, 1395, Qt::AlignLeft | Qt::AlignVCenter, "重要度"},
        {"KindL", 5040, 780, 3435, Qt::AlignLeft | Qt::AlignVCenter, "分野"},
        {"TeiL", 1140, 1140, 315, Qt::AlignCenter, "定着度"},
        {"QPerL", 2760, 1140, 915, Qt::AlignRight | Qt::AlignVCenter, "この問題の正解率"},
    };
    for (const Value& v : values) {
        QLabel* label = placeBoxedLabel(panel, QString::fromLatin1(v.name),
                                        twipsRect(v.left, v.top, v.width, 315));
        label->setAlignment(v.align);
        label->setToolTip(QString::fromUtf8(v.tip));
        valueLabels_.insert(label->objectName(), label);
        testPanel_ << label;
    }
    // The percentage boxes are fitted after placement, once their contentsRect has a width.
    for (const char* name : {"CorPerL", "TouPerL", "QPerL"})
        fitPercentLabel(valueLabels_.value(QString::fromLatin1(name)));
    auto* imp = panel->findChild<QLabel*>(QStringLiteral("ImpL"));
    setColours(imp, Qt::white, QColor(255, 0, 0));
    panel->findChild<QLabel*>(QStringLiteral("KindL"))
        ->setFont(panelFont(QStringLiteral("ＭＳ Ｐゴシック"), 9.75));

    static const char* const historyTips[] = {"前回の結果", "前々回の結果", "３度前の結果",
                                              "４度前の結果", "５度前の結果"};
    // Five history boxes run left to right from 4800 twips, 300 apart, so lHist(3) starts at 5400;
    // lHist(1), the previous result, has a yellow background.
    for (int i = 1; i <= 5; ++i) {
        QLabel* h = placeBoxedLabel(panel, QStringLiteral("lHist(%1)").arg(i),
                                    twipsRect(4800 + (i - 1) * 300, 1140, 315, 315),
                                    i == 1 ? QColor(255, 255, 0) : QColor(Qt::white));
        h->setAlignment(Qt::AlignCenter);
        h->setFont(panelFont(QStringLiteral("ＭＳ Ｐゴシック"), 12, true));
        h->setToolTip(QString::fromUtf8(historyTips[i - 1]));
        valueLabels_.insert(h->objectName(), h);
        testPanel_ << h;
    }

    struct Bar {
        const char* background;
        const char* filled;
        int top;
    };
    // Each bar is a light green frame with a red fill frame over it, both at left 5160; the fill
    // starts 15 twips wide. The top tells them apart: 60 keeps CorS, 360 keeps TouS, and refresh
    // resizes these from CorSWidth and TouSWidth.
    for (const Bar& b : {Bar{"ACorS", "CorS", 60}, Bar{"ATouS", "TouS", 360}}) {
        auto* back = new QFrame(panel);
        back->setObjectName(QString::fromLatin1(b.background));
        back->setGeometry(twipsRect(5160, b.top, 2355, 255));
        setColours(back, kBarBackground);
        auto* bar = new QFrame(panel);
        bar->setObjectName(QString::fromLatin1(b.filled));
        bar->setGeometry(twipsRect(5160, b.top, 15, 255));
        setColours(bar, kBarFill);
        (b.top == 60 ? corS_ : touS_) = bar;
        testPanel_ << back << bar;
    }
    testPanel_ << placeLine(panel, QStringLiteral("Line1(0)"), twipsRect(2160, 0, 15, 660),
                            QFrame::VLine)
               << placeLine(panel, QStringLiteral("Line2"), twipsRect(60, 720, 8400, 15),
                            QFrame::HLine);
}

void MainWindow::refresh() {
    setWindowTitle(model_.caption());
    helpLine_->setText(model_.helpLine());
    studentName_->setText(model_.studentName());
    clockLabel_->setText(clock_.clockText());
    clockLabel_->setToolTip(clock_.clockToolTip());
    // Each enabled flag comes from MainMenuState, so the menus follow the test and file state.
    const MainMenuState& m = model_.menus();
    readStart_->setEnabled(m.ReadStart);
    start_->setEnabled(m.Start);
    read_->setEnabled(m.Read);
    quit_->setEnabled(m.Quit);
    markin_->setEnabled(m.Markin);
    showAllQList_->setEnabled(m.ShowAllQList);
    showProgress_->setEnabled(m.ShowProgress);
    // A verdict, a load or another student shows in the open study-progress window.
    model_.refreshProgress();
    const StatusPanel& p = model_.statusPanel();
    // The pointers refer into the panel the model returned and are read right away in the loop
    // below.
    const std::pair<const char*, const QString*> values[] = {
        {"KaisuL", &p.KaisuL}, {"CorL", &p.CorL},   {"ACorL", &p.ACorL}, {"CorPerL", &p.CorPerL},
        {"QModeL", &p.QModeL}, {"TouL", &p.TouL},   {"ATouL", &p.ATouL}, {"TouPerL", &p.TouPerL},
        {"Now_QL", &p.Now_QL}, {"AllQL", &p.AllQL}, {"ImpL", &p.ImpL},   {"KindL", &p.KindL},
        {"TeiL", &p.TeiL},     {"QPerL", &p.QPerL}};
    // valueLabels_.value gives null for a name that buildTestPanel did not store, so the names
    // here must match those there.
    for (const auto& [name, text] : values) valueLabels_.value(QLatin1String(name))->setText(*text);
    for (int i = 1; i <= 5; ++i) {
        QLabel* history = valueLabels_.value(QStringLiteral("lHist(%1)").arg(i));
        // The history arrays are read at 1 to 5, matching lHist(1) to lHist(5); element 0 is not
        // read here.
        history->setText(p.lHist[static_cast<size_t>(i)]);
        QPalette colours = history->palette();
        colours.setColor(QPalette::WindowText, rgbColour(p.lHistColor[static_cast<size_t>(i)]));
        history->setPalette(colours);
    }
    // Bar widths come in twips and are converted as the layout is; the height stays as built.
    corS_->resize(twipsToPixels(p.CorSWidth), corS_->height());
    touS_->resize(twipsToPixels(p.TouSWidth), touS_->height());
    // One flag shows or hides every test widget at once: captions, values, bars and lines.
    for (QWidget* w : testPanel_) w->setVisible(model_.testPanelVisible());
}

// A release on the student name goes to the model and is followed by a refresh; a release on the
// clock opens the time window. Both are consumed; every other event goes to the base filter.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == studentName_) {
            model_.studentNameClicked();
            refresh();
            return true;
        }
        if (watched == clockLabel_) {
            timeWindow_.showWindow();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QuitPlaces MainWindow::currentPlaces() const {
    // Wayland does not tell a window where it stands. Outer frame positions otherwise, the
    // same convention that move() restores.
    const bool reports = !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
    // The model gets whether positions can be read, the main and time windows' positions, and the
    // clock's left and top.
    return model_.placesToSave(reports, {x(), y(), timeWindow_.x(), timeWindow_.y()}, clock_.left(),
                               clock_.top());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // When the model refuses to close, the event is ignored and the window stays; refresh shows
    // what the model changed meanwhile.
    if (!model_.closeRequested(currentPlaces())) {
        event->ignore();
        refresh();
        return;
    }
    event->accept();
    QApplication::quit();
}

// At session end the model saves, and this window does not quit here.
void MainWindow::saveForSessionEnd() { model_.sessionEnding(currentPlaces()); }

void MainWindow::quitOnSignal() {
    // The model saves and stops the test; a non-empty result is the reason a save failed, written
    // to standard error in the local encoding before the exit.
    const QString failure = model_.quitOnSignal(currentPlaces());
    if (!failure.isEmpty())
        std::fprintf(stderr, "mnemora: 成績ファイルを保存できませんでした: %s\n",
                     failure.toLocal8Bit().constData());
    // Also leaves every modal dialog's loop; the model has already stopped the test.
    QApplication::exit(0);
}

void MainWindow::changeEvent(QEvent* event) {
    // The base handler runs first; after a state change the model learns whether the window is
    // minimized, and activating a window that is not minimized also reports it as not minimized.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        model_.windowStateChanged(isMinimized());
    else if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized())
        model_.windowStateChanged(false);
}

// An empty token leaves the environment as it was.
void MainWindow::openHandedOver(const QList<QUrl>& files, const QString& activationToken) {
    // Qt's Wayland window takes the launcher's token from here when it asks to be activated.
    if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    // A minimized window is restored, then raised and activated, before the files are looked at.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    // An open modal window keeps drops off this one, and so a file handed over.
    if (files.isEmpty() || QApplication::activeModalWidget()) return;
    model_.dropFiles(files);
    refresh();
}

// Entering is the first move: the same answer.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    // A drag is accepted, as a copy, only when droppedFile finds a file among its URLs.
    if (!MainWindowModel::droppedFile(event->mimeData()->urls()).isEmpty()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    // The whole URL list goes to the model.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    model_.dropFiles(event->mimeData()->urls());
    refresh();
}
