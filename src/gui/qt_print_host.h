#pragma once
// Printing for the core with Qt: the system's print dialog ("Print to file" gives a
// PDF) and the hourglass cursor.
#include "print/print_host.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QPrinter;

#include <string>

namespace ostil::gui {

class QtPrintHost : public print::PrintHost {
public:
    explicit QtPrintHost(QWidget* parent = nullptr) : parent_(parent) {}
    void setParentWidget(QWidget* w) { parent_ = w; }
    static constexpr int kPdfDpi = 600;
    // Prints every job to this PDF file (A4, 600 dpi) without showing the dialog; an empty
    // path brings the dialog back. For tools and tests. The PDF is drawn aside and
    // saved as every file is (atomic_file.h): a job that fails leaves the file as it was.
    void setPdfOutput(const QString& path) { pdfPath_ = path; }
    // Why the last job to a PDF file did not save it; empty when it did.
    const std::string& pdfError() const { return pdfError_; }

    bool print(const std::function<void(print::Canvas&)>& draw) override;
    void setBusyCursor(bool busy) override;

private:
    // A printout of every page of both programs is a few megabytes at most.
    static constexpr std::size_t kPdfLimit = std::size_t{1} << 30;
    bool printToPdf(QPrinter& printer, const std::function<void(print::Canvas&)>& draw);
    QPointer<QWidget> parent_;
    QString pdfPath_;
    std::string pdfError_;
    bool busy_ = false;
};

}  // namespace ostil::gui
