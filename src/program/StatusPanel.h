#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The figures of the main window's test panel, as the test writes them and the end menu reads
// them back. Holds the texts the panel starts with.
struct StatusPanel {
    QString KaisuL = QStringLiteral("1");
    QString CorL = QStringLiteral("0");
    QString ACorL = QStringLiteral("0");
    QString CorPerL = QStringLiteral("-%");
    QString QModeL;
    QString TouL = QStringLiteral("0");
    QString ATouL;
    QString TouPerL = QStringLiteral("0.00%");
    QString Now_QL;
    QString AllQL;
    QString ImpL;
    QString KindL;
    QString TeiL;
    QString QPerL;
    std::array<QString, 6> lHist;          // 1..5
    std::array<uint32_t, 6> lHistColor{};  // 0xRRGGBB, 1..5
    // Filled widths of the bars CorS and TouS, in twips.
    double CorSWidth = 15;
    double TouSWidth = 15;
};
