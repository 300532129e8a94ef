#include "gui/main_window_view.h"

#include "mainwindow/main_window_form.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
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
    QWidget* currentPage() { return qobject_cast<QScrollArea*>(view->pages()->currentWidget())->widget(); }
};

TEST(MainWindowView, BuildsEveryPageAndFollowsTheTree) {
    ViewFixture f;
    EXPECT_EQ(f.view->pages()->count(), mainwindow::kPageCount);
    EXPECT_GE(f.view->width(), mainwindow::kMinWidth);
    EXPECT_GE(f.view->height(), mainwindow::kMinHeight);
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
    f.window->Timer2Timer();
    EXPECT_EQ(f.labelText("StatusPanel0"), "USB: OK-Ostil");
    EXPECT_EQ(f.labelText("StatusPanel4"), "Local");
    EXPECT_TRUE(f.view->findChild<QAction*>("Readparameters1")->isEnabled());
    EXPECT_FALSE(f.view->findChild<QAction*>("Communicationport1")->isEnabled());
}

TEST(MainWindowView, LogMenuRunsThroughTheCore) {
    ViewFixture f;
    QAction* log = f.view->findChild<QAction*>("LogFile1");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->text(), "LogFile is disable");
    log->trigger();
    EXPECT_EQ(log->text(), "LogFile is enable");
    EXPECT_TRUE(f.window->log().LogEnabled());
}

}  // namespace
}  // namespace ostil::gui
