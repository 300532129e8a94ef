// The entry gate through the real widgets: a paste through the clipboard, Alt with
// a letter, the wheel over a list without the focus, fields during a transfer, and
// Klavin's close that saves nothing.
#include "gui/main_window_view.h"

#include "keypad/keypad_window_form.h"
#include "document/main_window_form.h"
#include "support/keypad_view_fixture.h"
#include "support/main_window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

// Starts with kVrdkModel and the simulated device attached. The view is built only after
// recreate(), so it wraps the recreated window. It waits until the view is the active window,
// because focus and key clicks reach widgets only in an active window.
struct DoorPhoneView : MainWindowFixture {
    std::unique_ptr<MainWindowView> view;
    DoorPhoneView() {
        startWithModel(kVrdkModel);
        attachVrdk();
        recreate();
        view = std::make_unique<MainWindowView>(*window);
        view->show();
        view->startUp({});
        view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    // Shows the field's page; with focus, puts the keyboard focus into it.
    template <class W>
    W* show(const char* name, bool focus = true) {
        // The binder maps a form field name to its Qt widget; a failed lookup is reported with the
        // name.
        auto* w = qobject_cast<W*>(view->binder().widget(name));
        EXPECT_NE(w, nullptr) << name;
        // Walks up from the field to its first TabSheet ancestor and selects that page in the
        // form's PageControl1, so the field is on screen before it gets focus. A field outside
        // every tab sheet leaves the page unchanged.
        for (QWidget* p = w; p; p = p->parentWidget())
            if (p->objectName().startsWith("TabSheet")) {
                window->form().pageControl("PageControl1").setActivePage(
                    document::pageIndexOf(p->objectName().toStdString()));
                break;
            }
        // Lets the page change reach the widgets before focus is requested.
        QApplication::processEvents();
        if (focus) {
            w->setFocus(Qt::TabFocusReason);
            // Focus can arrive asynchronously, so the check polls until it arrives or the wait
            // times out.
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); }));
        }
        return w;
    }
};

// Goes through the clipboard and Ctrl+V, so the text takes the widget's paste path rather than a
// direct setText.
void paste(QLineEdit* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

TEST(EntryGateView, APasteThroughTheClipboardIsHeldToTheFieldsRule) {
    DoorPhoneView f;
    auto& form = f.window->form();
    // A password takes the digits of a paste, four at most.
    form.edit("Edit1").setText("");
    QLineEdit* password = f.show<QLineEdit>("Edit1");
    // The paste "PRF12*#" keeps only its digits, giving "12". The later "345678" is appended, and
    // only two of its digits fit under the four-character limit, giving "1234".
    paste(password, "PRF12*#");
    EXPECT_EQ(form.edit("Edit1").text(), "12");
    EXPECT_EQ(password->text(), "12");
    paste(password, "345678");
    EXPECT_EQ(password->text(), "1234");
    EXPECT_EQ(form.edit("Edit1").text(), "1234");
    // What an input method commits passes the same way.
    password->clear();
    form.edit("Edit1").setText("");
    // The commit "ab12é345" keeps its digits "12345", which are cut to four.
    QInputMethodEvent composed;
    composed.setCommitString("ab12é345");
    QApplication::sendEvent(password, &composed);
    EXPECT_EQ(password->text(), "1234");
    EXPECT_EQ(form.edit("Edit1").text(), "1234");

    // A phone number with letters is refused whole, with a message.
    QLineEdit* number = f.show<QLineEdit>("Edit92");
    number->clear();
    form.edit("Edit92").setText("");
    // Unlike the password, this field rejects the whole paste when it holds letters, and it
    // reports the rejection with one message.
    paste(number, "+420 601-234 abc");
    EXPECT_EQ(number->text(), "");
    EXPECT_EQ(form.edit("Edit92").text(), "");
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_NE(f.ui.messages[0].text.find("phone number"), std::string::npos);
    // Its blanks and dashes alone are left out.
    paste(number, "601 234-567");
    EXPECT_EQ(number->text(), "601234567");
    EXPECT_EQ(form.edit("Edit92").text(), "601234567");
}

TEST(EntryGateView, TheWheelTurnsAListOnlyWithTheFocus) {
    DoorPhoneView f;
    auto& box = f.window->form().combo("ComboBox7");  // 71 Receive volume
    const int start = box.itemIndex();
    QComboBox* list = f.show<QComboBox>("ComboBox7", false);
    // Moves focus to the view so that the list does not have it.
    f.view->setFocus();
    auto scrollArea = [&]() -> QScrollArea* {
        for (QWidget* p = list->parentWidget(); p; p = p->parentWidget())
            if (auto* a = qobject_cast<QScrollArea*>(p)) return a;
        return nullptr;
    }();
    ASSERT_NE(scrollArea, nullptr);
    // The range gives the scroll area room to move; starting at 0 means any scroll shows as a
    // positive value.
    scrollArea->verticalScrollBar()->setRange(0, 500);
    scrollArea->verticalScrollBar()->setValue(0);
    auto wheel = [&] {
        const QPointF at = list->rect().center();
        // An angle delta of -120 is one wheel notch downwards; no pixel delta is given.
        QWheelEvent event(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &event);
    };
    wheel();
    EXPECT_EQ(box.itemIndex(), start);
    EXPECT_FALSE(list->hasFocus());
    EXPECT_GT(scrollArea->verticalScrollBar()->value(), 0) << "the page scrolls instead";
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
    wheel();
    // With focus, the same notch changes the list's selection in the form model.
    EXPECT_NE(box.itemIndex(), start);
}

TEST(EntryGateView, FieldsTakeNoInputWhileATransferRuns) {
    DoorPhoneView f;
    auto& form = f.window->form();
    QLineEdit* code = f.show<QLineEdit>("Edit2");
    const std::string before = form.edit("Edit2").text();
    // While entry is locked, the line edit is read-only: typing, pasting and Key_Down on the list
    // all leave both the model and the widgets unchanged.
    form.setEntryLocked(true);
    EXPECT_TRUE(code->isReadOnly());
    QTest::keyClicks(code, "7");
    paste(code, "9");
    EXPECT_EQ(form.edit("Edit2").text(), before);
    EXPECT_EQ(code->text().toStdString(), before);
    QComboBox* list = f.show<QComboBox>("ComboBox7");
    const int index = form.combo("ComboBox7").itemIndex();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(form.combo("ComboBox7").itemIndex(), index);
    form.setEntryLocked(false);
    EXPECT_FALSE(code->isReadOnly());
}

TEST(EntryGateView, AltWithALetterTypesNothingIntoKlavinsCodes) {
    KeypadViewFixture f;
    f.firstTick();
    f.view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.view));
    // Page 1 of the keypad's page control holds Edit6.
    f.core->form().pageControl(keypad::kPageControl).setActivePage(1);
    auto* code = f.widget<QLineEdit>("Edit6");
    ASSERT_NE(code, nullptr);
    code->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return code->hasFocus(); }));
    QTest::keyClicks(code, "12");
    // Neither Alt nor Meta with a letter may add characters; the widget and the form both keep
    // "12".
    QTest::keyClick(code, Qt::Key_K, Qt::AltModifier);
    QTest::keyClick(code, Qt::Key_Z, Qt::MetaModifier);
    EXPECT_EQ(code->text(), "12");
    EXPECT_EQ(f.core->form().edit("Edit6").text(), "12");
}

TEST(EntryGateView, KlavinStaysOpenWhenTheSaveBeforeClosingWritesNothing) {
    KeypadViewFixture f;
    f.firstTick();
    // An edit made as the user makes it leaves unsaved changes, so close() asks first.
    f.core->form().userEdited("Edit6", "4711");
    f.ui.answers = {form::Answer::Yes};  // save, then the dialog is cancelled
    // close() returns false and the window stays, with the edit still in place. Answering No
    // afterwards lets close() succeed.
    EXPECT_FALSE(f.view.close());
    EXPECT_TRUE(f.view.isVisible());
    EXPECT_EQ(f.core->form().edit("Edit6").text(), "4711");
    f.ui.answers = {form::Answer::No};
    EXPECT_TRUE(f.view.close());
}

}  // namespace
}  // namespace ostil::gui
