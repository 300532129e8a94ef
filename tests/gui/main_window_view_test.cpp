/*
 * Each test drives MainWindowView, the Qt face of the core window from MainWindowFixture, and
 * checks what the user and the core see on both sides. The main fixture starts the core with the
 * VRDK model, attaches its simulated cable, then builds, shows and starts the view. Choosing an
 * entry in the tree switches pages, the status bar reports the cable, and menu actions and field
 * edits run the core's rules. The tests also cover the schedule's weekday selection and clipboard,
 * the close question, status panels at minimum size, and the tree's hint and keys.
 */
#include "gui/main_window_view.h"

#include "document/main_window_form.h"
#include "document/schedule.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

struct ViewFixture : MainWindowFixture {
    std::unique_ptr<MainWindowView> view;
    ViewFixture() {
        startWithModel(kVrdkModel);
        attachVrdk();
        view = std::make_unique<MainWindowView>(*window);
        view->show();
        view->startUp({});
    }
    QString labelText(const char* name) { return qobject_cast<QLabel*>(view->binder().widget(name))->text(); }
    // Every page sits inside a QScrollArea, so currentPage unwraps it to compare the page's own
    // object name.
    QWidget* currentPage() { return qobject_cast<QScrollArea*>(view->pages()->currentWidget())->widget(); }
};

TEST(MainWindowView, BuildsEveryPageAndFollowsTheTree) {
    ViewFixture f;
    EXPECT_EQ(f.view->pages()->count(), document::kPageCount);
    EXPECT_GE(f.view->width(), document::kMinWidth);
    EXPECT_GE(f.view->height(), document::kMinHeight);
    EXPECT_EQ(f.currentPage()->objectName(), "TabSheet25");
    EXPECT_EQ(f.labelText("Label1"), "DoorPhone select");

    // Choosing "Code Relay" in the tree shows its page.
    QTreeWidgetItemIterator it(f.view->tree());
    QTreeWidgetItem* codeRelay = nullptr;
    for (; *it; ++it)
        if ((*it)->text(0) == QString::fromStdString(f.window->form().treeItem("TreeItem7").caption())) codeRelay = *it;
    ASSERT_NE(codeRelay, nullptr);
    f.view->tree()->setCurrentItem(codeRelay);
    EXPECT_EQ(f.currentPage()->objectName(), "TabSheet26");
    EXPECT_EQ(f.labelText("Label1"), "Code relay");
}

TEST(MainWindowView, StatusBarShowsTheSimulatedCable) {
    ViewFixture f;
    EXPECT_EQ(f.labelText("StatusPanel0"), "USB: OK-Ostil");
    // A tick of Timer2 rechecks the cable, and the status must stay the same.
    f.window->Timer2Timer();
    EXPECT_EQ(f.labelText("StatusPanel0"), "USB: OK-Ostil");
    // Its hint names the cable in use, for a user with more than one.
    EXPECT_EQ(f.view->binder().widget("StatusPanel0")->toolTip(), "sim:TJQE-PDN");
    EXPECT_EQ(f.labelText("StatusPanel4"), "Local");
    EXPECT_TRUE(f.view->findChild<QAction*>("Readparameters1")->isEnabled());
    // With the cable found, reading is enabled and Communicationport1 is disabled.
    EXPECT_FALSE(f.view->findChild<QAction*>("Communicationport1")->isEnabled());
}

TEST(MainWindowView, LogMenuRunsThroughTheCore) {
    ViewFixture f;
    QAction* log = f.view->findChild<QAction*>("LogFile1");
    ASSERT_NE(log, nullptr);
    // The menu gives the entry an Alt letter of its own.
    EXPECT_EQ(log->text().remove('&'), "LogFile is disable");
    log->trigger();
    EXPECT_EQ(log->text().remove('&'), "LogFile is enable");
    EXPECT_TRUE(f.window->log().LogEnabled());
}

TEST(MainWindowView, TypingAndLeavingAFieldRunsItsRules) {
    ViewFixture f;
    // The window must be active; otherwise focus and the Tab key would not move between the
    // fields.
    f.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.view.get()));

    // A hang-up code: the star typed last moves to the front when the field is left.
    f.window->TreeView1Change(2);
    auto* code = qobject_cast<QLineEdit*>(f.view->binder().widget("Edit2"));
    ASSERT_NE(code, nullptr);
    code->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return code->hasFocus(); }));
    // Without clearing the core's text, the typed keys would be added to "55".
    f.window->form().edit("Edit2").setText("");  // the model's default "55" out of the way
    QTest::keyClicks(code, "5*");
    QTest::keyClick(code, Qt::Key_Tab);
    // Leaving the field rewrites "5*" to "*5" in both the widget and the form, without a message.
    EXPECT_EQ(code->text(), "*5");
    EXPECT_EQ(f.window->form().edit("Edit2").text(), "*5");
    EXPECT_FALSE(code->hasFocus());
    EXPECT_TRUE(f.ui.messages.empty());

    // A three-digit password: the warning, and the focus comes back into the field.
    f.window->TreeView1Change(1);
    auto* password = qobject_cast<QLineEdit*>(f.view->binder().widget("Edit1"));
    password->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return password->hasFocus(); }));
    // Both the widget and the form are cleared, so neither can bring back an old password.
    password->clear();
    f.window->form().edit("Edit1").setText("");
    QTest::keyClicks(password, "73x1");
    EXPECT_EQ(password->text(), "731");
    QTest::keyClick(password, Qt::Key_Tab);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "Password must be long 4 digit");
    EXPECT_EQ(f.ui.messages[0].icon, form::MessageIcon::Warning);
    // Focus returns to the field after the warning through queued events, so the test waits for
    // it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return password->hasFocus(); }));
    EXPECT_EQ(password->text(), "731");
}

TEST(MainWindowView, RowLabelRightClickSelectsTheWeekdayForTheTimetableMenu) {
    ViewFixture f;
    f.window->TreeView1Change(13);
    auto& form = f.window->form();
    form.edit("Edit67").setText("06");  // Monday, day start hour
    // scheduleRowLabel(2) is Monday's row label, and SelectedDay takes the same 2.
    QWidget* monday = f.view->binder().widget(document::scheduleRowLabel(2));
    ASSERT_NE(monday, nullptr);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(2, 2), monday->mapToGlobal(QPoint(2, 2)));
    // sendEvent delivers the right click synchronously, so the selection is set when the call
    // returns.
    QApplication::sendEvent(monday, &rightClick);
    EXPECT_EQ(f.window->scheduleState().SelectedDay, 2);
    auto* menu = f.view->findChild<QMenu*>("PopupMenu2");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
    f.view->findChild<QAction*>("Copy1")->trigger();
    // Copy puts Monday's "06" in the first clipboard slot and enables Paste.
    EXPECT_EQ(f.window->scheduleState().TimeClipboard[0], "06");
    EXPECT_TRUE(f.view->findChild<QAction*>("Paste1")->isEnabled());

    // Moving over the group's background clears the selection.
    QWidget* group = f.view->binder().widget("GroupBox28");
    // A point 2 pixels inside the bottom-right corner lies on the group's background; the ASSERT
    // makes sure no child would take the event instead.
    const QPoint background(group->width() - 2, group->height() - 2);
    ASSERT_EQ(group->childAt(background), nullptr);
    QMouseEvent move(QEvent::MouseMove, background, group->mapToGlobal(background), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(group, &move);
    EXPECT_EQ(f.window->scheduleState().SelectedDay, 0);
}

}  // namespace
}  // namespace ostil::gui

namespace ostil::gui {
namespace {

// ui.answers gives the answer to the close question: Cancel keeps the window open and close()
// returns false, No lets it close; each close asks once.
TEST(MainWindowView, CancelAtTheCloseQuestionKeepsTheWindowOpen) {
    ViewFixture f;
    f.ui.answers = {form::Answer::Cancel};
    EXPECT_FALSE(f.view->close());
    EXPECT_TRUE(f.view->isVisible());
    f.ui.answers = {form::Answer::No};
    EXPECT_TRUE(f.view->close());
    EXPECT_EQ(f.ui.questions.size(), 2u);
}

}  // namespace
}  // namespace ostil::gui

namespace ostil::gui {
namespace {

TEST(MainWindowView, StatusPanelsShowTheirWholeTextAtTheMinimumSize) {
    MainWindowFixture f;
    f.startWithModel(3);  // "Ostil Zemi", on the Zemi cable: "USB: OK-Ostil-S"
    // A silent device with the Zemi cable's description and serial number is what makes the status
    // read "USB: OK-Ostil-S".
    f.bus.attach(std::make_shared<sim::SilentDevice>(link::kZemiCable.description, link::kZemiCable.serialNumber));
    MainWindowView view(*f.window);
    view.show();
    view.startUp({});
    view.resize(document::kMinWidth, document::kMinHeight);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    auto* usb = qobject_cast<QLabel*>(view.binder().widget("StatusPanel0"));
    EXPECT_EQ(usb->text(), "USB: OK-Ostil-S");
    // A display font wider than the form's widths were made for.
    QFont wide = view.statusBar()->font();
    // Scaling the font by 1.3 imitates a display font wider than the form's widths were made for.
    wide.setPointSizeF(wide.pointSizeF() * 1.3);
    view.statusBar()->setFont(wide);
    QApplication::processEvents();
    for (int i = 0; i < 5; ++i) {
        auto* panel = qobject_cast<QLabel*>(view.binder().widget("StatusPanel" + std::to_string(i)));
        SCOPED_TRACE(panel->text().toStdString());
        // Each panel must show its whole text and end within the window.
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()));
        EXPECT_LE(panel->geometry().right(), view.width());
    }
    // StatusPanel4 runs right to left.
    EXPECT_EQ(view.binder().widget("StatusPanel4")->layoutDirection(), Qt::RightToLeft);
}

TEST(MainWindowView, PageTreeShowsItsHintAndSwallowsTypedLetters) {
    ViewFixture f;
    QTreeWidget* tree = f.view->tree();
    EXPECT_FALSE(tree->toolTip().isEmpty());
    EXPECT_EQ(tree->toolTip().toStdString(), f.window->form().find("TreeView1")->hint());
    tree->setFocus();
    QTreeWidgetItem* before = tree->currentItem();
    // Typed letters must not move the current item, while the Down arrow still moves it.
    QTest::keyClicks(tree, "Bt");
    EXPECT_EQ(tree->currentItem(), before);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_NE(tree->currentItem(), before);
}

}  // namespace
}  // namespace ostil::gui
