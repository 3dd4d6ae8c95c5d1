#pragma once
// KxResourceOverview: what the overview sheets of symbols, line patterns and hatch patterns share - the A4 pages
// "Symbole", "Linienmuster" or "Flächenmuster" they add to a drawing document, the scope summary of the resource set,
// the sections (all entries as seen from the project folder, or one section per scope file) with their headings,
// the walk over the visible entries that says which entry a section draws, and the finish: the bottom line, and
// with something drawn the first new page made the current sheet.
//
// Page coordinates are centimetres, y upwards.
//
//     KxResourceOverview overview(doc, symbols, title, headings, order, isBuiltIn);
//     KxDrawSheet* page = overview.StartPage();
//     ... draw ...
//     for (int k = overview.FirstSection(); k > 0; k = overview.NextSection(k))
//         for (const KxResourceOverview::Entry& entry : overview.Walk(k)) ...
//     overview.Finish(y, drawn);
//
// UI thread only.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class KxData;
class KxDrawDoc;
class KxDrawSheet;

class KxResourceOverview
{
public:
    /// The orders of the dialogs' radio groups.
    enum Order
    {
        kFromProject = 0,
        kByScope = 1
    };
    /// One visible entry of a section's walk: the payload to draw (null: skipped) and the scope it comes from.
    struct Entry
    {
        QString name;
        void* data = nullptr;
        int scope = -1;
        bool last = false; ///< the last visible entry of the whole set
    };
    struct Result
    {
        int pages = 0;     ///< pages added
        bool shown = false; ///< the first of them made the current sheet
    };

    /// headings: the three parts "built-in|order 0 section %s|scope section %s". isBuiltIn tells the entries that
    /// come with the program (they are never drawn in a section).
    KxResourceOverview(KxDrawDoc& doc, KxData& set, const QString& title, const QString& headings, int order,
                       std::function<bool(const void*)> isBuiltIn);

    /// Heading part 0 (the built-in entries), or the heading of section k (part 1 or 2 with its folder or file).
    QString Heading(int k) const;
    /// The section test: whether section k is drawn, and its text (order 0: the project folder, order 1: the file
    /// of scope k).
    bool GetSectionFile(int k, QString* text) const;
    /// The first section that is drawn (order 0: 1; order 1: the first scope of 1 to 3 whose test holds), 0 none.
    int FirstSection() const;
    /// The next section after k, 0 none (order 0 has one section).
    int NextSection(int k) const;
    /// Every visible entry in key order with what section k draws of it.
    std::vector<Entry> Walk(int k) const;
    int GetOrder() const { return m_nOrder; }

    /// A new page with the next page number; null when it cannot be started.
    KxDrawSheet* StartPage();
    /// Ends the page being filled.
    void EndPage();
    KxDrawSheet* Page() const { return m_pPage; }
    /// The line (2, y)-(20, y) and the text at (2, y + 0.2), height 0.35, alignment 11.
    void DrawHeading(double y, const QString& text);
    /// The bottom line at 1.6 when y is above it, the page ended, and with drawn the first page of this overview
    /// current (all sheets deselected).
    Result Finish(double y, bool drawn);

private:
    KxDrawDoc& m_doc;
    KxData& m_set;
    QString m_strTitle;
    QStringList m_headings;
    int m_nOrder;
    std::function<bool(const void*)> m_isBuiltIn;
    int m_nSummary = 0;
    KxDrawSheet* m_pPage = nullptr;
    int m_nPages = 0;
};
