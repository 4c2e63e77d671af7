#include "shell/MainWindow.h"

#include "shell/MainWindowModel.h"
#include "shell/Twips.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

namespace {

QLabel* placeLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                   const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                       twipsToPixels(height));
    return label;
}

void setBoxed(QLabel* label, const QColor& background = Qt::white) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
}

QFont panelFont(const QString& family, double points) {
    QFont f(family);
    f.setPointSizeF(points);
    return f;
}

}  // namespace

MainWindow::MainWindow(MainWindowModel& model, QWidget* parent)
    : QMainWindow(parent), model_(model) {
    setObjectName(QStringLiteral("frmMnrw"));
    setAcceptDrops(true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildMenus();
    buildPanel();
    refresh();
}

QAction* MainWindow::addEntry(QMenu* menu, const char* name, const QString& caption, int key) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (key != 0) {
        action->setShortcut(QKeySequence(key));
        // The learner's focus is usually in another of the program's windows.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    return action;
}

void MainWindow::buildMenus() {
    QMenu* test = menuBar()->addMenu(QStringLiteral("テスト(&T)"));
    test->setObjectName(QStringLiteral("M_Test"));
    readStart_ = addEntry(test, "M_ReadStart", QStringLiteral("読み込み・テスト開始(&A)"), Qt::Key_F2);
    start_ = addEntry(test, "M_Start", QStringLiteral("テスト開始(&S)"), Qt::Key_F3);
    read_ = addEntry(test, "M_Read", QStringLiteral("問題ファイルを読み込む(&O)"), Qt::Key_F4);
    test->addSeparator()->setObjectName(QStringLiteral("MP1"));
    quit_ = addEntry(test, "M_Quit", QStringLiteral("途中でやめる(&Q)"), Qt::Key_F5);
    test->addSeparator()->setObjectName(QStringLiteral("MP3"));
    QAction* end = addEntry(test, "M_End", QStringLiteral("終了(&X)"), Qt::Key_F9);

    QMenu* data = menuBar()->addMenu(QStringLiteral("データ(&D)"));
    data->setObjectName(QStringLiteral("M_Mark"));
    markin_ = addEntry(data, "M_Markin", QStringLiteral("ｽﾁｭｰﾃﾞﾝﾄの選択(&S)"));
    data->addSeparator()->setObjectName(QStringLiteral("MP5"));
    showAllQList_ = addEntry(data, "M_ShowAllQList", QStringLiteral("問題の一覧(&L)"));

    connect(read_, &QAction::triggered, this, [this] {
        model_.readMenu();
        refresh();
    });
    connect(readStart_, &QAction::triggered, this, [this] {
        model_.readStartMenu();
        refresh();
    });
    connect(end, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::buildPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel"));
    setCentralWidget(panel);
    const QFont gothic = panelFont(QStringLiteral("ＭＳ ゴシック"), 12);
    const QFont pgothic = panelFont(QStringLiteral("ＭＳ Ｐゴシック"), 12);
    panel->setFont(gothic);

    placeLabel(panel, "Label9", 60, 60, 1815, 255, QStringLiteral("スチューデント:"))->setFont(pgothic);
    studentName_ = placeLabel(panel, "StudentNameL", 180, 360, 1875, 315, QString());
    setBoxed(studentName_);
    studentName_->setToolTip(QStringLiteral("生徒の名前"));
    helpLine_ = placeLabel(panel, "HelpLineL", 60, 1560, 7635, 315, QString());
    setBoxed(helpLine_);
    helpLine_->setFont(pgothic);
    helpLine_->setToolTip(QStringLiteral("ここに説明が出ます"));
    QLabel* clock = placeLabel(panel, "LNTime", 7740, 1560, 735, 315, QStringLiteral("00:00"));
    setBoxed(clock, QColor(255, 255, 128));
    clock->setAlignment(Qt::AlignCenter);
    clock->setFont(pgothic);
    clock->setToolTip(QStringLiteral("学習時間 0時間0分"));

    panel->setFixedSize(twipsToPixels(8535), twipsToPixels(1935));
    setFixedSize(sizeHint());
}

void MainWindow::refresh() {
    setWindowTitle(model_.caption());
    helpLine_->setText(model_.helpLine());
    studentName_->setText(model_.studentName());
    const MainMenuState& m = model_.menus();
    readStart_->setEnabled(m.ReadStart);
    start_->setEnabled(m.Start);
    read_->setEnabled(m.Read);
    quit_->setEnabled(m.Quit);
    markin_->setEnabled(m.Markin);
    showAllQList_->setEnabled(m.ShowAllQList);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (MainWindowModel::acceptsDrag(event->mimeData()->hasUrls())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (MainWindowModel::acceptsDrag(event->mimeData()->hasUrls())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    model_.dropFiles(paths);
    refresh();
}
