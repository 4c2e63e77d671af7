#include "info/AboutBoxModel.h"

#include "info/StartFirstFound.h"
#include "program/UiHost.h"

namespace {

const QString kTitle = QStringLiteral("Mnemora Win");
constexpr int kMajor = 0;
constexpr int kMinor = 45;
constexpr int kRevision = 1;
const QString kBuildDate = QStringLiteral("98/05/24");

// System information viewers of the common desktops, in the order they are tried.
const QList<ProgramCandidate> kSysInfoTools = {
    {QStringLiteral("hardinfo"), {}},
    {QStringLiteral("kinfocenter"), {}},
    {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}},
};

}  // namespace

AboutBoxModel::AboutBoxModel(UiHost& host) : host_(host) {}

QString AboutBoxModel::caption() const { return kTitle + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"); }

QString AboutBoxModel::title() const { return kTitle; }

QString AboutBoxModel::versionText() const {
    return QStringLiteral("ﾊﾞｰｼﾞｮﾝ %1.%2 R.%3 (%4)")
        .arg(kMajor)
        .arg(kMinor)
        .arg(kRevision)
        .arg(kBuildDate);
}

// This edition has no mail address or web site of its own: the contact lines point to the
// manual that comes with the program.
QString AboutBoxModel::description() const {
    return QStringLiteral(
        "(C) 2026 Mnemora Win 開発チーム\n"
        "連絡先: 説明書 mnrw.htm (F1キー)\n"
        "　　　  をご覧ください\n"
        "ホームページ: なし");
}

QString AboutBoxModel::disclaimer() const {
    return QStringLiteral(
        "個人の学習用に限り、無料で使用・配布できます。無保証です。"
        "\n著作権: Mnemora Win 開発チーム");
}

void AboutBoxModel::sysInfoClicked() {
    if (startFirstFound(host_, kSysInfoTools)) return;
    MessageRequest request;
    request.text = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");
    request.title = kTitle;
    request.buttons = MessageButtons::Ok;
    host_.messageBox(request);
}

void AboutBoxModel::okClicked() { closeRequested_ = true; }
