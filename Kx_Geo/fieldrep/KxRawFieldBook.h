#pragma once
// KxRawFieldBook: the field-book report of raw tachymeter data: the title block with the report header and the
// Z-file ("Raw.ListTitle": "$PATH", "$FILE", "$LABELpr"/"$ENTRYpr"), the instruments and prisms the file uses,
// the remarks block ("Raw.ListRemarks", not when listed by sets), the readings of every ticked station in the
// report order (file order or name order), plain or set by set, and the end block ("Raw.ListEnd", skipped when
// it is missing). A missing title or remarks template stops the report (0); a station whose list fails ends the
// walk, the end block still follows.

#include <vector>

class KxRawData;
class KxReportHeader;
class KxReports;

/// What the report lists: ticked stations by place in file order, the order, sets, the date and time formats.
struct KxRawFieldBookOptions
{
    std::vector<bool> ticked; ///< by station index (file order); a missing place counts as not ticked
    int sorted = 0;           ///< 1: stations in name order, else file order
    int bySets = 0;           ///< list the readings set by set
    int hasTime = 0;          ///< the Z-file holds date/time records (listed with the stations)
    int fDate = 0;            ///< 0 dmy, 1 mdy, 2 ymd
    int fTime = 0;            ///< 0 HM, 1 HMS, 2 H
};

class KxRawFieldBook
{
public:
    /// Writes the report of `data` (pre-read; the ticked stations are selected, the others deselected, and
    /// their readings loaded) through `reports`. 1 when written, 0 when a template of the title or the remarks
    /// is missing (nothing shown).
    static int Write(KxRawData& data, KxReports& reports, const KxReportHeader& header,
                     const KxRawFieldBookOptions& options);
};
