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

#include <memory>
#include <set>
#include <string>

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

// The window as OstilSet starts it, in a language, on "Ostil S" (every page shown).
struct LayoutFixture : MainWindowFixture {
    std::unique_ptr<MainWindowView> view;
    explicit LayoutFixture(const char* language) {
        copyData("Cesky.lng");
        write("Config.ini", std::string("[Setup]\r\nLang=") + language + "\r\nCommunicator=0\r\n");
        recreate();
        view = std::make_unique<MainWindowView>(*window);
        view->show();
        view->startUp({});
        EXPECT_EQ(window->LanguageFile, folder.file(language));
    }
    QScrollArea* show(int treeEntry) {
        window->TreeView1Change(treeEntry);
        QApplication::processEvents();
        return qobject_cast<QScrollArea*>(view->pages()->currentWidget());
    }
};

int pageEntry(const char* tabSheet) {
    const auto& tree = mainwindow::pageTree();
    for (size_t i = 0; i < tree.size(); ++i)
        if (std::string(tree[i].page) == tabSheet) return static_cast<int>(i);
    return -1;
}

// At the smallest window, in either shipped language, every page fits the width
// of the window (it may scroll down, never sideways) and shows every text whole.
TEST(PageLayout, EveryPageFitsTheSmallestWindowWithoutSidewaysScrollOrClippedText) {
    for (const char* language : {"English.lng", "Cesky.lng"}) {
        SCOPED_TRACE(language);
        LayoutFixture f(language);
        f.view->resize(mainwindow::kMinWidth, mainwindow::kMinHeight);
        for (int i = 0; i < static_cast<int>(mainwindow::pageTree().size()); ++i) {
            QScrollArea* scroll = f.show(i);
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

// Groups stacked on a page read as one form: their fields start at one line and
// their lists are equally wide, at either window size and in either language.
TEST(PageLayout, FieldsOfStackedGroupsStartInOneColumnAndListsAreEquallyWide) {
    const char* const pages[] = {"TabSheet2", "TabSheet5", "TabSheet26", "TabSheet9", "TabSheet11"};
    for (const char* language : {"English.lng", "Cesky.lng"})
        for (QSize size : {QSize(mainwindow::kMinWidth, mainwindow::kMinHeight), QSize(1280, 900)}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(size.width()));
            LayoutFixture f(language);
            f.view->resize(size);
            for (const char* tabSheet : pages) {
                SCOPED_TRACE(tabSheet);
                const QWidget* page = f.show(pageEntry(tabSheet))->widget();
                std::set<int> fieldColumns, listWidths;
                for (const QLabel* label : page->findChildren<QLabel*>())
                    if (label->isVisible() && label->buddy())
                        fieldColumns.insert(label->buddy()->mapTo(page, QPoint()).x());
                for (const QComboBox* list : page->findChildren<QComboBox*>())
                    if (list->isVisible()) listWidths.insert(list->width());
                EXPECT_EQ(fieldColumns.size(), 1u);
                EXPECT_LE(listWidths.size(), 1u);
            }
        }
}

}  // namespace
}  // namespace ostil::gui
