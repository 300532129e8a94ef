#include "gui/qt_print_host.h"

#include "gui/painter_canvas.h"

#include <QApplication>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace ostil::gui {

bool QtPrintHost::print(const std::function<void(print::Canvas&)>& draw) {
    QPrinter printer(QPrinter::HighResolution);
    if (pdfPath_.isEmpty()) {
        QPrintDialog dialog(&printer, parent_);
        // The hourglass belongs to the printing, not to the dialog the user works in.
        if (busy_) QApplication::restoreOverrideCursor();
        const bool accepted = dialog.exec() == QDialog::Accepted;
        if (busy_) QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!accepted) return false;
        // "Print to file" prints at the resolution of a common office printer, as
        // the PDF tools do: label pictures, sized by printer pixels, come out on the
        // PDF as large as on paper rather than at the PDF's own high resolution.
        if (printer.outputFormat() == QPrinter::PdfFormat) printer.setResolution(kPdfDpi);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // A PDF shows what a common office printer prints: sizes that follow the
        // printer's resolution (label pictures) come out as they would on paper.
        printer.setResolution(kPdfDpi);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdfPath_);
    }
    PainterCanvas canvas(printer);
    draw(canvas);
    return true;
}

void QtPrintHost::setBusyCursor(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

}  // namespace ostil::gui
