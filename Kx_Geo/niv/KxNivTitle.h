#pragma once
// KxNivTitle: the title of a levelling report - eighteen rows of a description and an entry ("Objekt" and the
// object's name, "Beobachter" and the observer's name, ...), six rows on each of the pages "Projekt", "Trupp" and
// "Messung". Each row keeps its description, the remembered entries of its entry box (labels ended by 0x7F, as
// KxEditBox keeps them) and its current entry. The owners keep description and history in the settings (keys
// "LABEL" and "ENTRY" followed by page and row; pages 1 and 2 in section "ReportRichTitle", page 3 in
// "ReportNivDialog") and hand the title on as the label map: key 10 x page + row, value description "|" entry.
//
// No widgets: the page that edits one title page is KxNivReportPageX (niv/ui).

#include <QMap>
#include <QString>
#include <array>

/// The report title as the evaluation takes it: key 10 x page + row (11..16, 21..26, 31..36), value the row's
/// description, a bar and its entry.
using KxNivLabelMap = QMap<int, QString>;

struct KxNivTitleRow
{
    QString description; ///< shown left of the entry box; an empty one disables the box
    QString history;     ///< remembered entries, each ended by 0x7F (the last one may lack it)
    QString entry;       ///< the current text of the entry box
};

class KxNivTitle
{
public:
    static constexpr int kPageCount = 3;
    static constexpr int kRowCount = 6;
    /// Page numbers as the keys count them.
    static constexpr int kProjectPage = 1;
    static constexpr int kCrewPage = 2;
    static constexpr int kSurveyPage = 3;

    using Page = std::array<KxNivTitleRow, kRowCount>;

    /// Every row with its default description and history (strings 22229 to 22237), the entry the history's
    /// first label; the rows without a default string empty.
    KxNivTitle();

    /// Page 1..3; rows 1..6.
    Page& GetPage(int page) { return m_pages[std::size_t(page - 1)]; }
    const Page& GetPage(int page) const { return m_pages[std::size_t(page - 1)]; }
    KxNivTitleRow& GetRow(int page, int row) { return GetPage(page)[std::size_t(row - 1)]; }
    const KxNivTitleRow& GetRow(int page, int row) const { return GetPage(page)[std::size_t(row - 1)]; }

    /// After the histories were loaded: every row's entry becomes the first label of its history, as its box
    /// shows it when it opens.
    void EntriesFromHistories();
    /// The label map of the eighteen rows (every key once).
    KxNivLabelMap GetLabelMap() const;

    /// "LABEL" / "ENTRY" followed by page and row ("LABEL11" .. "ENTRY36").
    static QString LabelKey(int page, int row);
    static QString EntryKey(int page, int row);
    /// "ReportRichTitle" for pages 1 and 2, "ReportNivDialog" for page 3.
    static QString Section(int page);
    /// The tab caption of a page: string 22226 "Projekt", 22227 "Trupp", 22228 "Messung".
    static unsigned CaptionId(int page) { return 22225u + unsigned(page); }
    /// The first label of a history (empty for none).
    static QString FirstLabel(const QString& history);
    /// String `id` of the string table.
    static QString Text(unsigned id);

private:
    std::array<Page, kPageCount> m_pages;
};
