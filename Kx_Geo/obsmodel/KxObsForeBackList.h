#pragma once
// KxObsForeBackList: the list of a fore and back check - a head for tachymetry ("Obs.CheckForeBack1") or levelling
// ("Obs.CheckForeBack3"), per evaluated name a block of its groups with fore ("H") and back ("R") rows, the running
// means and their sigmas ("Obs.CheckForeBack2" or "4"), for levelling the sigmas per kilometre
// ("Obs.CheckForeBack5") and the lines measured only once ("Obs.CheckForeBack6").

class KxObsForeBackCheck;
class KxReports;

class KxObsForeBackList
{
public:
    /// Writes the result of a check that has run; false when there was no block or a block template did not
    /// load (missing head, summary or single-line templates only leave that part out).
    static bool List(const KxObsForeBackCheck& check, KxReports& reports);

private:
    static bool ListBlocks(const KxObsForeBackCheck& check, bool levelling, KxReports& reports);
    static void ListSummary(const KxObsForeBackCheck& check, KxReports& reports);
    static void ListSingleLines(const KxObsForeBackCheck& check, KxReports& reports);
};
