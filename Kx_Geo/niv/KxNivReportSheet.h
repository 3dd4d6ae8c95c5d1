#pragma once
// KxNivReportSheet: the levelling report sheet's list ("Messprotokoll Nivellement"): the title with the file's path
// and the eighteen title rows ("Niv.ListTitle"), the used staves ("Niv.ListStaves"), the fieldbook of every ticked
// line in the chosen protocol form, in file order or in name order, and the distance totals of the lines listed
// ("Niv.ListEnd": total, back and fore sights, m). Lines that are not ticked are not listed, so with none ticked the
// list holds the title, the staves and totals of 0.
//
// The sheet (niv/ui/KxNivReportDialog) fills Options from its page "Protokoll"; Write runs without a window.

#include "niv/KxNivTitle.h"

#include <cstdint>
#include <vector>

class KxNivData;
class KxReports;

class KxNivReportSheet
{
public:
    /// The strings of the sheet (string ids of the levelling dialogs).
    enum Text : unsigned
    {
        kSheetTitle = 22225, ///< "Messprotokoll Nivellement"
        kLineTitle = 22241,  ///< the heading of the page's line list
        kProtocols = 22242,  ///< "Protokoll I|Protokoll II"
        kDateFormats = 22174,
        kTimeFormats = 22175,
    };

    struct Options
    {
        std::vector<bool> ticked; ///< by line index (file order); a line past the end counts as not ticked
        int order = 0;            ///< 0 as observed (file order), 1 sorted by name
        int protocol = 0;         ///< 0 simple, 1 two-scale
        int hasTime = 0;          ///< the file has date records
    };

    /// The distance totals of the lines listed (m).
    struct Totals
    {
        double total = 0.0;
        double back = 0.0;
        double fore = 0.0;
        std::int64_t lines = 0; ///< the lines listed
    };

    /// The line indices in the order of the list: file order, or name order for order 1.
    static std::vector<std::int64_t> ListOrder(KxNivData& data, int order);

    /// Marks exactly the ticked lines.
    static void MarkTicked(KxNivData& data, const Options& options);

    /// Writes the list; 0 when "Niv.ListTitle" cannot be loaded (nothing is written then, and the lines are only
    /// marked). A line whose listing fails ends the listing; the totals of the lines listed before it are still
    /// written. The totals go to `totals` when given.
    static int Write(KxNivData& data, KxReports& reports, const KxNivTitle& title, const Options& options,
                     Totals* totals = nullptr);
};
