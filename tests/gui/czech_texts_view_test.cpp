// In Czech, both programs show Czech only: every window and the messages of our
// own, opened through the shipped Czech language file. A word on screen that is
// neither in the Czech language file nor in Klavin's built-in Czech texts (nor a
// name that stays in every language) is English left behind.
#include "gui/main_window_view.h"

#include "keypad/keypad_texts.h"
#include "platform/codepage.h"
#include "support/keypad_view_fixture.h"
#include "support/main_window_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace ostil::gui {
namespace {

// Names, units and codes that stay as they are in every language: the programs' and
// products' names, the language files' names in the Language menu, units.
const char* const kNeutral[] = {"OstilSet", "Klavin", "Ostil", "USB", "Firmware", "HEX", "OK", "PC", "DTMF", "LED",
                                "BVS", "KDI", "BVL", "IDL", "Email", "Web", "WEB", "ZemiDoorPhone", "ZemiKeyBoard",
                                "Zemi", "Vantrel", "Cesky", "English", "mm", "sec", "px", "BMP", "Hz", "min", "dB",
                                "dBm", "ms", "mA", "mV"};
// Texts both programs keep as they were given, whatever the language: the keypad
// program's menu "KeyBoard", its application title and fixed About, colour-window and
// link texts, its switch-mode items; the help window's caption; the signalling items.
const char* const kFixedTexts[] = {"KeyBoard", "Zemi Keyboard", "Zemi keyboard", "Color", "ID-Interface", "1 impuls",
                                   "2 impulses", "On-Off", "Help", "Type 1", "Type 2", "Off", "Silent call"};

std::set<QString> czechWords() {
    std::set<QString> words;
    auto add = [&words](const QString& text) {
        QRegularExpressionMatchIterator it = QRegularExpression("\\p{L}+").globalMatch(text);
        while (it.hasNext()) words.insert(it.next().captured().toLower());
    };
    std::ifstream in(std::string(OSTIL_SOURCE_DIR) + "/data/Cesky.lng", std::ios::binary);
    const QString file = QString::fromStdString(cp1250ToUtf8(std::string(std::istreambuf_iterator<char>(in), {})));
    for (const QString& line : file.split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0 && !line.startsWith('[')) add(line.mid(eq + 1));
    for (const lang::LanguageText& t : keypad::keypadTexts()) add(QString::fromStdString(t.builtIn));
    for (const char* n : kNeutral) add(QString::fromUtf8(n));
    return words;
}

// The words of a text that the Czech texts do not have.
QStringList foreignWords(const QString& text) {
    static const std::set<QString> czech = czechWords();
    QStringList out;
    QRegularExpressionMatchIterator it = QRegularExpression("\\p{L}{2,}").globalMatch(text);
    while (it.hasNext()) {
        const QString word = it.next().captured();
        if (!czech.count(word.toLower())) out << word;
    }
    return out;
}

void addMenu(QMenu* menu, QStringList& texts) {
    for (QAction* a : menu->actions()) {
        if (!a->isVisible()) continue;
        texts << a->text().remove('&');
        if (a->menu()) addMenu(a->menu(), texts);
    }
}

// Every text a window shows: captions, labels, buttons, groups, tabs, menus, tree
// entries, memos, the choices shown in lists.
QStringList visibleTexts(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text().remove('&');
        else if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
        else if (auto* c = qobject_cast<QComboBox*>(w)) texts << c->currentText();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) texts << m->toPlainText();
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
        else if (auto* tree = qobject_cast<QTreeWidget*>(w))
            for (QTreeWidgetItemIterator it(tree); *it; ++it) texts << (*it)->text(0);
        else if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (QAction* a : bar->actions())
                if (a->isVisible() && a->menu()) {
                    texts << a->text().remove('&');
                    addMenu(a->menu(), texts);
                }
    }
    return texts;
}

// "where: text [foreign words]" for each text with English in it.
void collectForeign(const QString& where, const QStringList& texts, QStringList& found) {
    for (QString text : texts) {
        for (const char* fixed : kFixedTexts) text.replace(QString::fromUtf8(fixed), " ");
        if (const QStringList foreign = foreignWords(text); !foreign.isEmpty())
            found << where + ": \"" + text + "\" [" + foreign.join(' ') + "]";
    }
}

void collectMessages(const form::ScriptedUserInterface& ui, const std::string& folder, QStringList& found) {
    for (const auto& m : ui.messages) {
        // The names of the files and folders are the user's own.
        QString text = QString::fromStdString(m.text).replace(QString::fromStdString(folder), "/");
        text.replace(QRegularExpression("/[^\\s()]*"), " ");
        // So are a settings file's record keys ("Dial", "CB01").
        text.replace(QRegularExpression(QString::fromUtf8("záznam (\\d+) \\(\\S+\\)")), " ");
        collectForeign("message", {text, QString::fromStdString(m.caption)}, found);
    }
}

TEST(CzechTexts, EveryDoorPhoneWindowAndMessageIsCzech) {
    MainWindowFixture f;
    f.copyData("Cesky.lng");
    f.write("Config.ini", "[Setup]\r\nLang=Cesky.lng\r\nCommunicator=0\r\n");
    f.recreate();
    MainWindowView view(*f.window);
    view.resize(620, 461);
    view.show();
    view.startUp({});

    QStringList found;
    collectForeign("main window", visibleTexts(&view), found);
    for (int page = 0; page < 26; ++page) {
        view.tree()->setCurrentItem(view.tree()->topLevelItem(0));
        QTreeWidgetItemIterator it(view.tree());
        for (int i = 0; *it && i < page; ++i) ++it;
        if (*it) view.tree()->setCurrentItem(*it);
        collectForeign("page " + QString::number(page), visibleTexts(&view), found);
    }
    auto look = [&found](QDialog& d) {
        d.show();
        collectForeign(d.objectName(), visibleTexts(&d), found);
        d.hide();
    };
    view.modalDialogs().runModal = look;
    for (const char* form : {"TForm2", "TForm3", "TForm6", "TForm4", "TForm14", "TForm7", "TForm5"})
        view.modalDialogs().showModal(form);

    // The messages of our own: files refused and a save that fails.
    f.write("short.BVS", "not a settings file");
    f.window->loadSettingsFile(f.folder.file("short.BVS"));
    f.ui.saveChoice = f.folder.file("missing/settings.BVS");
    f.window->saveSettingsAs();
    f.write("bad.HEX", ":10000000G0\r\n");
    f.window->firmwareWindow().openHexFile(f.folder.file("bad.HEX"));
    f.window->firmwareWindow().openHexFile(f.folder.file("gone.HEX"));
    EXPECT_GE(f.ui.messages.size(), 4u);
    collectMessages(f.ui, f.folder.path(), found);

    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

TEST(CzechTexts, EveryKeypadWindowAndMessageIsCzech) {
    KeypadViewFixture f;  // Config.ini names Cesky.lng
    f.firstTick();
    QStringList found;
    collectForeign("Klavin", visibleTexts(&f.view), found);
    f.view.pages()->setCurrentIndex(1);
    collectForeign("Klavin page 2", visibleTexts(&f.view), found);
    f.view.modalDialogs().runModal = [&found](QDialog& d) {
        d.show();
        collectForeign(d.objectName(), visibleTexts(&d), found);
        d.hide();
    };
    for (const char* command : {"Oprogramu2", "Barvy1"}) f.core->form().userClick(command);
    collectForeign("intro", visibleTexts(f.view.introBox()), found);

    // A keypad file refused, and a picture that is none.
    std::ofstream(f.folder.file("short.KDI"), std::ios::binary) << "short";
    f.ui.openChoice = f.folder.file("short.KDI");
    f.core->form().userClick("Otevrit1");
    EXPECT_GE(f.ui.messages.size(), 1u);
    collectMessages(f.ui, f.folder.path(), found);

    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

}  // namespace
}  // namespace ostil::gui
