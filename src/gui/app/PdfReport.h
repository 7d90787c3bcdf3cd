#pragma once

#include <QString>

// Lays out an HTML page on A4 pages and writes them as a PDF file; false when the file cannot
// be written.
bool WritePdfReport(const QString& path, const QString& html);
