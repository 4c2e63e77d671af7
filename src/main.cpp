#include "shell/MainWindow.h"
#include "shell/MainWindowModel.h"
#include "shell/ProgramState.h"
#include "shell/QtUiHost.h"
#include "shell/SettingsStore.h"
#include "shell/SingleInstance.h"
#include "shell/Twips.h"

#include <QApplication>
#include <QFont>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Japanese Windows fonts the windows are laid out for, mapped to Debian's IPA fonts.
void substituteFonts() {
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("IPAPGothic"));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mnemora Win"));
    QApplication::setOrganizationName(QStringLiteral("Mnemora Win"));

    SingleInstance instance;
    if (!instance.acquire(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)))
        return 0;

    substituteFonts();
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    QSettings qsettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Mnemora Win"),
                        QStringLiteral("Mnemora Win"));
    SettingsStore settings(qsettings);
    ProgramState state;
    QtUiHost host;
    MainWindowModel model(state, host, settings);

    // The whole command line names one file, blanks included.
    const QString argument = QApplication::arguments().mid(1).join(u' ');
    model.load(argument, QApplication::applicationDirPath());

    MainWindow window(model);
    host.setOwner(&window);
    window.move(twipsToPixels(model.left()), twipsToPixels(model.top()));
    window.show();
    return app.exec();
}
