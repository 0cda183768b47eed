#pragma once

#include <QTranslator>

namespace window {

// Makes Qt's idea of the system's locale, in which its file dialog writes
// sizes and dates, Chinese whatever the environment names. Qt reads that
// locale from the environment once, at its first use, so this runs before
// the application object exists and before any other thread might read the
// environment. The C library keeps the user's own locale.
void useChineseSystemLocale();

// Our own Chinese for the few texts of Qt's that its Chinese translations
// lack; every other text it leaves to them.
class OwnChineseTexts : public QTranslator {
  public:
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};

// While it lives, every text that Qt itself shows is Chinese whatever the
// user's locale: Qt's Chinese translations, our own where they have none, and
// the Chinese locale as the default for numbers, dates and sizes. Needs the
// application object.
class ChineseTexts {
  public:
    ChineseTexts();
    ~ChineseTexts();
    ChineseTexts(const ChineseTexts&) = delete;
    ChineseTexts& operator=(const ChineseTexts&) = delete;

    // Whether Qt's Chinese translations were found where Qt keeps them.
    bool hasQtTranslations() const { return hasQtTranslations_; }

  private:
    QTranslator qt_;
    OwnChineseTexts own_;
    bool hasQtTranslations_ = false;
};

}  // namespace window
