#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

// The freedesktop org.freedesktop.Application interface under the AppStream id: the running
// copy offers it on the session bus, a second copy hands its file over through it.
namespace ApplicationBus {
inline const QString kName = QStringLiteral("io.github.mnemora.MnemoraWin");
inline const QString kPath = QStringLiteral("/io/github/mnemora/MnemoraWin");
inline const QString kInterface = QStringLiteral("org.freedesktop.Application");

// The launcher's activation token from the platform data ("activation-token" on Wayland,
// "desktop-startup-id" on X11), or "".
QString activationToken(const QVariantMap& platformData);
// This process's own token, as the launcher passed it in the environment, as platform data.
QVariantMap platformDataFromEnvironment();

// The second copy's hand-over: Open with the command line's file (resolved as the command line
// is, against `currentFolder`), or Activate when it names none. False when no running copy
// answered on `bus` within a few seconds.
bool handOver(QDBusConnection bus, const QString& commandLine, const QString& currentFolder);
}  // namespace ApplicationBus

// The running copy's side: owns the name and forwards each call.
class QtApplicationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
  public:
    using OpenHandler = std::function<void(const QList<QUrl>& files, const QString& token)>;
    QtApplicationService(QDBusConnection bus, OpenHandler onOpen, QObject* parent = nullptr);
    ~QtApplicationService() override;

    // False when the bus is not there or another process owns the name.
    bool registered() const { return registered_; }

  public slots:
    void Activate(const QVariantMap& platform_data);
    void Open(const QStringList& uris, const QVariantMap& platform_data);
    void ActivateAction(const QString& action_name, const QVariantList& parameter,
                        const QVariantMap& platform_data);

  private:
    QDBusConnection bus_;
    OpenHandler onOpen_;
    bool registered_ = false;
};
