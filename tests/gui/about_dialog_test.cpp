/*
 * Opens the About and Help windows of the door-phone main window from their menu actions and
 * checks what each one shows. Each modal dialog is caught by the runModal hook instead of
 * blocking: the hook shows it, checks its title, size and texts, and hides it again. The About
 * window's hidden credits appear after a Shift+Ctrl click on Label3. The names the hook records
 * confirm which dialog each action opened, and in what order.
 */
#include "gui/main_window_view.h"

#include "platform/host.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

// Builds the main window for kVrdkModel, then wraps it in a shown view that has finished startUp,
// so the menu actions exist before a test triggers them.
struct AboutViewFixture : MainWindowFixture {
    std::unique_ptr<MainWindowView> view;
    AboutViewFixture() {
        startWithModel(kVrdkModel);
        view = std::make_unique<MainWindowView>(*window);
        view->show();
        view->startUp({});
    }
    // Looks the label up by object name in the dialog's children.
    static QString text(QDialog& d, const char* label) { return d.findChild<QLabel*>(label)->text(); }
};

TEST(AboutDialog, AboutMenuShowsTheVersionAndCreditsOnShiftCtrlClick) {
    AboutViewFixture f;
    std::vector<std::string> seen;
    // Runs synchronously inside trigger(), so every check has finished before the next action is
    // triggered.
    f.view->modalDialogs().runModal = [&](QDialog& d) {
        seen.push_back(d.objectName().toStdString());
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        if (d.objectName() == "TForm2") {
            EXPECT_EQ(d.windowTitle(), "O programu ...");
            EXPECT_EQ(d.size(), QSize(370, 183));
            EXPECT_EQ(AboutViewFixture::text(d, "Label7").toStdString(), "(V  " + versionText() + ")");
            // Label11 shows only the first four characters of the version text that Label7 shows
            // whole.
            EXPECT_EQ(AboutViewFixture::text(d, "Label11").toStdString(), versionText().substr(0, 4));
            EXPECT_EQ(AboutViewFixture::text(d, "Label9"), "Email: support@example.com");
            QWidget* credits = d.findChild<QWidget*>("Panel2");
            EXPECT_FALSE(credits->isVisible());
            // Shift and Ctrl held together turn the click into the credits switch: Panel2 appears
            // and Label9 is hidden.
            QTest::mouseClick(d.findChild<QLabel*>("Label3"), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
            EXPECT_TRUE(credits->isVisible());
            EXPECT_FALSE(d.findChild<QLabel*>("Label9")->isVisible());
        } else {
            EXPECT_EQ(d.windowTitle(), "Help");
            EXPECT_TRUE(AboutViewFixture::text(d, "Memo1").startsWith("Control the program with the right mouse button. In fields"));
        }
        d.hide();
    };
    f.view->findChild<QAction*>("About1")->trigger();
    f.view->findChild<QAction*>("Help2")->trigger();
    // About is expected to open TForm2 and Help TForm3, each exactly once.
    EXPECT_EQ(seen, (std::vector<std::string>{"TForm2", "TForm3"}));
}

}  // namespace
}  // namespace ostil::gui
