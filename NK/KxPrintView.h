#pragma once
// KxPrintView: the "Printing" view of the file manager's right column. The user selects files in the left pane and
// presses "&Start >>"; the view detects the file type (text or one of the suite's data files, see KxPrintFormat),
// writes the print file (data records laid out by the type's print format, groups of grouped files on pages of
// their own), lets the print parameters of the suite (CPrintParams, section "PrintDialog") cut it into pages and
// shows the current sheet as two small previews, the front page and, for two-sided output (mode 2 and above), the
// reverse page. "&Options..." opens the print sheet, "&Print" runs the print job: every page with the page header,
// the title lines of the format (group fields filled in) and its lines of the print file, optionally with the
// record numbers of the source in the left margin; mode 1 sends the pages last to first, manual duplex (modes 3 and
// 4) sends the reverse pages in a second job after the user has turned the stack (mode 4 last to first).
//
// Pending steps (RunThePrintView): the file table when the selection changed, the print file, the page table and
// the page shown, each only when marked. Questions and messages go to the view's feedback.
// Trace lines begin with "PrntView.". UI thread only.

#include "KxPrintFile.h"
#include "KxPrintFormat.h"

#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CPrintParams;
class KxFeedback;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QToolButton;

/// One group of a grouped file: its header record and the print-file lines of its records (from 1).
struct tagPRINTGROUP
{
    QString Name;
    unsigned Flags = 0;
    double Values[3] = {0.0, 0.0, 0.0};
    std::int64_t FirstLine = 0;
    std::int64_t LastLine = 0;
};

class KxPrintView : public QWidget
{
public:
    /// The selected files of the left pane (full paths, in the pane's order).
    using SelectionSource = std::function<QStringList()>;

    explicit KxPrintView(SelectionSource selection, QWidget* parent = nullptr);
    ~KxPrintView() override;

    /// Questions and messages of the view (default: the program's feedback).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// The status bar's help pane: while the view is shown it gets the tool tip of the control under the mouse, or
    /// "Print the selected files"; when the view goes it is emptied.
    using HelpPane = std::function<void(const QString&)>;
    void SetHelpPane(HelpPane pane);

    // ---- Steps ------------------------------------------------------------------------------------------------
    /// "&Start >>": takes the selection of the left pane and prepares its pages.
    void OnStart();
    void RunThePrintView();
    /// Makes a type current (loads its format, rebuilds the print file).
    void SetFileType(int type);
    int GetFileType() const { return m_Type; }
    bool LoadFormat();
    /// Writes the print file; the lines written.
    std::int64_t BuildPrintFile();
    /// The path of the selected file that a print-file line (from 1) belongs to; empty before the first.
    QString GetFileNameOfLine(std::int64_t line) const;
    CPrintParams* GetPrintParams();
    KxPrintFile& GetPrintFile() { return m_PrintFile; }
    const std::vector<unsigned>& GetLineRecords() const { return m_LineRecords; }
    const std::vector<tagPRINTGROUP>& GetGroups() const { return m_Groups; }
    std::int64_t GetLineCount() const { return m_LineCount; }

    // ---- Paging -----------------------------------------------------------------------------------------------
    void SetCurrentPage(std::int64_t page, bool updateSheet = true);
    std::int64_t GetCurrentPage() const { return m_CurrentPage; }
    std::int64_t GetLastPage() const { return m_LastPage; }
    void OnFlipBackwards();
    void OnFlipForwards();
    bool CanFlipBackwards() const;
    bool CanFlipForwards() const;
    void OnSheetChanged();
    bool IsTwoSided() const;
    /// The areas of the front and the reverse preview.
    QWidget* GetFrontPreview() const { return m_pFront; }
    QWidget* GetReversePreview() const { return m_pReverse; }
    /// Draws a page of the sheet (the front page, or the reverse page when two-sided) scaled into the area.
    void DrawSheetPage(QPainter& painter, const QRect& area, std::int64_t page, bool front);
    /// "&Zoom in", "Detail View" and a double click on a preview: the current sheet in a large preview.
    void OnFilePrintPreview();

    // ---- Pages ------------------------------------------------------------------------------------------------
    void PrintHeader(QPainter& painter, std::int64_t page);
    void PrintPage(QPainter& painter, std::int64_t page);
    int FindGroupOfLine(std::int64_t line) const;
    void FillGroupFields(QString& titleLine, int group) const;
    /// "&Print": the print job; the pages sent.
    int OnFilePrint();
    void OnOptions();
    void OnFormat();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateControls();
    void UpdateControls();
    void ShowSelectedFiles();
    void ShowHelp(const QString& text) const;
    bool BuildFileTable();
    void BuildPageTable();
    void ApplyLayout();
    void WriteTextFile(const QString& path, int index);
    void WriteDataFile(const QString& path, int index);
    void AddPrintLine(const QString& text, unsigned record, int fileIndex, bool& firstPending);
    void AddFormFeed();
    QRect PositionPage(const QRect& area) const;
    KxFeedback& Feedback() const;

    SelectionSource m_Selection;
    KxFeedback* m_pFeedback = nullptr;
    HelpPane m_HelpPane;
    std::unique_ptr<CPrintParams> m_pParams;
    KxPrintFile m_PrintFile;
    std::unique_ptr<KxPrintFormat> m_pFormat;
    int m_Type = -1;
    QStringList m_Files;
    std::vector<std::int64_t> m_FileStartLines;
    std::vector<unsigned> m_LineRecords;
    std::vector<tagPRINTGROUP> m_Groups;
    std::int64_t m_LineCount = 0;
    std::int64_t m_CurrentPage = 1;
    std::int64_t m_LastPage = 1;
    bool m_bFilesLoaded = false;
    bool m_bFilesChanged = false;
    bool m_bRebuildFile = false;
    bool m_bRebuildPages = false;
    bool m_bShowPage = false;
    bool m_bInitialised = false;

    QPushButton* m_pStart = nullptr;
    QLabel* m_pFileNames = nullptr;
    QComboBox* m_pTypes = nullptr;
    QPushButton* m_pFormatButton = nullptr;
    QWidget* m_pFront = nullptr;
    QWidget* m_pReverse = nullptr;
    QLabel* m_pFrontNumber = nullptr;
    QLabel* m_pReverseNumber = nullptr;
    QLineEdit* m_pSheet = nullptr;
    QToolButton* m_pBackwards = nullptr;
    QToolButton* m_pForwards = nullptr;
    QPushButton* m_pZoom = nullptr;
    QPushButton* m_pOptions = nullptr;
    QPushButton* m_pPrint = nullptr;
};
