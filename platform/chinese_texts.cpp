#include "platform/chinese_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace window {
namespace {

const QLocale kChinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);

struct OwnText {
    const char* context;
    const char* source;
    const char* text;
};

// By Qt's context and source text, as Qt 6.4's widgets and its command-line
// parser ask for them. The command line's texts stand here whole, so that the
// help and its errors read Chinese even where Qt's translations are missing.
constexpr OwnText kOwnTexts[] = {
    {"QCommandLineParser", "Usage: %1", "用法：%1"},
    {"QCommandLineParser", "[options]", "[选项]"},
    {"QCommandLineParser", "Options:", "选项："},
    {"QCommandLineParser", "Arguments:", "参数："},
    {"QCommandLineParser", "Unknown option '%1'.", "未知选项“%1”。"},
    {"QCommandLineParser", "Unknown options: %1.", "未知选项：%1。"},
    {"QCommandLineParser", "Unexpected argument '%1'.", "多余的参数“%1”。"},
    {"QCommandLineParser", "Unexpected arguments: %1.", "多余的参数：%1。"},
    {"QCommandLineParser", "Missing value after '%1'.", "“%1”后缺少值。"},
    {"QAbstractFileIconProvider", "Folder", "文件夹"},
};

}  // namespace

void useChineseSystemLocale() {
    const char* const kVariable = "LC_ALL";
    const bool wasSet = qEnvironmentVariableIsSet(kVariable);
    const QByteArray was = qgetenv(kVariable);
    qputenv(kVariable, "zh_CN.UTF-8");
    // Qt keeps what it read at this first use for the rest of the run.
    static_cast<void>(QLocale::system());
    if (wasSet) {
        qputenv(kVariable, was);
    } else {
        qunsetenv(kVariable);
    }
}

QString OwnChineseTexts::translate(const char* context, const char* source,
                                   const char* /*disambiguation*/, int /*n*/) const {
    for (const OwnText& own : kOwnTexts) {
        if (qstrcmp(own.context, context) == 0 && qstrcmp(own.source, source) == 0) {
            return QString::fromUtf8(own.text);
        }
    }
    return {};
}

ChineseTexts::ChineseTexts() {
    QLocale::setDefault(kChinese);
    // Qt's own catalogue by its file name, never by the user's languages.
    hasQtTranslations_ = qt_.load(QStringLiteral("qtbase_zh_CN"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (hasQtTranslations_) {
        QCoreApplication::installTranslator(&qt_);
    }
    // Installed last, so asked first.
    QCoreApplication::installTranslator(&own_);
}

ChineseTexts::~ChineseTexts() {
    QCoreApplication::removeTranslator(&own_);
    QCoreApplication::removeTranslator(&qt_);
}

}  // namespace window
