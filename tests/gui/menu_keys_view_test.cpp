// The keyboard reaches every menu entry of both programs by an Alt letter of its
// own, Klavin has the file shortcuts and checks its language, and answering No to
// the button-count question shows and marks the model page.
#include "gui/keypad_window_view.h"
#include "gui/main_window_view.h"

#include "keypad/keypad_window_form.h"
#include "link/cable_kinds.h"
#include "document/main_window_form.h"
#include "sim/simulated_door_phone.h"
#include "support/keypad_view_fixture.h"
#include "support/main_window_fixture.h"
#include "support/window_timers.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>

namespace ostil::gui {
namespace {

// The letter after the single "&" of a caption; a null QChar when there is none.
QChar altLetter(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// "menu: entry" for every visible entry of the bar and its menus without a letter of its own.
QStringList entriesWithoutTheirOwnLetter(QMenuBar* bar) {
    QStringList out;
    std::vector<QWidget*> menus{bar};
    for (QMenu* m : bar->findChildren<QMenu*>()) menus.push_back(m);
    for (QWidget* menu : menus) {
        std::set<QChar> letters;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible() || a->text().trimmed().isEmpty()) continue;
            const QChar letter = altLetter(a->text());
            if (letter.isNull() || !letters.insert(letter).second) out << menu->objectName() + ": " + a->text();
        }
    }
    return out;
}

TEST(MenuKeys, EveryDoorPhoneMenuEntryHasAnAltLetterOfItsOwnInBothLanguages) {
    MainWindowFixture f;
    f.copyData("Cesky.lng");
    f.recreate();
    MainWindowView view(*f.window);
    view.show();
    view.startUp({});
    EXPECT_EQ(entriesWithoutTheirOwnLetter(view.menuBar()), QStringList()) << "English";
    for (const std::string& entry : document::languageMenuEntries())
        if (f.window->form().menuItem(entry).caption() == "Cesky") f.window->form().userClick(entry);
    EXPECT_EQ(entriesWithoutTheirOwnLetter(view.menuBar()), QStringList()) << "Czech";
}

TEST(MenuKeys, KlavinHasTheFileShortcutsLettersAndChecksItsLanguage) {
    KeypadViewFixture f;  // Cesky.lng
    for (const auto& [name, keys] : {std::pair{"Otevrit1", "Ctrl+O"}, std::pair{"Ulozit1", "Ctrl+S"}, std::pair{"isk1", "Ctrl+P"}})
        EXPECT_EQ(f.action(name)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << name;
    EXPECT_EQ(entriesWithoutTheirOwnLetter(f.view.menuBar()), QStringList());
    auto checkedLanguage = [&f]() -> std::string {
        for (int i = 0; i < keypad::kLanguageEntries; ++i) {
            const std::string entry = keypad::languageEntryName(i);
            if (f.action(entry.c_str())->isChecked()) return f.core->form().menuItem(entry).caption();
        }
        return {};
    };
    EXPECT_EQ(checkedLanguage(), "Cesky");
    for (int i = 0; i < keypad::kLanguageEntries; ++i)
        if (f.core->form().menuItem(keypad::languageEntryName(i)).caption() == "English")
            f.action(keypad::languageEntryName(i).c_str())->trigger();
    EXPECT_EQ(checkedLanguage(), "English");
    EXPECT_EQ(entriesWithoutTheirOwnLetter(f.view.menuBar()), QStringList());
}

TEST(MenuKeys, NoToTheButtonCountQuestionShowsAndMarksTheModelPage) {
    MainWindowFixture f;
    auto phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, f.clock);
    f.startWithModel(MainWindowFixture::kVrdkModel);
    f.bus.attach(phone);
    f.recreate();
    MainWindowView view(*f.window);
    view.show();
    view.startUp({});
    WindowTimers timers(f.clock, *f.window);
    timers.runFor(3100);
    // A page of phone numbers is showing.
    QTreeWidgetItem* buttons = nullptr;
    for (QTreeWidgetItemIterator it(view.tree()); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == 16) buttons = *it;
    ASSERT_NE(buttons, nullptr);
    view.tree()->setCurrentItem(buttons);
    f.ui.answers = {mainwindow::Answer::No};
    view.findChild<QAction*>("Writeparameters1")->trigger();
    ASSERT_EQ(f.ui.questions.size(), 1u);
    ASSERT_NE(view.tree()->currentItem(), nullptr);
    EXPECT_EQ(view.tree()->currentItem()->data(0, Qt::UserRole).toInt(), 0);
    EXPECT_EQ(view.pages()->currentIndex(), f.window->form().pageControl("PageControl1").activePage());
}

}  // namespace
}  // namespace ostil::gui
