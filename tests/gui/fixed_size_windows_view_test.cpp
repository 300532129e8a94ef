// Windows of a fixed size offer no maximise box: both programs' windows, built as
// the programs build them.
#include "gui/main_window_view.h"

#include "support/keypad_view_fixture.h"
#include "support/main_window_fixture.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostil::gui {
namespace {

std::string maximisable(const QWidget* w) {
    return w->windowFlags() & Qt::WindowMaximizeButtonHint ? w->objectName().toStdString() : std::string();
}

// Every dialog of a window (menus and tool tips are no windows of their own).
std::vector<QDialog*> dialogsOf(const QWidget* window) {
    const QList<QDialog*> found = window->findChildren<QDialog*>();
    return {found.begin(), found.end()};
}

TEST(FixedSizeWindows, OfferNoMaximiseBox) {
    {
        MainWindowFixture f;
        MainWindowView view(*f.window);
        view.show();
        view.startUp({});
        const std::vector<QDialog*> dialogs = dialogsOf(&view);
        // About, help, tones, firmware and the three label windows at least.
        EXPECT_GE(dialogs.size(), 7u);
        for (const QDialog* d : dialogs) EXPECT_EQ(maximisable(d), "");
        // The main window is the one that may grow.
        EXPECT_TRUE(view.windowFlags() & Qt::WindowMaximizeButtonHint);
    }
    {
        KeypadViewFixture f;
        EXPECT_EQ(f.view.minimumSize(), f.view.maximumSize());
        EXPECT_EQ(maximisable(&f.view), "");
        EXPECT_EQ(maximisable(f.view.introBox()), "");
        const std::vector<QDialog*> dialogs = dialogsOf(&f.view);
        EXPECT_GE(dialogs.size(), 2u);  // colours and About
        for (const QDialog* d : dialogs) EXPECT_EQ(maximisable(d), "");
        // The exchange window, while it shows.
        int exchanges = 0;
        f.view.duringExchange = [&exchanges](QDialog& exchange) {
            ++exchanges;
            EXPECT_EQ(maximisable(&exchange), "");
        };
        f.firstTick();
        EXPECT_GE(exchanges, 1);
    }
}

}  // namespace
}  // namespace ostil::gui
