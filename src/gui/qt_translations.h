#pragma once
// Qt's own texts (the buttons of message boxes, the file and print dialogs) in the
// language of the program's language file, from Qt's translation catalogues.
#include <QString>
#include <QTranslator>

#include <memory>
#include <string>

namespace ostil::gui {

// The Qt language code a language file stands for ("Cesky.lng" -> "cs"), judged by
// its name; empty for English and for names it does not know.
QString qtLanguageOfFile(const std::string& languageFile);

class QtTranslations {
public:
    // Installs the catalogue of the file's language on the application, replacing
    // the one before; English and unknown languages use Qt's built-in texts.
    void follow(const std::string& languageFile);
    // The language now installed ("" for Qt's built-in English).
    const QString& language() const { return language_; }

private:
    std::unique_ptr<QTranslator> translator_;
    QString language_;
};

}  // namespace ostil::gui
