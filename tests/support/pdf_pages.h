#pragma once
// The pages of a PDF file the printing wrote, counted from its page objects; -1
// when the file is missing or is no PDF.
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace ostil {

inline qsizetype pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = file.readAll();
    if (!pdf.startsWith("%PDF-")) return -1;
    return QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page(?!s)"));
}

}  // namespace ostil
