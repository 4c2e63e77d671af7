/*
 * Implements both ends of the D-Bus hand-over between copies. On the second copy, handOver turns
 * the command line into an Open or Activate call carrying the launcher's token and waits for the
 * reply. On the running copy, QtApplicationService registers the object and the well-known name,
 * and sends every incoming call to one OpenHandler with the files and the token.
 */
#include "shell/QtApplicationBus.h"

#include <QDBusMessage>

#include "shell/CommandLinePath.h"

namespace {
constexpr int kCallTimeoutMs = 5000;
const QString kActivationToken = QStringLiteral("activation-token");
const QString kStartupId = QStringLiteral("desktop-startup-id");
}  // namespace

QString ApplicationBus::activationToken(const QVariantMap& platformData) {
    const QString token = platformData.value(kActivationToken).toString();
    // The Wayland token wins and the X11 startup id is only the fallback; a map with neither key
    // gives an empty string.
    return token.isEmpty() ? platformData.value(kStartupId).toString() : token;
}

QVariantMap ApplicationBus::platformDataFromEnvironment() {
    QVariantMap data;
    const QString wayland = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    const QString x11 = qEnvironmentVariable("DESKTOP_STARTUP_ID");
    // Empty variables are left out, so the receiver's fallback finds no key rather than an empty
    // value.
    if (!wayland.isEmpty()) data.insert(kActivationToken, wayland);
    if (!x11.isEmpty()) data.insert(kStartupId, x11);
    return data;
}

bool ApplicationBus::handOver(QDBusConnection bus, const QString& commandLine,
                              const QString& currentFolder) {
    if (!bus.isConnected()) return false;
    const auto file = ResolveCommandLinePath(commandLine, currentFolder);
    QDBusMessage call = QDBusMessage::createMethodCall(
        kName, kPath, kInterface, file ? QStringLiteral("Open") : QStringLiteral("Activate"));
    // Open takes a list of URIs: the local path goes as a single fully encoded file URL, so names
    // outside ASCII survive the trip.
    if (file) call << QStringList{QUrl::fromLocalFile(file->FilePath).toString(QUrl::FullyEncoded)};
    call << platformDataFromEnvironment();
    // Blocks for up to kCallTimeoutMs; an error reply or a timeout counts as no running copy.
    return bus.call(call, QDBus::Block, kCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

QtApplicationService::QtApplicationService(QDBusConnection bus, OpenHandler onOpen, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), onOpen_(std::move(onOpen)) {
    if (!bus_.isConnected()) return;
    // The object comes first, then the name; if the name is already owned, the object is
    // unregistered again, so a false registered_ leaves nothing on the bus.
    registered_ = bus_.registerObject(ApplicationBus::kPath, this, QDBusConnection::ExportAllSlots);
    registered_ = registered_ && bus_.registerService(ApplicationBus::kName);
    if (!registered_) bus_.unregisterObject(ApplicationBus::kPath);
}

QtApplicationService::~QtApplicationService() {
    if (!registered_) return;
    bus_.unregisterService(ApplicationBus::kName);
    bus_.unregisterObject(ApplicationBus::kPath);
}

void QtApplicationService::Activate(const QVariantMap& platform_data) {
    // An empty file list tells the handler only to bring the window forward.
    if (onOpen_) onOpen_({}, ApplicationBus::activationToken(platform_data));
}

void QtApplicationService::Open(const QStringList& uris, const QVariantMap& platform_data) {
    QList<QUrl> files;
    // With StrictMode, a malformed URI becomes an invalid QUrl that is still passed to the
    // handler.
    for (const QString& uri : uris) files << QUrl(uri, QUrl::StrictMode);
    if (onOpen_) onOpen_(files, ApplicationBus::activationToken(platform_data));
}

// The program has no actions; a call only brings the window forward.
void QtApplicationService::ActivateAction(const QString&, const QVariantList&,
                                          const QVariantMap& platform_data) {
    Activate(platform_data);
}
