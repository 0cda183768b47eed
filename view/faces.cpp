#include "view/faces.h"

#include <QFontDatabase>
#include <QStringList>

namespace window {
namespace {

// The designed faces, each with what stands in for it where it is missing:
// Liberation Sans has Arial's metrics, and the Song faces are the serif CJK
// faces that fonts packages for Debian carry.
struct Face {
    QString designed;
    QStringList substitutes;
};
const Face kArial = {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}};
const Face kSongTi = {QStringLiteral("宋体"),
                      {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")}};

// The installed family that draws a face, chosen from `installed`. Asking
// for that family by name, rather than for a missing one that Qt then
// substitutes, spares Qt a search of every installed font for fallbacks each
// time it first loads the face.
QString installedFamily(const Face& face, const QStringList& installed) {
    for (const QString& family : QStringList{face.designed} + face.substitutes) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return face.designed;
}

const Face kChineseSans = {QStringLiteral("Noto Sans CJK SC"),
                           {QStringLiteral("WenQuanYi Zen Hei")}};

}  // namespace

Families installedFamilies() {
    const QStringList installed = QFontDatabase::families();
    return Families{installedFamily(kArial, installed), installedFamily(kSongTi, installed),
                    installedFamily(kChineseSans, installed)};
}

QFont designedFont(const QString& family, qreal points, FontWeight weight) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(weight == FontWeight::Bold);
    return font;
}

}  // namespace window
