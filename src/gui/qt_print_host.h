#pragma once
// Printing for the core with Qt: the system's print dialog ("Print to file" gives a
// PDF) and the hourglass cursor.
#include "print/print_host.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace ostil::gui {

class QtPrintHost : public print::PrintHost {
public:
    explicit QtPrintHost(QWidget* parent = nullptr) : parent_(parent) {}
    void setParentWidget(QWidget* w) { parent_ = w; }
    static constexpr int kPdfDpi = 600;
    // Prints every job to this PDF file (A4, 600 dpi) without showing the dialog; an empty
    // path brings the dialog back. For tools and tests.
    void setPdfOutput(const QString& path) { pdfPath_ = path; }

    bool print(const std::function<void(print::Canvas&)>& draw) override;
    void setBusyCursor(bool busy) override;

private:
    QPointer<QWidget> parent_;
    QString pdfPath_;
    bool busy_ = false;
};

}  // namespace ostil::gui
