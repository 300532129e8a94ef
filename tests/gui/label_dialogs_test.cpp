// The label windows in the real window, offscreen: Print labels opens the model's
// dialog, typing and clicking reach the core, and Print writes a PDF.
#include "gui/main_window_view.h"

#include "labels/label_files.h"
#include "labels/panel_label_window.h"
#include "mainwindow/label_command.h"
#include "support/main_window_fixture.h"

#include "gui/qt_picture_files.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ostil::gui {
namespace {

// Each label test starts the core with a model, rebuilds the window, wraps it in a shown
// MainWindowView and sends all printing to labels.pdf in the test folder.
struct LabelViewFixture : MainWindowFixture {
    std::unique_ptr<MainWindowView> view;
    QString pdf;
    // Without `started` the test starts the window itself.
    explicit LabelViewFixture(int model, bool started = true) {
        startWithModel(model);
        recreate();
        view = std::make_unique<MainWindowView>(*window);
        view->show();
        if (started) view->startUp({});
        pdf = QString::fromStdString(folder.file("labels.pdf"));
        // The PDF output is set after startUp, so it is in place before any label window can
        // print.
        view->printHost().setPdfOutput(pdf);
    }
    void printLabels() { view->findChild<QAction*>("Printlabels1")->trigger(); }
    // When the file cannot be opened the result is empty, so a missing PDF fails the startsWith
    // checks instead of throwing.
    QByteArray pdfBytes() const {
        QFile file(pdf);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// A missing child is recorded as a non-fatal failure naming it; the pointer is returned unchanged,
// null included.
template <class T>
T* child(QDialog& d, const char* name) {
    T* w = d.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// runModal is replaced, so each modal dialog is handed to the lambda; here it is shown, waited for
// and driven by mouse and keys, and must be closed by the clicks before the lambda returns.
TEST(LabelDialogs, TwoButtonLabelsAreTypedAndPrintedToPdf) {
    LabelViewFixture f(4);  // "Zemi Ostil low cost": label kind "1"
    std::vector<std::string> seen;
    f.view->modalDialogs().runModal = [&](QDialog& d) {
        seen.push_back(d.objectName().toStdString());
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        if (d.objectName() == "TForm7") {
            EXPECT_EQ(d.windowTitle(), "Number of buttons on front panel");
            // Choosing RadioButton2 closes the button-count dialog by itself; no OK button is
            // pressed.
            QTest::mouseClick(child<QRadioButton>(d, "RadioButton2"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return;
        }
        EXPECT_EQ(d.windowTitle(), "Universal labels printer");
        EXPECT_EQ(child<QLabel>(d, "Label1")->text(), "2 buttons = two labels");
        // With two labels, Edit2 stays hidden.
        EXPECT_FALSE(child<QLineEdit>(d, "Edit2")->isVisible());
        // A whole label of capitals shows whole in its field.
        QLineEdit* first = child<QLineEdit>(d, "Edit1");
        QTest::keyClicks(first, "ING. NOVAK DVORAK MARKOVA");
        // The text's width must stay at least 10 pixels under the field's width, which leaves room
        // for the frame and the padding.
        EXPECT_LT(first->fontMetrics().horizontalAdvance(first->text()), first->width() - 10);
        QTest::keyClicks(child<QLineEdit>(d, "Edit13"), "Svoboda");
        // Button1 prints and closes the dialog; the PDF checks after printLabels confirm the
        // printing.
        QTest::mouseClick(child<QPushButton>(d, "Button1"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    };
    f.printLabels();
    // The button-count question comes first and the label printer second, each dialog once.
    EXPECT_EQ(seen, (std::vector<std::string>{"TForm7", "TForm14"}));
    const QByteArray pdf = f.pdfBytes();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // Both spellings are accepted because PDF writers may omit the space.
    EXPECT_TRUE(pdf.contains("/Type /Page") || pdf.contains("/Type/Page"));
}

// Every field shown lies inside the dialog, with room for its height.
void expectFieldsInside(QDialog& d, int expectedFields) {
    // Only visible fields are counted; each must lie inside the dialog's rect and be at least as
    // tall as its minimumSizeHint.
    int shown = 0;
    for (QLineEdit* e : d.findChildren<QLineEdit*>()) {
        if (!e->isVisible()) continue;
        ++shown;
        const QRect r(e->mapTo(&d, QPoint(0, 0)), e->size());
        EXPECT_TRUE(d.rect().contains(r)) << e->objectName().toStdString();
        EXPECT_GE(e->height(), e->minimumSizeHint().height()) << e->objectName().toStdString();
    }
    EXPECT_EQ(shown, expectedFields);
}

TEST(LabelDialogs, AfterTheBigLabelAnotherModelShowsAllItsFields) {
    LabelViewFixture f(4);
    // showing counts the label printer dialogs, not the button-count questions.
    int showing = 0;
    // Run as the program runs them: modally, closed by the user.
    f.view->modalDialogs().runModal = [&](QDialog& d) {
        // The driving code is queued with a zero timer so it runs inside d.exec()'s event loop;
        // exec() blocks, and the Escape key then ends it.
        QTimer::singleShot(0, &d, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            if (d.objectName() == "TForm7") {
                // RadioButton1 picks the big label for the first model.
                QTest::mouseClick(child<QRadioButton>(d, "RadioButton1"), Qt::LeftButton);
                return;
            }
            ++showing;
            // The first dialog shows 4 fields; after the switch to model 0 the second must show
            // 24, not the first model's layout.
            expectFieldsInside(d, showing == 1 ? 4 : 24);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        d.exec();
    };
    f.printLabels();
    // The model is changed through the core form, as the model box would change it.
    f.window->form().userSelect("ComboBox16", 0);  // "Ostil S": label kind "2"
    f.printLabels();
    EXPECT_EQ(showing, 2);
}

// In model 3's window Edit3 is disabled until RadioButton4 is chosen; Button1 prints but keeps the
// window open, and Button4 closes it.
TEST(LabelDialogs, TheFourPanelWindowPrintsToPdfAndStaysOpen) {
    LabelViewFixture f(3);  // "Ostil Zemi": label kind "4"
    bool shown = false;
    f.view->modalDialogs().runModal = [&](QDialog& d) {
        shown = true;
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.windowTitle(), "Print labels");
        QLineEdit* row3 = child<QLineEdit>(d, "Edit3");
        EXPECT_FALSE(row3->isEnabled());
        QTest::mouseClick(child<QRadioButton>(d, "RadioButton4"), Qt::LeftButton);
        EXPECT_TRUE(row3->isEnabled());
        EXPECT_TRUE(child<QPushButton>(d, "Button6")->isEnabled());
        QTest::keyClicks(child<QLineEdit>(d, "Edit1"), "Rodina Novakova");
        QTest::keyClicks(row3, "Byt 12");
        QTest::mouseClick(child<QPushButton>(d, "Button1"), Qt::LeftButton);
        // Printing leaves the window open, so more labels can be printed.
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(child<QPushButton>(d, "Button4"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    };
    f.printLabels();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(f.pdfBytes().startsWith("%PDF-"));
    // Row 2 of the sheet holds Edit3's text, so the typed text reached the core's sheet.
    EXPECT_EQ(f.window->labelWindows().panelLabels().sheet().rows[2], "Byt 12");
}

// A label file named at start (a double-click on it) opens its label window over the
// started main window with the file read; the settings stay the new ones.
TEST(LabelDialogs, ALabelFileNamedAtStartOpensInItsWindow) {
    // Both label file kinds are tried; started is false so that startUp can receive the file's
    // path.
    for (const char* name : {"start.BVL", "start.idl"}) {
        SCOPED_TRACE(name);
        LabelViewFixture f(0, false);  // "Ostil S": button labels of kind "2"
        const std::string path = f.folder.file(name);
        // An .idl file is written as a panel sheet and a .BVL file as a button sheet, each with
        // "Dvořák" in its first field.
        const bool panels = std::string(name).ends_with(".idl");
        if (panels) {
            labels::PanelLabelSheet sheet;
            sheet.rows[0] = "Dvořák";
            ASSERT_TRUE(labels::writePanelLabelFile(path, sheet));
        } else {
            labels::ButtonLabelSheet sheet;
            sheet.texts[0] = "Dvořák";
            ASSERT_TRUE(labels::writeButtonLabelFile(path, sheet));
        }
        std::vector<std::string> seen;
        // The dialog is not closed here: the lambda records its name and checks that Edit1 holds
        // the text read from the file.
        f.view->modalDialogs().runModal = [&](QDialog& d) {
            seen.push_back(d.objectName().toStdString());
            EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), "Dvořák");
        };
        f.view->startUp({path});
        // The label window opens after start through posted events, so the test waits up to 10000
        // ms for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !seen.empty(); }, 10000));
        EXPECT_EQ(seen, std::vector<std::string>{panels ? "TForm5" : "TForm14"});
        EXPECT_EQ(f.window->labelWindows().labelFileName(), path);
        // The label file does not become the settings file; the settings stay unnamed and new.
        EXPECT_EQ(f.window->settingsFileName(), "");
        EXPECT_TRUE(f.ui.messages.empty());
    }
}

// The four-panel window keeps its size, and a picture takes the place of the rows
// it replaces: nothing below it moves.
TEST(LabelDialogs, APictureChosenInTheFourPanelWindowMovesNothing) {
    LabelViewFixture f(3);
    // A 220 by 80 bitmap serves as the picture; the dialog must keep its size whatever the
    // picture's size.
    QImage logo(220, 80, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(QString::fromStdString(f.folder.file("logo.bmp"))));
    bool shown = false;
    f.view->modalDialogs().runModal = [&](QDialog& d) {
        shown = true;
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.size(), QSize(labels::PanelLabelWindow::kWidth, labels::PanelLabelWindow::kHeight));
        QTest::mouseClick(child<QRadioButton>(d, "RadioButton4"), Qt::LeftButton);
        // The radio's effects settle before the positions below are recorded.
        QApplication::processEvents();
        auto place = [&d](const char* name) { return child<QWidget>(d, name)->mapTo(&d, QPoint()); };
        // These widgets lie below the rows the picture replaces; each must keep its place.
        const std::vector<const char*> below = {"Edit5", "Edit6", "Button6", "Edit11", "GroupBox1", "Button1"};
        std::vector<QPoint> before;
        for (const char* name : below) before.push_back(place(name));
        // openChoice is the answer the fixture's ui gives to the file choice Button6 opens.
        f.ui.openChoice = f.folder.file("logo.bmp");
        QTest::mouseClick(child<QPushButton>(d, "Button6"), Qt::LeftButton);
        // The layout settles (its requests are posted events).
        QApplication::processEvents();
        QApplication::processEvents();
        d.layout()->activate();
        QLabel* preview = child<QLabel>(d, "Image1");
        EXPECT_TRUE(preview->isVisible());
        // Edit1 is hidden because the picture takes the place of the rows.
        EXPECT_FALSE(child<QLineEdit>(d, "Edit1")->isVisible());
        for (size_t i = 0; i < below.size(); ++i) EXPECT_EQ(place(below[i]), before[i]) << below[i];
        EXPECT_EQ(d.size(), QSize(labels::PanelLabelWindow::kWidth, labels::PanelLabelWindow::kHeight));
        // Every field and button lies inside the window.
        for (QWidget* w : d.findChildren<QWidget*>())
            if (w->isVisible()) EXPECT_TRUE(d.rect().contains(QRect(w->mapTo(&d, QPoint()), w->size()))) << w->objectName().toStdString();
        // Hiding the dialog ends it, so runModal returns to printLabels.
        d.hide();
    };
    f.printLabels();
    EXPECT_TRUE(shown);
}

// sizeOf gives the size of a real image and nothing for a missing file, a FIFO or a directory.
TEST(QtPictureFiles, ReadsPictureSizesAndRefusesWhatIsNoRegularFile) {
    TempDir dir;
    QImage image(220, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(QString::fromStdString(dir.file("logo.bmp"))));
    const QtPictureFiles pictures;
    EXPECT_EQ(pictures.sizeOf(dir.file("logo.bmp")), (print::PictureSize{220, 80}));
    EXPECT_FALSE(pictures.sizeOf(dir.file("gone.bmp")));
    // A FIFO named as a picture must not block the window.
    ASSERT_EQ(::mkfifo(dir.file("pipe.bmp").c_str(), 0600), 0);
    EXPECT_FALSE(pictures.sizeOf(dir.file("pipe.bmp")));
    // A directory is refused as well.
    EXPECT_FALSE(pictures.sizeOf(dir.path()));
}

}  // namespace
}  // namespace ostil::gui
