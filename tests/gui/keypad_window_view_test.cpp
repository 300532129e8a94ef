// The keypad program's window offscreen, built as the program builds it, against
// the simulated keypad in virtual time.
#include "gui/keypad_window_view.h"

#include "gui/painter_canvas.h"
#include "keypad/keypad_catalogue.h"
#include "keypad/keypad_printout.h"
#include "print/recording_canvas.h"
#include "support/keypad_view_fixture.h"
#include "support/pdf_pages.h"
#include "keypad/keypad_window_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

// Constructing the fixture leaves the view disabled under the intro box; the first tick of virtual
// time hides the intro, enables the window and runs one exchange, so exchangeTexts holds exactly
// one text and StatusPanel2 shows the firmware the simulated keypad reported.
TEST(KeypadWindowView, StartsInCzechBehindTheIntro) {
    KeypadViewFixture f;
    ASSERT_EQ(f.view.pages()->count(), 2);
    EXPECT_EQ(f.view.pages()->tabText(0), "Nastavení");
    EXPECT_TRUE(f.view.windowTitle().startsWith("Klavin V"));
    // The window may be wider than kWidth but never narrower, so the check is a lower bound rather
    // than an equality.
    EXPECT_GE(f.view.width(), KeypadWindowView::kWidth);
    EXPECT_TRUE(f.view.introBox()->isVisible());
    EXPECT_FALSE(f.view.isEnabled());
    f.firstTick();
    EXPECT_FALSE(f.view.introBox()->isVisible());
    EXPECT_TRUE(f.view.isEnabled());
    EXPECT_EQ(f.view.exchangeTexts, std::vector<QString>{"Probíhá komunikace"});
    EXPECT_EQ(f.widget<QLabel>("StatusPanel2")->text(), "Firmware: 1.02");
    // Every control of the parameter set has its widget.
    for (const auto& p : keypad::keypadParameters()) EXPECT_NE(f.view.binder().widget(p.control()), nullptr) << p.control();
}

TEST(KeypadWindowView, ReadsEditsAndWritesThroughTheWidgets) {
    KeypadViewFixture f;
    f.firstTick();
    // Placing 40 at index 3 of the simulated memory before Read1 shows that a read carries that
    // memory cell into ComboBox1.
    f.keypad->memory()[3] = 40;
    f.action("Read1")->trigger();
    EXPECT_EQ(f.widget<QComboBox>("ComboBox1")->currentText(), "40");

    // The user connects the door phone, types two codes and picks a time.
    QTest::mouseClick(f.widget<QCheckBox>("CheckBox2"), Qt::LeftButton);
    // Edit12 is enabled by the click on CheckBox2, so its key clicks below depend on that click
    // coming first.
    EXPECT_TRUE(f.widget<QLineEdit>("Edit12")->isEnabled());
    // Page 1 must be current so its fields are shown and receive the key clicks.
    f.view.pages()->setCurrentIndex(1);
    QTest::keyClicks(f.widget<QLineEdit>("Edit1"), "12a34");
    QTest::keyClicks(f.widget<QLineEdit>("Edit12"), "56");
    // The letter in "12a34" is refused by the field, so only the digits arrive: "1234".
    EXPECT_EQ(f.widget<QLineEdit>("Edit1")->text(), "1234");
    // userSelect goes through the core form, not the widget; index 11 later reads back as the text
    // "6", so a combo's index and its text differ.
    f.core->form().userSelect("ComboBox7", 11);
    f.action("Zapsat1")->trigger();
    // ASSERT rather than EXPECT, because back() on an empty vector would be undefined.
    ASSERT_FALSE(f.ui.messages.empty());
    EXPECT_EQ(f.ui.messages.back().text, "Nastavení bylo zapsáno do klávesnice.");
    const auto& m = f.keypad->memory();
    EXPECT_EQ(m[1], 1);
    // Index 3 keeps the 40 read earlier, because writing sends the widget values back, including
    // those that came from a read.
    EXPECT_EQ(m[3], 40);
    EXPECT_EQ(m[9], 12);
    EXPECT_EQ(m[32], 0x21);
    EXPECT_EQ(m[84], 0x65);

    // New, then read back what was written.
    f.action("Novy1")->trigger();
    // Novy1 clears the fields, so the read after it must restore every value from the keypad
    // alone.
    EXPECT_EQ(f.widget<QLineEdit>("Edit1")->text(), "");
    f.action("Read1")->trigger();
    EXPECT_EQ(f.widget<QLineEdit>("Edit1")->text(), "1234");
    EXPECT_EQ(f.widget<QLineEdit>("Edit12")->text(), "56");
    EXPECT_EQ(f.widget<QComboBox>("ComboBox7")->currentText(), "6");
    EXPECT_TRUE(f.widget<QCheckBox>("CheckBox2")->isChecked());
    // The count of exchange texts pins how many exchanges the whole sequence ran; an extra or
    // dropped exchange fails here.
    EXPECT_EQ(f.view.exchangeTexts.size(), 7u);
}

TEST(KeypadWindowView, EscapeAndTheCloseBoxLeaveTheExchangeToItsEnd) {
    KeypadViewFixture f;
    f.firstTick();
    // The hook runs while the exchange dialog is open: both Escape and close() must be ignored, so
    // the dialog stays visible until the exchange finishes.
    f.view.duringExchange = [](QDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
    };
    f.keypad->memory()[3] = 40;
    f.action("Read1")->trigger();
    EXPECT_EQ(f.widget<QComboBox>("ComboBox1")->currentText(), "40");
    // The commands come back, and the next exchange runs.
    EXPECT_TRUE(f.action("Read1")->isEnabled());
    EXPECT_TRUE(f.action("Zapsat1")->isEnabled());
    // Clearing the hook and reading a new value (20) proves the ignored close left nothing that
    // blocks the next exchange.
    f.view.duringExchange = nullptr;
    f.keypad->memory()[3] = 20;
    f.action("Read1")->trigger();
    EXPECT_EQ(f.widget<QComboBox>("ComboBox1")->currentText(), "20");
}

TEST(KeypadWindowView, StatusPanelsStandStillAsTheClockTicks) {
    KeypadViewFixture f;
    f.firstTick();
    // timeAt sets the date and time captions of panels 3 and 4, lays the status bar out at once
    // and returns StatusPanel3's left edge; a short and a longest time must give the same edge.
    auto timeAt = [&](const char* date, const char* time) {
        f.core->form().panel(keypad::statusPanelName(3)).setCaption(date);
        f.core->form().panel(keypad::statusPanelName(4)).setCaption(time);
        // activate() applies the layout synchronously; without it the geometry would still show
        // the previous captions.
        f.view.statusBar()->layout()->activate();
        return f.widget<QLabel>("StatusPanel3")->geometry().left();
    };
    const int early = timeAt("1.1.2027", "9:5:7");
    EXPECT_EQ(timeAt("28.12.2027", "23:59:59"), early);
}

TEST(KeypadWindowView, EnglishReachesEveryWindow) {
    KeypadViewFixture f;
    // Qt's own buttons (message boxes, file and print dialogs) start in Czech too.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8("&Ano"));
    f.firstTick();
    // Which of the two entries holds English is read from the form's captions rather than assumed.
    const int entry = f.core->form().menuItem("english1").caption() == "English" ? 0 : 1;
    f.action(keypad::languageEntryName(entry).c_str())->trigger();
    EXPECT_EQ(f.view.pages()->tabText(1), "Switch codes");
    EXPECT_EQ(f.widget<QCheckBox>("CheckBox2")->text(), "ZemiDoorPhone connected");
    EXPECT_EQ(f.widget<QLabel>("StatusPanel1")->text(), "File: ");
    // After the switch, Qt's own strings follow the program into English.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes");
    f.action("Read1")->trigger();
    EXPECT_EQ(f.view.exchangeTexts.back(), "Communication in progress");
}

TEST(KeypadWindowView, ThePrintCommandWritesThePrintoutIntoAPdf) {
    KeypadViewFixture f;
    f.firstTick();
    f.view.pages()->setCurrentIndex(1);
    QTest::keyClicks(f.widget<QLineEdit>("Edit1"), "1234");
    const QString path = QString::fromStdString(f.folder.file("keypad.pdf"));
    // The print host writes to this PDF path, so triggering the print action needs no dialog.
    f.view.printHost().setPdfOutput(path);
    QAction* print = f.action("isk1");
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_TRUE(print->isEnabled());
    // No message means printing went without an error report; the action being enabled again means
    // printing has finished.
    EXPECT_TRUE(f.ui.messages.empty());

    const qsizetype pages = pdfPageCount(path);
    ASSERT_GT(pages, 0) << "no PDF written";

    // As many pages as the layout has on the PDF's page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(QtPrintHost::kPdfDpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(QString::fromStdString(f.folder.file("unused.pdf")));
    PainterCanvas measure(printer);
    print::RecordingCanvas expected(measure.pageWidth(), measure.pageHeight(), measure.dpiX());
    keypad::PrintKeypadSettings(expected, f.core->form(), {"1.1.2026", "&Tisk", "Ano", "Ne"});
    EXPECT_EQ(expected.pages, 1);
    EXPECT_EQ(pages, expected.pages);
}

}  // namespace
}  // namespace ostil::gui
