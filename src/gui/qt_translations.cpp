/*
 * Maps a language file's name to a Qt language code by prefix, and keeps at most one Qt catalogue
 * installed. follow swaps that catalogue only when the language changes.
 */
#include "gui/qt_translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

namespace ostil::gui {
namespace {

struct LanguageName {
    const char* prefix;  // start of the file name, lower case
    // The Qt language code for file names that start with the prefix. It is empty for English,
    // which needs no catalogue.
    const char* code;
};

// Language files are named after their language, in that language or in English.
const LanguageName kLanguageNames[] = {
    {"cesk", "cs"},    {"česk", "cs"},    {"czech", "cs"},  {"slovensk", "sk"}, {"slovak", "sk"},
    {"deutsch", "de"}, {"german", "de"},  {"polsk", "pl"},  {"polish", "pl"},   {"magyar", "hu"},
    {"hungar", "hu"},  {"francais", "fr"}, {"french", "fr"}, {"russ", "ru"},     {"english", ""},
};

}  // namespace

QString qtLanguageOfFile(const std::string& languageFile) {
    // Only the lower-cased file name is matched, so "/x/Cesky.lng" becomes "cesky.lng", which
    // starts with "cesk" and gives "cs".
    const QString name = QFileInfo(QString::fromStdString(languageFile)).fileName().toLower();
    // The first matching prefix in table order wins.
    for (const LanguageName& l : kLanguageNames)
        if (name.startsWith(QString::fromUtf8(l.prefix))) return QString::fromLatin1(l.code);
    return {};
}

void QtTranslations::follow(const std::string& languageFile) {
    const QString language = qtLanguageOfFile(languageFile);
    // Nothing changes when the same language is already loaded or English stays English. A
    // language whose catalogue failed to load has no translator, so it is tried again.
    if (language == language_ && (translator_ || language.isEmpty())) return;
    if (translator_) {
        // The translator is removed before it is destroyed, so the application never keeps a
        // deleted translator.
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    language_ = language;
    if (language.isEmpty()) return;
    auto translator = std::make_unique<QTranslator>();
    // If loading fails, nothing is installed and Qt's English texts stay, although language_
    // already names the language.
    if (translator->load("qtbase_" + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        translator_ = std::move(translator);
    }
}

}  // namespace ostil::gui
