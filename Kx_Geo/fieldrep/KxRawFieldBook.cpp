/*
 * Puts out the field book as a chain of list templates: title, used instruments and prisms,
 * remarks, one block for each selected station, and the end block. The selection is set on the
 * stations first and read back in the station loop through IsSelected. Ticks count in file order
 * while the loop may run in sorted order, so the mark has to sit on the station and not on the
 * loop position.
 */
#include "fieldrep/KxRawFieldBook.h"

#include "fieldrep/KxReportHeader.h"

#include "app/KxReports.h"
#include "platform/KxTrace.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"

#include <QFileInfo>

namespace
{
/// The station at report position i.
KxRawStation* FieldBookStation(KxRawData& data, int64_t i, int sorted)
{
    return data.GetStation(sorted ? data.GetSortedIndex(i) : i);
}

/// Index of the station in file order.
int64_t FieldBookFileIndex(const KxRawData& data, const KxRawStation* station)
{
    for (int64_t i = 0; i < data.GetStationCount(); ++i)
        if (data.GetStation(i) == station)
            return i;
    return -1;
}
} // namespace

int KxRawFieldBook::Write(KxRawData& data, KxReports& reports, const KxReportHeader& header,
                          const KxRawFieldBookOptions& options)
{
    data.SelectAll(0);
    // A ticked list shorter than the file is allowed: with 5 stations and 3 entries, stations 3
    // and 4 are deselected without reading past the vector.
    for (int64_t i = 0; i < data.GetStationCount(); ++i)
        data.GetStation(i)->Select(i < static_cast<int64_t>(options.ticked.size()) && options.ticked[i]);

    if (!reports.LoadTemplate(QStringLiteral("Raw.ListTitle"), 1))
        return 0;
    const QString path = QFileInfo(data.GetFileName()).absoluteFilePath();
    reports.SetListValue(QStringLiteral("$PATH"), path);
    reports.SetListValue(QStringLiteral("$FILE"), QFileInfo(path).fileName());
    header.SetReportKeys(reports);
    reports.OutputList(1);

    data.PostLoad(options.fDate, options.fTime, 0, 100, nullptr, 0, nullptr);
    data.GetInstruments()->ListInstruments(reports, data.GetUsedInstruments());
    data.GetPrisms()->ListPrisms(reports, data.GetUsedPrisms());
    if (!options.bySets) {
        if (!reports.LoadTemplate(QStringLiteral("Raw.ListRemarks"), 0))
            return 0;
        reports.OutputList(1);
    }
    for (int64_t i = 0; i < data.GetStationCount(); ++i) {
        // When sorted is set, i is a place in the sorted order and must not be used to index
        // options.ticked.
        KxRawStation* station = FieldBookStation(data, i, options.sorted);
        if (!station->IsSelected())
            continue;
        kxw::Trace(QStringLiteral("RawDlgs: Report %Idth station %s"), FieldBookFileIndex(data, station),
                   station->GetName().trimmed());
        station->SetPath(path);
        station->SetReports(&reports);
        const int listed = options.bySets ? station->ReportSets(options.hasTime) : station->ListStation(options.hasTime);
        // Leaving the loop here still runs the end block and returns 1, so a caller can't tell a
        // shortened report by the result.
        if (!listed)
            break;
    }
    if (reports.LoadTemplate(QStringLiteral("Raw.ListEnd"), 0))
        reports.OutputList(1);
    return 1;
}
