#pragma once
// KxEditPrintPreview: the print preview window of the editor's document view. It shows the pages in use of a
// print job prepared for a preview (KxEditPrintJob::PreparePreview), each drawn by the job (PrintFramePage), on a
// printer of the page layout and resolution of the application's printer, so that the pages look as printed.
//
// Its bar is the framework preview's: "&Drucken..." (closes the window with kPrint; the caller then prints the
// prepared job), "&Nächste Seite", "&Vorherige Seite", "&Zwei Seiten" / "&Eine Seite", "Ver&größern",
// "Ver&kleinern" and "&Schließen" (as Escape and the close box). The status line shows "Seite n von N".
//
// UI thread only.

#include <QDialog>
#include <QKeySequence>
#include <QString>
#include <cstdint>
#include <memory>

class KxEditPrintJob;
class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

class KxEditPrintPreview : public QDialog
{
public:
    /// The template id under which the window runs modally (the framework's preview command).
    static constexpr unsigned kTemplateId = 57609;
    /// The window's result when the user chose "&Drucken...".
    static constexpr int kPrint = 2;

    /// A preview of `pages` pages in use of the job; null without the application's printer.
    static std::unique_ptr<KxEditPrintPreview> Create(KxEditPrintJob& job, std::int64_t pages, QWidget* parent);
    ~KxEditPrintPreview() override;

    /// Shows the window modally; kPrint when the user chose to print, else 0.
    int Run();
    /// Draws the pages in use, one printer page each, on the printer (the preview's own or, e.g., a PDF file).
    void PaintPages(QPrinter* printer);
    /// The preview's printer: the page layout and resolution of the application's printer.
    QPrinter* Printer() const;
    /// The pages the preview shows.
    int PageCount() const;
    /// The status line ("Seite n von N").
    QString StatusText() const;

private:
    KxEditPrintPreview(KxEditPrintJob& job, std::int64_t pages, std::unique_ptr<QPrinter> printer, QWidget* parent);
    /// The bar with the framework preview's commands.
    QToolBar* MakeBar();
    QAction* AddCommand(const QString& text, const QKeySequence& key);
    /// The status line and the page commands after the page shown changed.
    void UpdateStatus();
    /// Moves to the page (the setting of the preview does not tell).
    void ShowPage(int page);
    void ToggleTwoPages();

    KxEditPrintJob& m_job;
    const std::int64_t m_pages;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_status = nullptr;
    QAction* m_next = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_twoPages = nullptr;
};
