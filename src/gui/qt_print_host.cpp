#include "gui/qt_print_host.h"

#include "gui/painter_canvas.h"
#include "platform/atomic_file.h"
#include "platform/outside_file.h"

#include <QApplication>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <string_view>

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
        return printToPdf(printer, draw);
    }
    PainterCanvas canvas(printer);
    draw(canvas);
    return true;
}

bool QtPrintHost::printToPdf(QPrinter& printer, const std::function<void(print::Canvas&)>& draw) {
    pdfError_.clear();
    const std::string target = pdfPath_.toStdString();
    if (std::string why = whyFileCannotBeSaved(target); !why.empty()) {
        pdfError_ = why;
        return false;
    }
    // Drawn into a private folder first: the PDF replaces the file only when whole.
    QTemporaryDir aside;
    if (!aside.isValid()) {
        pdfError_ = "no temporary folder for the printout (" + aside.errorString().toStdString() + ")";
        return false;
    }
    const QString drawn = aside.filePath("printout.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A PDF shows what a common office printer prints: sizes that follow the
    // printer's resolution (label pictures) come out as they would on paper.
    printer.setResolution(kPdfDpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(drawn);
    {
        PainterCanvas canvas(printer);
        draw(canvas);
    }
    // Qt does not tell a failed write: a whole PDF ends with its end-of-file marker.
    const OutsideFile pdf = readOutsideFile(drawn.toStdString(), kPdfLimit);
    const std::string_view bytes = pdf.bytes;
    const size_t marker = bytes.rfind("%%EOF");
    if (!pdf.ok() || marker == std::string_view::npos || bytes.find_first_not_of("\r\n ", marker + 5) != std::string_view::npos) {
        pdfError_ = "the printout could not be drawn whole (" +
                    (pdf.ok() ? std::string("no space left for it in the temporary folder?") : pdf.reason) + ")";
        return false;
    }
    return writeFileAtomically(target, pdf.bytes, &pdfError_);
}

void QtPrintHost::setBusyCursor(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

}  // namespace ostil::gui
