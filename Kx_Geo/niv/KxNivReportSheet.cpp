// KxNivReportSheet: the levelling report sheet's list of ticked lines.

#include "niv/KxNivReportSheet.h"

#include "app/KxReports.h"
#include "niv/KxNivData.h"
#include "niv/KxNivLine.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "staves/KxStaves.h"
#include "utilities/KxArrays.h"

#include <QFileInfo>

namespace kxnivreportsheet
{
struct SheetString
{
    unsigned id;
    const char* text;
};

// Registered below under the module's name, so a new string needs a row here besides its id in the
// enum. The texts are read as UTF-8.
const SheetString kStrings[] = {
    {KxNivReportSheet::kSheetTitle, "Messprotokoll Nivellement"},
    {KxNivReportSheet::kLineTitle, "Nivellementstrecke"},
    {KxNivReportSheet::kProtocols, "Protokoll I|Protokoll II"},
    {KxNivReportSheet::kDateFormats, "Tag-Monat-Jahr|Monat-Tag-Jahr|Jahr-Monat-Tag"},
    {KxNivReportSheet::kTimeFormats, "Stunde-Min|Stunde-Min-Sek|Stunde"},
};

// Only fills in list values; Write calls it between loading "Niv.ListTitle" and OutputList, which
// puts them out. Each title row gives two values, its description and its entry, under separate
// keys.
void SetTitle(KxReports& reports, const KxNivData& data, const KxNivTitle& title)
{
    const QString path = data.GetFileName();
    reports.SetListValue(QStringLiteral("$PATH"), QFileInfo(path).absoluteFilePath());
    reports.SetListValue(QStringLiteral("$FILE"), QFileInfo(path).fileName());
    for (int page = 1; page <= KxNivTitle::kPageCount; ++page)
        for (int row = 1; row <= KxNivTitle::kRowCount; ++row) {
            const KxNivTitleRow& r = title.GetRow(page, row);
            reports.SetListValue(u'$' + KxNivTitle::LabelKey(page, row), r.description);
            reports.SetListValue(u'$' + KxNivTitle::EntryKey(page, row), r.entry);
        }
}

void ListUsedStaves(KxNivData& data, KxReports& reports)
{
    const KxIntArray* used = data.GetUsedStaves();
    KxStaves* staves = data.GetStaves();
    if (staves && used && used->GetSize() > 0) staves->ListStaves(reports, used);
}
} // namespace kxnivreportsheet

KXW_REGISTER_RESOURCES(KxNivReportSheet)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxnivreportsheet::SheetString& s : kxnivreportsheet::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

// Both orders return file indices, which Write can hand straight to GetLine. Order 1 sorts first
// because GetSortedIndex is then asked for each sorted position: answers of 2, 0, 1 put the file's
// third line at the top.
std::vector<std::int64_t> KxNivReportSheet::ListOrder(KxNivData& data, int order)
{
    if (order == 1) data.SortLines();
    std::vector<std::int64_t> lines;
    for (std::int64_t i = 0; i < data.GetLineCount(); ++i)
        lines.push_back(order == 1 ? data.GetSortedIndex(i) : i);
    return lines;
}

void KxNivReportSheet::MarkTicked(KxNivData& data, const Options& options)
{
    data.MarkLines(false);
    for (std::int64_t i = 0; i < data.GetLineCount(); ++i)
        if (std::size_t(i) < options.ticked.size() && options.ticked[std::size_t(i)])
            if (KxNivLine* line = data.GetLine(i)) line->SetMarked(true);
}

int KxNivReportSheet::Write(KxNivData& data, KxReports& reports, const KxNivTitle& title, const Options& options,
                            Totals* totals)
{
    MarkTicked(data, options);
    if (reports.LoadTemplate(QStringLiteral("Niv.ListTitle"), 1) != 1) return 0;
    kxnivreportsheet::SetTitle(reports, data, title);
    reports.OutputList(1);
    data.LoadParts(nullptr, 0.0, 0.0, nullptr);
    kxnivreportsheet::ListUsedStaves(data, reports);
    // Summed locally, so the caller's `totals` is left untouched when the title template fails to
    // load.
    Totals sums;
    for (const std::int64_t i : ListOrder(data, options.order)) {
        KxNivLine* line = data.GetLine(i);
        // ListOrder returns ticked and unticked lines alike; the marks set at the start pick the
        // ones to list.
        if (!line || !line->IsMarked()) continue;
        kxw::Trace(QStringLiteral("NivDlgs: Report %Idth line %s"), i, line->GetName());
        // The sums follow a successful listing only: if the second of three ticked lines fails,
        // the totals hold the first line alone and `lines` is 1.
        if (!line->ListFieldbook(options.protocol, options.hasTime)) break;
        sums.total += line->GetDistanceSum();
        sums.back += line->GetBackDistanceSum();
        sums.fore += line->GetForeDistanceSum();
        ++sums.lines;
    }
    // Without this template just the closing totals are missing from the list; the sums still
    // reach the caller and the result stays 1.
    if (reports.LoadTemplate(QStringLiteral("Niv.ListEnd"), 0) == 1) {
        reports.SetListValue(QStringLiteral("DTOTAL"), sums.total);
        reports.SetListValue(QStringLiteral("DTOTALB"), sums.back);
        reports.SetListValue(QStringLiteral("DTOTALF"), sums.fore);
        reports.OutputList(1);
    }
    if (totals) *totals = sums;
    return 1;
}
