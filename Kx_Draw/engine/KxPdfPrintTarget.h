#pragma once
// KxPdfPrintTarget: a print target that writes a PDF file of pages of a given size and resolution without
// unprintable margins (a PDF printer; the tests read its pages back with pdfinfo).
//
// UI thread only.

#include "engine/KxPrintTarget.h"

#include <QPageSize>

#include <memory>

class QPainter;
class QPdfWriter;

class KxPdfPrintTarget : public KxPrintTarget
{
public:
    /// Pages of paperMm (width x height as seen) at dpi dots per inch, written to file.
    KxPdfPrintTarget(const QString& file, const QSizeF& paperMm, int dpi);
    ~KxPdfPrintTarget() override;
    KxPdfPrintTarget(const KxPdfPrintTarget&) = delete;
    KxPdfPrintTarget& operator=(const KxPdfPrintTarget&) = delete;

    int StartDoc(const QString& documentName) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;
    /// Ends the writing and removes the file.
    int AbortDoc() override;
    QSizeF PageSizeMm() const override;
    QSize PageSizePixels() const override;
    bool SetPaperSizeMm(const QSizeF& paper) override;
    QPainter* Painter() override;
    /// Pages ended in the document.
    int GetPageCount() const { return m_nPages; }

private:
    QString m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    int m_nPages = 0;
    bool m_bInDoc = false;
    bool m_bPageOpen = false;
};
