#pragma once
// CPrintParams: the settings and the page layout of every text print job of the suite.
//
// It keeps the margins (millimetres), a header font and a text font, two header texts (first page,
// following pages) with their header files, the output mode (single-sided, reversed, duplex by the
// printer, manual duplex in two passes), copies, colour, line numbers, a blank line after every block
// of lines, what to print (all lines, the selected text, the marked lines), the metrics of the current
// printer layout (device pixels, filled by the print sheet's layout step) and the page table that maps
// every page to a range of text lines.
//
// Settings: user scope, section "PrintDialog" (general setup) or "PrintDialog1" ... "PrintDialog8"
// (stored setups); header files "PRINT1.HDR" (first page) and "PRINT.HDR" (following pages, or every
// page with EQUALTOP), "MY<n>PRINT1.HDR"/"MY<n>PRINT.HDR" for stored setup n, searched in the project
// configuration folder, the user folder and the regional folder in this order.
//
// Line numbers follow the layout source: from 1 for a file source, from 0 in the editor.
// UI thread only.

#include "files/KxPersistence.h"
#include "utilities/KxFeedback.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class KxFile;
class KxPersistence;

/// One page of the page table.
struct tagPAGETABLE
{
    int Batch = 0;                 ///< 0 not printed, 1 first pass, 2 second pass (back pages of manual duplex)
    std::int64_t FirstLine = -1;   ///< first line of the page; -1 when the page is empty
    std::int64_t FirstChar = 0;    ///< character in the first line where the page begins (editor layout)
    std::int64_t LastLine = -1;    ///< last line of the page; -1 when empty
    std::int64_t LastChar = 0;     ///< character in the last line where the page ends (editor layout)
    std::int64_t BlockLine = -1;   ///< position on the page (from 1) of the first line followed by a block's blank line
    int TopType = 1;               ///< 0 first-page header, 1 following-page header
};

class CPrintParams
{
public:
    CPrintParams();
    virtual ~CPrintParams();
    CPrintParams(const CPrintParams&) = delete;
    CPrintParams& operator=(const CPrintParams&) = delete;

    // ---- Settings ------------------------------------------------------------------------------
    /// Takes the setup number (1 to 8 a stored setup, else the general setup), binds and loads the
    /// persisted members from the setup's section and loads the header files.
    void LoadINI(int myPrint);
    /// Writes the bound members, PNAME and the header files; 1.
    int SaveINI();
    /// Drops the binding of the current section.
    void ReleaseINI();
    /// Loads both header texts from their files (project configuration, user, regional folder).
    void LoadTopFiles();
    /// Writes both header texts into the user folder, and into the regional folder where it lacks them; 1.
    int SaveHeaders();
    /// Path of a header file: folder type 1 user, 2 project configuration, else regional; following
    /// non-zero "PRINT.HDR", else "PRINT1.HDR"; "MY<n>" in front for a stored setup.
    QString GetTopFileName(int type, std::int64_t following);
    /// Reads a header file: its text with every line ended by CR LF; lines and width (characters of
    /// the longest line) receive 0 when the file is missing or empty.
    QString LoadTopFile(const QString& path, std::int64_t& lines, std::int64_t& width);
    /// Writes the text unchanged into a new (truncated) file; 1, 0 when it cannot be created.
    int SaveTopFile(const QString& path, const QString& text);

    /// The number of the stored setup in use (0 the general setup).
    int GetMyPrint() const { return m_nMyPrint; }
    /// The name of stored setup n: "CFGNAME" of "PrintDialog<n>", else "Konfiguration <n>" (string 1573).
    static QString LoadCfgName(int myPrint);
    /// Stores the name of stored setup n; 1 written, 0 failure.
    static int SaveCfgName(const QString& name, int myPrint);

    // ---- Job confirmation ----------------------------------------------------------------------
    /// Asks about several copies, then summarises the job (pages per pass, selection, orientation,
    /// the headers used); 1 when the user chooses "Start". The questions go to `feedback`.
    int ConfirmPrintStart(int copies, int pagesMayHaveChanged, KxFeedback& feedback);

    // ---- Page table ----------------------------------------------------------------------------
    /// Lays out the file source m_pPrintFile into the page table; the pages in use, 0 on failure (a
    /// full table is told through `feedback`).
    std::int64_t BuildPageTable(KxFeedback& feedback);
    /// The page table (capacity: document lines + 1, at least 1000, even), created or reused; null
    /// when it cannot be allocated.
    tagPAGETABLE* GetPageTable();
    /// Clears every record (Batch 0, FirstLine/LastLine/BlockLine -1, TopType 1).
    void ClearPageTable();
    /// Frees the page table.
    void ReleasePageTable();
    /// Turns the caller's page selection (Batch 1/0) into whole sheets and passes for the output
    /// mode; the pages in use.
    std::int64_t AdjustPageTable();
    /// Index of the n-th page in use (n from 1), -1 when there is none.
    std::int64_t GetPageOf(std::int64_t n) const;
    /// Records of the page table (0 without a table).
    std::int64_t GetPageTableSize() const { return m_nTableSize; }

    // ---- Header placeholders -------------------------------------------------------------------
    /// Fills the placeholders of one header line for the page of that index: "Seite:" page number,
    /// "Datum:" date, "Zeit:" time, "Datei:" document name (a run "*" alone: the full path, the line
    /// wrapped at wrapWidth), a run of "$" the owner name. The line is cut to length first and may
    /// grow (full path, CR LF breaks).
    void UpdateKeywords(QString& line, std::int64_t length, std::int64_t pageIndex, const QString& docName,
                        std::int64_t wrapWidth);
    /// Position of the run of "#" and "*" after the keyword (blanks between allowed), -1 when none;
    /// runLength receives its length (0 when none).
    static std::int64_t SeekKeyWord(const QString& line, const QString& keyword, std::int64_t& runLength);

    // ---- Selection -----------------------------------------------------------------------------
    void SetSelFlags(unsigned flags);
    unsigned GetSelFlags() const { return m_nSelFlags; }
    void SetSelType(unsigned type, int onlyInSelection);
    unsigned GetSelType() const { return m_nSelType; }
    void SetSelLines(std::int64_t first, std::int64_t last);
    std::int64_t GetSelStart() const { return m_nSelStart; }
    std::int64_t GetSelEnd() const { return m_nSelEnd; }
    void SetLineMark(std::int64_t first, std::int64_t last);
    void GetLineMark(std::int64_t& first, std::int64_t& last) const;
    int OnlySelText() const { return m_bOnlySel; }
    /// Sets the print range m_nStartLine ... m_nEndLine from the selection type.
    void UpdateStartEnd();

    // ---- Members (persisted ones with their settings key) ---------------------------------------
    int m_nTop = 20;                        ///< TOP, mm
    int m_nBottom = 10;                     ///< BOTTOM, mm
    int m_nLeft = 22;                       ///< LEFT, mm
    int m_nRight = 12;                      ///< RIGHT, mm
    int m_nTopPx = 0, m_nBottomPx = 0;      ///< the margins in device pixels (layout step)
    int m_nLeftPx = 0, m_nRightPx = 0;

    QString m_strFont1 = QStringLiteral("Courier New");  ///< FONTNAME1, header font
    int m_nFontSize1 = 9;                   ///< FONTSIZE1, points, at most 32
    int m_bBold1 = 1;                       ///< BOLDFONT1
    int m_bAsText1 = 0;                     ///< ASTEXT1: header printed in the text font
    int m_bAsView1 = 0;                     ///< ASVIEW1: header printed in the view's font
    std::optional<QFont> m_Font1;           ///< header font (layout step)
    int m_nCharWidth1 = 0;                  ///< header average character width, pixels
    int m_nLineHeight1 = 0;                 ///< header line height, pixels
    int m_nCharsPerLine1 = 0;               ///< header characters per line

    int m_bEqualTop = 1;                    ///< EQUALTOP: header 1 on every page
    QString m_strTop[2];                    ///< header texts: [0] first page, [1] following pages; lines end in CR LF
    std::int64_t m_nTopLines[2] = {5, 3};   ///< lines of each header text
    std::int64_t m_nTopPrinted[2] = {5, 3}; ///< lines each header took when last printed
    std::int64_t m_nTopWidth[2] = {84, 84}; ///< characters of each header's longest line
    int m_bFrame[2] = {1, 1};               ///< FRAME1, FRAME2
    int m_bHead[2] = {1, 1};                ///< HEAD1, HEAD2
    QString m_strLastHeadFile;              ///< LASTHEADFILE
    int m_nLinesPerPage[2] = {0, 0};        ///< text lines on a page of type 0 / 1

    QString m_strFont2 = QStringLiteral("Courier New");  ///< FONTNAME2, text font
    int m_nFontSize2 = 9;                   ///< FONTSIZE2, points, at most 32
    int m_bBold2 = 1;                       ///< BOLDFONT2
    int m_bAsView2 = 0;                     ///< ASVIEW2
    std::optional<QFont> m_Font2;           ///< text font (layout step)
    int m_nCharWidth2 = 0;                  ///< text average character width, pixels
    int m_nLineHeight2 = 0;                 ///< text line height, pixels
    int m_nCharsPerLine2 = 0;               ///< text characters per line

    int m_nBlock = 0;                       ///< BLOCK: blank line after this many lines, 0 none
    int m_nDuplex = 0;                      ///< DUPLEX: output mode 0 to 4
    int m_nDupNeed = 3;                     ///< DUPNEED: printer duplex direction in mode 2
    std::int64_t m_nFirstPage = 1;          ///< number printed on the first page
    int m_nCopies = 1;                      ///< COPIES
    int m_bColored = 1;                     ///< COLORED
    int m_bIndex = 0;                       ///< INDEX: line numbers in the left margin
    int m_bLeftRight = 1;                   ///< LEFTRI: margins change places on back pages

    std::int64_t m_nStartLine = 0;          ///< print range (UpdateStartEnd)
    std::int64_t m_nEndLine = 0;
    std::int64_t m_nDocLines = 0;           ///< lines of the text to print (caller)
    std::uint32_t m_nPages = 0;             ///< pages laid out, then pages selected for output

    int m_bViewFont = 0;                    ///< the caller gave its view font
    QString m_strViewFont;
    int m_nViewSize = 0;                    ///< points
    int m_bViewBold = 0;
    int m_nViewSpacing = 0;                 ///< extra line spacing, 1/75 inch
    int m_nReservedLines = 0;               ///< lines the caller prints on every page besides the text

    KxFile* m_pPrintFile = nullptr;         ///< file source of BuildPageTable (not owned)
    /// Per line, indexed by the line number as the source numbers it: 0 leaves the line out of the
    /// layout; lines beyond its end and an empty array print all.
    std::vector<std::int16_t> m_LineSelection;
    std::uint32_t m_bLoaded = 0;            ///< the editor's print set-up has loaded the settings of this job

    QString m_strPrinter;                   ///< PNAME
    QString m_strPrevPrinter;               ///< application's printer when the sheet opened
    int m_nOrientation = 1;                 ///< ORIENT: 1 portrait, 2 landscape
    int m_nPageWidth = 0;                   ///< printable area, device pixels
    int m_nPageHeight = 0;
    QString m_strGeneralPrinter;            ///< printer of the general setup, kept while the object lives
    QString m_strSection;                   ///< bound section, empty when none

    KxPersistence* m_pPersist = nullptr;

protected:
    int m_nMyPrint = 0;
    unsigned m_nSelFlags = 0;               ///< offered: bits 1, 2 text selection, 0x10 marked lines
    unsigned m_nSelType = 0;                ///< printed: 0 all, 1 or 2 selected text, 0x10 marked lines
    int m_bOnlySel = 0;                     ///< marked lines only inside the selected text
    std::int64_t m_nSelStart = 0, m_nSelEnd = 0;
    std::int64_t m_nMarkStart = 0, m_nMarkEnd = 0;

private:
    /// Registers the persisted members and binds them to m_strSection (user scope), loading them.
    void BindKeys();
    /// Makes the next page current for BuildPageTable; false (message 1000) when the table is full.
    bool NextPage(std::int64_t& page, int& type, KxFeedback& feedback);

    std::vector<tagPAGETABLE> m_PageTable;
    std::int64_t m_nTableSize = 0;
    KxPersistBinding m_Binding;
};
