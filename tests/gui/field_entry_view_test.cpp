// Field entry in the real window: the model's limits reach the rules, and typing
// over a selected value replaces it.
#include "gui/main_window_view.h"

#include "document/main_window_form.h"
#include "support/main_window_fixture.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

struct EntryFixture : MainWindowFixture {
    static constexpr int kZemiModel = 3;  // "Ostil Zemi" of the shipped list
    std::unique_ptr<MainWindowView> view;
    explicit EntryFixture(int model = kVrdkModel) {
        startWithModel(model);
        attachVrdk();
        view = std::make_unique<MainWindowView>(*window);
        view->show();
        view->startUp({});
        view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    // Shows the field's page and puts the focus into it the way Tab does: text selected.
    QLineEdit* enter(const char* name) {
        auto* e = qobject_cast<QLineEdit*>(view->binder().widget(name));
        EXPECT_NE(e, nullptr) << name;
        for (QWidget* p = e; p; p = p->parentWidget())
            if (p->objectName().startsWith("TabSheet")) {
                window->form().pageControl("PageControl1").setActivePage(
                    document::pageIndexOf(p->objectName().toStdString()));
                break;
            }
        e->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return e->hasFocus(); }));
        e->selectAll();
        return e;
    }
};

TEST(FieldEntryView, BasicModuleButtonsFollowTheModelsTemplate) {
    {
        EntryFixture f;  // "Ostil S": four buttons in the basic module
        auto& edit = f.window->form().edit("Edit91");
        EXPECT_EQ(edit.text(), "4");
        QTest::keyClick(f.enter("Edit91"), Qt::Key_Tab);
        EXPECT_EQ(edit.text(), "4");
        EXPECT_TRUE(f.ui.messages.empty());
        // Its labels are not four-panel sheets: three buttons are fine.
        QLineEdit* field = f.enter("Edit91");
        QTest::keyClicks(field, "3");
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(edit.text(), "3");
        EXPECT_TRUE(f.ui.messages.empty());
    }
    EntryFixture f(EntryFixture::kZemiModel);  // "Ostil Zemi": four buttons, four-panel labels
    auto& edit = f.window->form().edit("Edit91");
    QLineEdit* field = f.enter("Edit91");
    QTest::keyClicks(field, "3");
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "In this type of DorrPhone is not possible use 3 buttons\n\ronly 1 or 2 or 4 buttons");
    EXPECT_EQ(edit.text(), "4");
}

TEST(FieldEntryView, TypingOverASelectedValueReplacesIt) {
    EntryFixture f;
    const struct {
        const char* field;
        const char* typed;
        const char* result;
    } cases[] = {
        {"Edit1", "4321", "4321"},  // password, full at four characters
        {"Edit2", "7", "7"},        // two-character code
        {"Edit53", "1010", "1010"}, // code-relay code
        {"Edit91", "2", "2"},       // basic-module buttons, one character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        auto& edit = f.window->form().edit(c.field);
        edit.setText(std::string(static_cast<size_t>(edit.maxLength()), '1'));
        QLineEdit* field = f.enter(c.field);
        ASSERT_EQ(field->selectedText().size(), edit.maxLength());
        QTest::keyClicks(field, c.typed);
        EXPECT_EQ(edit.text(), c.result);
        EXPECT_EQ(field->text(), c.result);
    }
    // Without a selection a full field still takes nothing more.
    QLineEdit* field = f.enter("Edit1");
    field->deselect();
    field->end(false);
    QTest::keyClicks(field, "9");
    EXPECT_EQ(f.window->form().edit("Edit1").text(), "4321");
}

TEST(FieldEntryView, AltReachesTheMenuFromAnUnfinishedPassword) {
    EntryFixture f;
    QLineEdit* field = f.enter("Edit1");
    QTest::keyClicks(field, "123");
    // Alt alone puts the keyboard on the menu bar: that is not leaving the field.
    QTest::keyClick(field, Qt::Key_Alt);
    QMenuBar* bar = f.view->menuBar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->hasFocus(); }));
    EXPECT_TRUE(f.ui.messages.empty()) << f.ui.messages[0].text;
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    EXPECT_TRUE(f.ui.messages.empty());
    // A real move to another field still runs the rule.
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
}

}  // namespace
}  // namespace ostil::gui
