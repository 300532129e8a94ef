#include "gui/main_window_view.h"

#include "mainwindow/main_window_form.h"
#include "support/main_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

// What of a widget's text does not fit into the place the layout gave it; empty
// when all of it shows.
std::string clipped(const QWidget* w) {
    const QSize needed = [w] {
        if (auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->text().isEmpty()) return QSize();
            return l->wordWrap() ? QSize(0, l->heightForWidth(l->width())) : l->sizeHint();
        }
        if (qobject_cast<const QGroupBox*>(w)) return w->minimumSizeHint();  // the title
        if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)) return w->sizeHint();
        return QSize();
    }();
    if (w->width() < needed.width() || w->height() < needed.height())
        return w->objectName().toStdString() + " " + std::to_string(w->width()) + "x" + std::to_string(w->height()) +
               " < " + std::to_string(needed.width()) + "x" + std::to_string(needed.height());
    // Nor may a widget stick out of the one it sits in.
    if (w->parentWidget() && !w->parentWidget()->rect().contains(w->geometry()))
        return w->objectName().toStdString() + " sticks out of " + w->parentWidget()->objectName().toStdString();
    return {};
}

// At the smallest window, in either shipped language, every page fits the width
// of the window (it may scroll down, never sideways) and shows every text whole.
TEST(PageLayout, EveryPageFitsTheSmallestWindowWithoutSidewaysScrollOrClippedText) {
    for (const char* language : {"English.lng", "Cesky.lng"}) {
        SCOPED_TRACE(language);
        MainWindowFixture f;
        f.copyData("Cesky.lng");
        f.write("Config.ini", std::string("[Setup]\r\nLang=") + language + "\r\nCommunicator=0\r\n");  // "Ostil S": every page
        MainWindowView view(*f.window);
        view.show();
        view.startUp({});
        view.resize(mainwindow::kMinWidth, mainwindow::kMinHeight);
        for (int i = 0; i < static_cast<int>(mainwindow::pageTree().size()); ++i) {
            f.window->TreeView1Change(i);
            QApplication::processEvents();
            auto* scroll = qobject_cast<QScrollArea*>(view.pages()->currentWidget());
            ASSERT_NE(scroll, nullptr);
            const QWidget* page = scroll->widget();
            SCOPED_TRACE(page->objectName().toStdString());
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
            EXPECT_LE(page->width(), scroll->viewport()->width());
            for (const QWidget* w : page->findChildren<QWidget*>())
                if (w->isVisible()) {
                    EXPECT_EQ(clipped(w), "");
                }
        }
    }
}

}  // namespace
}  // namespace ostil::gui
