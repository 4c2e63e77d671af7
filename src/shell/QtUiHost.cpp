/*
 * Carries out the UiHost services with Qt: modal message, input and file dialogs parented to the
 * owner window, a wait cursor, cached sound effects, desktop and process launching, clocks and a
 * random source. The busy flag is the shared state. setBusy pushes or pops one override cursor,
 * and messageBox lifts that cursor for as long as its dialog is open, then puts it back.
 */
#include "shell/QtUiHost.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QUrl>

// Seeded from wall-clock milliseconds, so each run draws a different sequence; the timer starts
// here, so monotonicMs counts from construction.
QtUiHost::QtUiHost()
    : random_(static_cast<std::mt19937_64::result_type>(
          QDateTime::currentDateTime().toMSecsSinceEpoch())) {
    monotonic_.start();
}

// The effects have no parent; the hash is their only owner.
QtUiHost::~QtUiHost() { qDeleteAll(sounds_); }

MessageAnswer QtUiHost::messageBox(const MessageRequest& request) {
    QMessageBox box(owner_);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // secondButtonDefault makes No the default button; Escape answers No either way.
        box.setDefaultButton(request.secondButtonDefault ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const bool wasBusy = busy_;
    // Override cursors stack: while busy, the wait cursor is popped for the dialog and pushed
    // again afterwards, so the stack depth that setBusy relies on is unchanged.
    if (wasBusy) QApplication::restoreOverrideCursor();
    const int answer = box.exec();
    if (wasBusy) QApplication::setOverrideCursor(Qt::WaitCursor);
    // An Ok box reports Ok however it was closed; in a Yes/No box, anything but Yes counts as No.
    if (request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::optional<QString> QtUiHost::inputBox(const QString& prompt, const QString& title,
                                          const QString& initial) {
    bool ok = false;
    QString shown = prompt;
    // Windows line breaks become plain newlines before the dialog shows the prompt.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString text =
        QInputDialog::getText(owner_, title, shown, QLineEdit::Normal, initial, &ok);
    // Cancel gives nullopt, which stays distinct from an accepted empty string.
    if (!ok) return std::nullopt;
    return text;
}

QString QtUiHost::askOpenFileName(const QList<FileFilter>& filters, const QString& initialFolder) {
    QStringList nameFilters;
    for (const FileFilter& f : filters) {
        // Linux names are case-sensitive: offer the capital forms too (B.MNR).
        QStringList patterns;
        for (const QString& p : f.patterns.split(u';', Qt::SkipEmptyParts)) {
            patterns << p;
            // For example, the patterns "*.mnr;*.5tq" become "*.mnr *.MNR *.5tq *.5TQ"; a pattern
            // already in capitals is not doubled.
            if (p.toUpper() != p) patterns << p.toUpper();
        }
        nameFilters << f.description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    QFileDialog dialog(owner_);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(nameFilters);
    // The first filter is preselected; with no filters, value(0) gives an empty string.
    dialog.selectNameFilter(nameFilters.value(0));
    dialog.setDirectory(initialFolder);
    // Cancel, or a dialog that returns no file, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

void QtUiHost::setBusy(bool busy) {
    // A repeated value does nothing, so each push of the wait cursor is matched by exactly one
    // restore.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtUiHost::playSound(const QString& path) {
    if (!QFileInfo::exists(path)) return;
    // On a path's first use, operator[] inserts a null entry that the next lines fill; later plays
    // of the same file reuse that effect. Missing files return above, so they never leave a null
    // entry behind.
    QSoundEffect*& effect = sounds_[path];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(QUrl::fromLocalFile(path));
    }
    effect->play();
}

void QtUiHost::shellOpen(const QUrl& target) { QDesktopServices::openUrl(target); }

bool QtUiHost::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

QString QtUiHost::findProgram(const QString& name) { return QStandardPaths::findExecutable(name); }

QDateTime QtUiHost::now() { return QDateTime::currentDateTime(); }

qint64 QtUiHost::monotonicMs() { return monotonic_.elapsed(); }

// A fresh distribution on each call draws from [0, 1) with the shared engine.
double QtUiHost::random() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

QString QtUiHost::currentFolder() { return QDir::currentPath(); }

void QtUiHost::setCurrentFolder(const QString& folder) { QDir::setCurrent(folder); }
