#pragma once

// For a test program whose windows are drawn on a screen of twice the usual
// density: Qt's offscreen platform takes the scale from the environment.

#include <QByteArray>
#include <QtGlobal>

namespace testing_support {

inline constexpr int kScale = 2;

// Qt reads the scale when the test program's application starts, which is
// after every static initialiser has run.
inline const bool kScaleSet = qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));

}  // namespace testing_support
