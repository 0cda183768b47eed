#pragma once

#include <QFont>
#include <QString>

// The faces the window's text is drawn in.
namespace window {

// The installed families that draw the designed faces, and the Simplified
// Chinese face that draws the captions' Chinese. Without it, fontconfig's
// fallback for Han characters may be a Japanese face, whose glyph forms differ.
struct Families {
    QString latin;
    QString song;
    QString chinese;
};

// Looked up once per window, since each lookup lists every installed family.
Families installedFamilies();

// The weight of a designed face.
enum class FontWeight { Regular, Bold };

QFont designedFont(const QString& family, qreal points, FontWeight weight);

}  // namespace window
