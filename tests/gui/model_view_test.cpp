/*
 * Checks that choosing another door-phone model swaps the picture on the model page and hides the
 * button pages that model lacks. The test fires the list's activated signal as a user pick would.
 * It then reads the form's image path, the label's pixels and the hidden items of the page tree.
 */
#include "gui/main_window_view.h"

#include "support/main_window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

TEST(ModelView, PickingAModelShowsItsPictureAndItsButtonPages) {
    MainWindowFixture f;
    f.startWithModel(0);  // "Ostil S": up to 99 buttons
    MainWindowView view(*f.window);
    view.show();
    view.startUp({});

    auto* picture = qobject_cast<QLabel*>(view.binder().widget("Image3"));
    auto* box = qobject_cast<QComboBox*>(view.binder().widget("ComboBox16"));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    const QImage before = picture->pixmap().toImage();
    EXPECT_EQ(box->count(), 5);
    EXPECT_EQ(box->currentText(), "Ostil S");

    emit box->activated(2);  // the user picks "Ostil 4070", four fixed buttons
    EXPECT_EQ(f.window->form().image("Image3").picture(), f.folder.file("ostil_4070.jpg"));
    EXPECT_FALSE(picture->pixmap().isNull());
    // Comparing pixels with the picture taken before the pick shows that the label was redrawn,
    // not merely left non-empty.
    EXPECT_NE(picture->pixmap().toImage(), before);
    int hiddenPages = 0;
    for (QTreeWidgetItemIterator it(view.tree()); *it; ++it)
        if ((*it)->isHidden()) ++hiddenPages;
    EXPECT_EQ(hiddenPages, 9);  // only the first button page stays
}

}  // namespace
}  // namespace ostil::gui
