/*
 * Starts the program. Command-line options are answered on the terminal without a GUI. Otherwise,
 * if another copy already holds the single-instance lock, this copy passes its arguments to that
 * copy over the session D-Bus and exits. The first copy loads Japanese Qt texts, font
 * substitutions and the icon, then builds settings, state and models, and lets
 * MainWindowModel::startUp build the windows through a callback. It then shows the main window,
 * connects session end, D-Bus hand-over and quit signals to it, and runs the event loop.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QSessionManager>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "drill/SetTestOptionModel.h"
#include "drill/TestDriver.h"
#include "info/StudyTimeModel.h"
#include "info/StudyTimeWindow.h"
#include "program/ProgramState.h"
#include "program/QtPlacement.h"
#include "program/SettingsStore.h"
#include "shell/CommandLineCheck.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowModel.h"
#include "shell/QtAfterRepaint.h"
#include "shell/QtApplicationBus.h"
#include "shell/QtMainWindowDialogs.h"
#include "shell/QtTestWindows.h"
#include "shell/QtUiHost.h"
#include "shell/QuitSignals.h"
#include "shell/SingleInstance.h"
#include "views/AnswerWindowModel.h"
#include "views/QuestionCardModel.h"

namespace {

// Japanese Windows fonts the windows are laid out for, mapped to Debian's IPA fonts.
void substituteFonts() {
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("IPAPGothic"));
}

// Qt's own buttons and dialogs speak Japanese like the rest of the program.
void loadJapaneseQtTexts(QApplication& app, QTranslator& translator) {
    // When the catalog doesn't load, no translator is installed and Qt's built-in texts stay.
    if (translator.load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}

// --check, --import, --help and --version answer on the terminal: no display, no lock, no
// settings. File names are passed on as the bytes given, so any name opens.
int runCommandLineOption(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QList<QByteArray> arguments;
    // Raw argv bytes, not decoded text, so a file name in any encoding reaches the option handler
    // unchanged.
    for (int i = 1; i < argc; ++i) arguments << QByteArray(argv[i]);
    const std::optional<CommandLineReply> reply =
        RunCommandLineOption(arguments, QStringLiteral(MNEMORA_VERSION));
    return WriteCommandLineReply(*reply, stdout, stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    // Decoded only to recognise an option; the option path rereads argv as bytes.
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (IsCommandLineOption(arguments)) return runCommandLineOption(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mnemora Win"));
    QApplication::setOrganizationName(QStringLiteral("Mnemora Win"));

    SingleInstance instance;
    // The lock lives in the user's runtime directory, so each user's session has its own single
    // copy.
    if (!instance.acquire(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))) {
        // The running copy opens the file; this one touches nothing, with or without a bus.
        ApplicationBus::handOver(QDBusConnection::sessionBus(),
                                 QApplication::arguments().mid(1).join(u' '), QDir::currentPath());
        return 0;
    }

    // Kept in main's scope because installTranslator keeps only a pointer, which must stay valid
    // while the event loop runs.
    QTranslator translator;
    loadJapaneseQtTexts(app, translator);
    substituteFonts();
    // The Windows font name is mapped to IPAPGothic by the substitutions above.
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // Small on purpose: every size of a window icon is kept in memory for the window manager.
    QApplication::setWindowIcon(
        QIcon(QApplication::applicationDirPath() + QStringLiteral("/mnemora.png")));

    QSettings qsettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Mnemora Win"),
                        QStringLiteral("Mnemora Win"));
    SettingsStore settings(qsettings);
    ProgramState state;
    QtUiHost host;
    AnswerWindowModel answer(state, host);
    TestDriver driver(state, host, answer);
    QuestionCardModel card(settings);
    SetTestOptionModel options(state);
    MainWindowModel model(state, host, settings, driver);
    // These stay empty until startUp runs its callback, which builds them in this order: clock,
    // time window, main window, test windows.
    std::unique_ptr<StudyTimeModel> clock;
    std::unique_ptr<StudyTimeWindow> timeWindow;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QtTestWindows> testWindows;
    model.startUp(QApplication::applicationDirPath(), QApplication::arguments().mid(1), [&] {
        clock = std::make_unique<StudyTimeModel>(state, host, settings);
        clock->load();
        timeWindow = std::make_unique<StudyTimeWindow>(*clock);
        window = std::make_unique<MainWindow>(model, *clock, *timeWindow);
        // The host's dialogs and message boxes get the main window as their owner from here on.
        host.setOwner(window.get());
        model.dialogs = qtMainWindowDialogs(window.get());
        testWindows =
            std::make_unique<QtTestWindows>(driver, answer, card, options, settings, window.get(),
                                            [&window] { window->refresh(); });
        model.testWindows = testWindows->mainWindowHooks();
        // The test driver's work after a verdict waits until the main window has repainted.
        driver.windows.afterVerdictShown = [&window](const std::function<void()>& work) {
            RunAfterRepaint(window.get(), work);
        };
    });
    window->refresh();
    // The model's stored top left, in twips, is kept on a screen for the window's current outer
    // size.
    window->move(placeOnScreen(model.left(), model.top(), window->frameGeometry().size()));
    window->show();

    QObject::connect(&app, &QGuiApplication::commitDataRequest, window.get(),
                     [&window](QSessionManager&) { window->saveForSessionEnd(); });
    const QtApplicationService service(QDBusConnection::sessionBus(),
                                       [&window](const QList<QUrl>& files, const QString& token) {
                                           window->openHandedOver(files, token);
                                       });
    // A quit signal closes the program through the main window; the handler lives as long as this
    // scope.
    const QuitSignals quitSignals([&window](int) { window->quitOnSignal(); });
    return app.exec();
}
