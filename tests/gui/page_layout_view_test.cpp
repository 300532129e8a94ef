#include "gui/main_window_view.h"

#include "document/main_window_form.h"
#include "params/button_fields.h"
#include "support/main_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

#include <algorithm>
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
        EXPECT_EQ(window->languageFile(), folder.file(language));
    }
    QScrollArea* show(int treeEntry) {
        window->TreeView1Change(treeEntry);
        QApplication::processEvents();
        return qobject_cast<QScrollArea*>(view->pages()->currentWidget());
    }
};

int pageEntry(const char* tabSheet) {
    const auto& tree = document::pageTree();
    for (size_t i = 0; i < tree.size(); ++i)
        if (std::string(tree[i].page) == tabSheet) return static_cast<int>(i);
    return -1;
}

int pageCount() { return static_cast<int>(document::pageTree().size()); }

// Every page fits the width of the window (it may scroll down, never sideways) and
// shows every text whole.
void expectEveryPageFits(LayoutFixture& f) {
    for (int i = 0; i < pageCount(); ++i) {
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

void showEveryPage(LayoutFixture& f) {
    for (int i = 0; i < pageCount(); ++i) f.show(i);
}

void resizeTo(LayoutFixture& f, QSize size) {
    f.view->resize(size);
    QApplication::processEvents();
}

// At the smallest window, in either shipped language.
TEST(PageLayout, EveryPageFitsTheSmallestWindowWithoutSidewaysScrollOrClippedText) {
    for (const char* language : {"English.lng", "Cesky.lng"}) {
        SCOPED_TRACE(language);
        LayoutFixture f(language);
        resizeTo(f, {document::kMinWidth, document::kMinHeight});
        expectEveryPageFits(f);
    }
}

// A window widened and made small again lays every page out for the small width:
// whether the pages were seen wide, and after a language chosen while it was wide.
TEST(PageLayout, EveryPageFitsAgainAfterTheWindowWasWidenedAndShrunk) {
    const QSize small(document::kMinWidth, document::kMinHeight);
    for (const char* language : {"English.lng", "Cesky.lng"}) {
        SCOPED_TRACE(language);
        LayoutFixture f(language);
        resizeTo(f, {1280, 800});
        showEveryPage(f);
        resizeTo(f, small);
        expectEveryPageFits(f);

        SCOPED_TRACE("after a language switch while wide");
        resizeTo(f, {1280, 800});
        showEveryPage(f);
        f.window->form().userClick("Language1");
        const std::string other = std::string(language) == "English.lng" ? "Cesky" : "English";
        for (const std::string& entry : document::languageMenuEntries())
            if (f.window->form().menuItem(entry).caption() == other) f.window->form().userClick(entry);
        QApplication::processEvents();
        ASSERT_EQ(f.window->languageFile(), f.folder.file(other + ".lng"));
        showEveryPage(f);
        resizeTo(f, small);
        expectEveryPageFits(f);
    }
}

// Groups stacked on a page read as one form: their fields start at one line and
// their lists are equally wide, at either window size and in either language.
TEST(PageLayout, FieldsOfStackedGroupsStartInOneColumnAndListsAreEquallyWide) {
    const char* const pages[] = {"TabSheet2", "TabSheet5", "TabSheet26", "TabSheet9", "TabSheet11"};
    for (const char* language : {"English.lng", "Cesky.lng"})
        for (QSize size : {QSize(document::kMinWidth, document::kMinHeight), QSize(1280, 900)}) {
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

// A label beside a field sits on the field's text line: the label in front of it
// (when it takes one line) and the unit after it.
TEST(PageLayout, LabelsAndUnitsShareTheirFieldsTextLine) {
    LayoutFixture f("English.lng");
    f.view->resize(1280, 900);
    auto centre = [](const QWidget* w, const QWidget* page) { return w->mapTo(page, QPoint(0, w->height() / 2)).y(); };
    int rows = 0;
    for (int i = 0; i < static_cast<int>(document::pageTree().size()); ++i) {
        const QWidget* page = f.show(i)->widget();
        SCOPED_TRACE(page->objectName().toStdString());
        for (const QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().contains('\n')) continue;
            const QWidget* field = label->buddy();
            // A unit (or the timetable's ":"): the label right after a field on its line.
            if (!field)
                for (const QWidget* sibling : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    const bool isField = qobject_cast<const QLineEdit*>(sibling) || qobject_cast<const QComboBox*>(sibling);
                    const bool sameLine = sibling->geometry().top() <= label->geometry().center().y() &&
                                          label->geometry().center().y() <= sibling->geometry().bottom();
                    if (isField && sameLine && sibling->x() < label->x() && (!field || sibling->x() > field->x())) field = sibling;
                }
            if (!field || !field->isVisible()) continue;
            ++rows;
            EXPECT_NEAR(centre(label, page), centre(field, page), 1) << label->text().toStdString();
        }
    }
    EXPECT_GT(rows, 100);
}

// A phone number of the longest kind shows whole in its field, at either window
// size and in either language, with no sideways scroll of its page.
TEST(PageLayout, PhoneNumberFieldsShowAllTheirCharacters) {
    const QString longest = QString("*12#004212345678901234P5").left(params::kNumberRecordLength);
    ASSERT_EQ(longest.size(), params::kNumberRecordLength);
    for (const char* language : {"English.lng", "Cesky.lng"})
        for (QSize size : {QSize(document::kMinWidth, document::kMinHeight), QSize(1280, 800)}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(size.width()));
            LayoutFixture f(language);
            resizeTo(f, size);
            QScrollArea* scroll = f.show(pageEntry(params::buttonPageName(0).c_str()));
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
            for (const std::string& name : {params::firstNumberField(1), params::secondNumberField(10)}) {
                auto* field = qobject_cast<QLineEdit*>(f.view->binder().widget(name));
                ASSERT_NE(field, nullptr);
                field->setText(longest);
                field->setCursorPosition(longest.size());
                QStyleOptionFrame option;
                option.initFrom(field);
                option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
                const QRect text = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
                constexpr int kLineEditMargins = 2 * 2;  // QLineEdit's own, inside its contents
                EXPECT_LE(field->fontMetrics().horizontalAdvance(longest), text.width() - kLineEditMargins) << name;
                EXPECT_LE(field->mapTo(scroll->viewport(), QPoint(field->width(), 0)).x(), scroll->viewport()->width()) << name;
            }
            // A wide window has room for a button's two numbers side by side.
            const QWidget* first = f.view->binder().widget(params::firstNumberField(1));
            const QWidget* second = f.view->binder().widget(params::secondNumberField(1));
            if (size.width() >= 1280) EXPECT_EQ(first->mapTo(scroll->widget(), QPoint()).y(), second->mapTo(scroll->widget(), QPoint()).y());
        }
}

// Picking a model without a basic-module field hides that field; the model list
// above it stays where it was.
TEST(PageLayout, ModelListKeepsItsPlaceWhenTheBasicModuleFieldHides) {
    LayoutFixture f("English.lng");
    f.view->resize(document::kMinWidth, document::kMinHeight);
    const QWidget* page = f.show(pageEntry("TabSheet25"))->widget();
    const QWidget* models = f.view->binder().widget("ComboBox16");
    const QPoint before = models->mapTo(page, QPoint());
    ASSERT_TRUE(f.view->binder().widget("Edit91")->isVisible());
    const auto& items = f.window->form().combo("ComboBox16").items();
    const auto noBasicModule = std::find(items.begin(), items.end(), "Ostil 4070");
    ASSERT_NE(noBasicModule, items.end());
    f.window->form().userSelect("ComboBox16", static_cast<int>(noBasicModule - items.begin()));
    QApplication::processEvents();
    EXPECT_FALSE(f.view->binder().widget("Edit91")->isVisible());
    EXPECT_EQ(models->mapTo(page, QPoint()), before);
}

}  // namespace
}  // namespace ostil::gui
