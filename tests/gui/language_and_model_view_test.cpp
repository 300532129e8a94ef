#include "gui/main_window_view.h"

#include "document/main_window_form.h"
#include "support/main_window_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

int hiddenTreeEntries(QTreeWidget* tree) {
    int hidden = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->isHidden()) ++hidden;
    return hidden;
}

// The window follows a language chosen from the menu and a model picked in the
// model box, without a restart: captions keep their programming codes, and what a
// model lacks disappears from the pages and the tree.
TEST(LanguageAndModel, SwitchingChangesCaptionsPagesAndFields) {
    MainWindowFixture f;
    f.copyData("Cesky.lng");
    f.startWithModel(0);  // "Ostil S": every feature, 99 buttons
    MainWindowView view(*f.window);
    view.show();
    view.startUp({});

    auto* dial = qobject_cast<QGroupBox*>(view.binder().widget("GroupBox1"));
    auto* tone = qobject_cast<QRadioButton*>(view.binder().widget("RadioButton1"));
    auto* schedule = view.binder().widget("GroupBox28");
    ASSERT_TRUE(dial && tone && schedule);
    EXPECT_EQ(dial->title(), "41 Dial");
    EXPECT_EQ(tone->text(), "Tone (DTMF)");
    EXPECT_EQ(hiddenTreeEntries(view.tree()), 0);

    // The Czech file from the Language menu.
    int czech = -1;
    for (int i = 0; i < 20; ++i)
        if (f.window->form().menuItem(document::languageMenuEntries()[static_cast<size_t>(i)]).caption() == "Cesky")
            czech = i;
    ASSERT_GE(czech, 0);
    f.window->form().userClick("Language1");
    f.window->form().userClick(document::languageMenuEntries()[static_cast<size_t>(czech)]);
    EXPECT_EQ(dial->title(), "41 Volba");
    EXPECT_EQ(tone->text(), QString::fromUtf8("Tónová (DTMF)"));
    EXPECT_EQ(view.tree()->topLevelItem(0)->text(0), QString::fromUtf8("Výběr dveřního telefonu"));

    // "Ostil R": 20 buttons, one relay, no clock, no keypad.
    f.window->form().userSelect("ComboBox16", 1);
    EXPECT_TRUE(schedule->isHidden());
    EXPECT_TRUE(view.binder().widget("GroupBox9")->isHidden());
    EXPECT_TRUE(view.binder().widget("GroupBox14")->isHidden());
    EXPECT_EQ(hiddenTreeEntries(view.tree()), 10);  // relay 2 and its codes, buttons 21-99
    EXPECT_EQ(dial->title(), "41 Volba");           // captions stay in the chosen language

    // Back to the full model: everything shows again.
    f.window->form().userSelect("ComboBox16", 0);
    EXPECT_FALSE(schedule->isHidden());
    EXPECT_EQ(hiddenTreeEntries(view.tree()), 0);
}

}  // namespace
}  // namespace ostil::gui
