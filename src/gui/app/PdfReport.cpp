/*
 * Renders HTML onto A4 portrait pages with 15 mm margins, checking the file can be written before
 * printing and checking the PDF header afterwards.
 */
#include "gui/app/PdfReport.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>

bool WritePdfReport(const QString& path, const QString& html)
{
    // The printer reports no write error: the file is tried first.
    {
        // Opening the file write-only empties it, and the probe closes at the end of this block,
        // before the printer opens it.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer);
    QFile written(path);
    // A missing, empty or non-PDF output file gives false.
    return written.open(QIODevice::ReadOnly) && written.read(4) == "%PDF";
}
