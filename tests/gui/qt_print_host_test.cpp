// The print dialog of the window layer: "Print to file" gives a PDF at the
// resolution of a common office printer.
#include "gui/qt_print_host.h"

#include "support/temp_dir.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

TEST(QtPrintHost, PrintToFileUsesTheOfficePrinterResolution) {
    TempDir folder;
    const QString pdf = QString::fromStdString(folder.file("out.pdf"));
    QtPrintHost host;
    bool dialogSeen = false;
    // The user picks "Print to file" and confirms.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialogSeen = true;
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->accept();
    });
    int dpi = 0;
    EXPECT_TRUE(host.print([&](print::Canvas& canvas) {
        dpi = canvas.dpiX();
        canvas.beginDocument("test");
        canvas.endDocument();
    }));
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(dpi, QtPrintHost::kPdfDpi);
}

}  // namespace
}  // namespace ostil::gui
