/*
 * Reads and writes QSettings keys addressed as "section/key". Numbers are kept as single-precision
 * text with a blank in the sign place, and read back by parsing that text. A window place is four
 * such numbers, read and written key by key.
 */
#include "program/SettingsStore.h"

#include <QSettings>

namespace {
QString address(const QString& section, const QString& key) { return section + u'/' + key; }
}  // namespace

QString SettingsStore::readText(const QString& section, const QString& key,
                                const QString& fallback) const {
    return settings_.value(address(section, key), fallback).toString();
}

double SettingsStore::readNumber(const QString& section, const QString& key,
                                 double fallback) const {
    const QVariant v = settings_.value(address(section, key));
    // A missing key gives the fallback. A present value is parsed from its trimmed text, so both "
    // 915" as written here and a value stored as a number read back.
    if (!v.isValid()) return fallback;
    bool ok = false;
    // Parsed as float, matching numberText's single precision: " 1.5" trims to "1.5" and gives
    // 1.5, while "abc" fails and gives the fallback.
    const float n = v.toString().trimmed().toFloat(&ok);
    return ok ? static_cast<double>(n) : fallback;
}

void SettingsStore::writeText(const QString& section, const QString& key, const QString& value) {
    settings_.setValue(address(section, key), value);
}

void SettingsStore::writeNumber(const QString& section, const QString& key, double value) {
    writeText(section, key, numberText(value));
}

WindowPlace SettingsStore::readPlace(const QString& section, const WindowPlace& fallback) const {
    WindowPlace place;
    place.Left = readNumber(section, QStringLiteral("Left"), fallback.Left);
    place.Top = readNumber(section, QStringLiteral("Top"), fallback.Top);
    place.Height = readNumber(section, QStringLiteral("Height"), fallback.Height);
    place.Width = readNumber(section, QStringLiteral("Width"), fallback.Width);
    return place;
}

void SettingsStore::writePlace(const QString& section, const WindowPlace& place) {
    writeNumber(section, QStringLiteral("Left"), place.Left);
    writeNumber(section, QStringLiteral("Top"), place.Top);
    writeNumber(section, QStringLiteral("Height"), place.Height);
    writeNumber(section, QStringLiteral("Width"), place.Width);
}

QString SettingsStore::numberText(double value) {
    // Narrowing to float first means the text shows the single-precision value in at most 7
    // significant digits: 915.0 gives "915" and 1.5 gives "1.5".
    const float single = static_cast<float>(value);
    const QString digits = QString::number(static_cast<double>(single), 'g', 7);
    // A value that is not negative gets a blank where a minus would stand: 915 gives " 915", while
    // -30 stays "-30".
    return single < 0 ? digits : u' ' + digits;
}
