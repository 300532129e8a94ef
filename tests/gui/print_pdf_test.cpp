/*
 * Prints the settings into a PDF through the window's Print command and checks the file's page
 * count. The expected count comes from laying the same form out on a recording canvas sized for an
 * A4 PDF printer. That canvas measures text with the printer's own fonts. If the recording and the
 * real print break pages in different places, the counts differ and the test fails.
 */
#include "gui/main_window_view.h"
#include "gui/painter_canvas.h"
#include "params/button_fields.h"
#include "print/settings_printout.h"
#include "support/main_window_fixture.h"
#include "support/pdf_pages.h"

#include <QAction>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

// The printer the print host uses for a PDF file.
void asPdfPrinter(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(path);
}

// Records the layout with the widths the printer's fonts really have, so that the
// recording breaks pages exactly where the printer does.
class MeasuredRecording : public print::RecordingCanvas {
public:
    explicit MeasuredRecording(PainterCanvas& printer)
        : RecordingCanvas(printer.pageWidth(), printer.pageHeight(), printer.dpiX()), printer_(printer) {}
    // The measuring printer must hold the same font as the recording; otherwise textWidth would
    // measure with whatever font it had last.
    void setFont(const form::Font& f) override {
        RecordingCanvas::setFont(f);
        printer_.setFont(f);
    }
    int textWidth(const std::string& text) override { return printer_.textWidth(text); }

private:
    PainterCanvas& printer_;
};

TEST(SettingsPrintoutPdf, ThePrintCommandWritesEveryPageIntoThePdf) {
    MainWindowFixture f;
    f.startWithModel(MainWindowFixture::kVrdkModel);
    f.recreate();
    MainWindowView view(*f.window);
    view.startUp({});
    // Filling every button's first number makes the printout long enough to need more than one
    // page, as the expectation below requires.
    for (int b = 1; b <= params::kButtonCount; ++b) f.window->form().edit(params::firstNumberField(b)).setText("0601" + std::to_string(b));

    const QString path = QString::fromStdString(f.folder.file("settings.pdf"));
    view.printHost().setPdfOutput(path);
    QAction* print = view.findChild<QAction*>("Print1");
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_TRUE(print->isEnabled());

    const qsizetype pages = pdfPageCount(path);
    ASSERT_GT(pages, 0) << "no PDF written";

    QPrinter printer(QPrinter::HighResolution);
    asPdfPrinter(printer, QString::fromStdString(f.folder.file("unused.pdf")));
    PainterCanvas measure(printer);
    MeasuredRecording expected(measure);
    print::PrintSettings(expected, f.window->form(), {"OstilSet print", "Print Ostil Set", "01.01.2026", false});
    EXPECT_GT(expected.pages, 1);
    EXPECT_EQ(pages, expected.pages);
}

}  // namespace
}  // namespace ostil::gui
