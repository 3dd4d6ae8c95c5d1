/*
 * Writes the finished result of a check to the reports in a fixed order: head, one block per
 * evaluated name, then for levelling the summary and the single lines. The check is only read, so
 * it must have run before. Each part loads its own template, fills in the values and puts them out
 * before the next part loads another.
 */
#include "obsmodel/KxObsForeBackList.h"

#include "app/KxReports.h"
#include "obsmodel/KxObsForeBackCheck.h"

bool KxObsForeBackList::List(const KxObsForeBackCheck& check, KxReports& reports)
{
    if (check.Blocks().isEmpty()) return false;
    const bool levelling = check.GetOptions().level == 1;
    if (reports.LoadTemplate(levelling ? QStringLiteral("Obs.CheckForeBack3") : QStringLiteral("Obs.CheckForeBack1"),
                             1))
        reports.OutputList(1);
    // When a block template fails, the head and any blocks before it have already been put out;
    // the false result does not take them back.
    if (!ListBlocks(check, levelling, reports)) return false;
    if (levelling) {
        ListSummary(check, reports);
        ListSingleLines(check, reports);
    }
    return true;
}

bool KxObsForeBackList::ListBlocks(const KxObsForeBackCheck& check, bool levelling, KxReports& reports)
{
    const QString block = levelling ? QStringLiteral("Obs.CheckForeBack4") : QStringLiteral("Obs.CheckForeBack2");
    for (const KxObsForeBackCheck::Block& b : check.Blocks()) {
        // The template is loaded anew for each block, so the station name and rows set below
        // belong to that block alone.
        if (!reports.LoadTemplate(block, 0)) return false;
        reports.SetListValue(QStringLiteral("$SNAME"), b.station);
        for (const KxObsForeBackCheck::Row& r : b.rows) {
            reports.SetListValue(QStringLiteral("$NAME1"), r.station);
            reports.SetListValue(QStringLiteral("$NAME2"), r.partner);
            reports.SetListValue(QStringLiteral("$FBACK"), r.back ? QStringLiteral("R") : QStringLiteral("H"));
            // every field each row, blank where the row forms no value
            const auto value = [&reports](const char* name, bool has, double number) {
                if (has)
                    reports.SetListValue(QString::fromLatin1(name), number);
                else
                    reports.SetListValue(QString::fromLatin1(name), QString());
            };
            value("DIST", r.hasDistance, r.distance);
            // Mean and sigma share one flag because they are formed together from the second value
            // of a group on; the first row of a group leaves both blank, where a 0 would look like
            // a result.
            value("DMEAN", r.hasDistanceMean, r.distanceMean);
            value("DSIGMA", r.hasDistanceMean, r.distanceSigma);
            value("HDIFF", r.hasHeight, r.height);
            value("HMEAN", r.hasHeightMean, r.heightMean);
            value("HSIGMA", r.hasHeightMean, r.heightSigma);
        }
        reports.OutputList(1);
    }
    return true;
}

void KxObsForeBackList::ListSummary(const KxObsForeBackCheck& check, KxReports& reports)
{
    // Without the template the summary is left out and the single lines still follow.
    if (!reports.LoadTemplate(QStringLiteral("Obs.CheckForeBack5"), 0)) return;
    const KxObsForeBackCheck::Summary& s = check.GetSummary();
    reports.SetListValue(QStringLiteral("COUNT"), std::int64_t(s.count));
    reports.SetListValue(QStringLiteral("TOTAL"), std::int64_t(s.total));
    reports.SetListValue(QStringLiteral("SIGMA0"), s.sigma0);
    reports.SetListValue(QStringLiteral("SIGMADIFF"), s.sigmaDiff);
    reports.OutputList(1);
}

void KxObsForeBackList::ListSingleLines(const KxObsForeBackCheck& check, KxReports& reports)
{
    // The lines exist only if the two-way check ran and listed them. Testing for them first avoids
    // loading a template, and putting out an empty list, when there are none.
    if (check.SingleLines().isEmpty() || !reports.LoadTemplate(QStringLiteral("Obs.CheckForeBack6"), 0)) return;
    for (const auto& [station, target] : check.SingleLines()) {
        reports.SetListValue(QStringLiteral("$NAME1"), station);
        reports.SetListValue(QStringLiteral("$NAME2"), target);
    }
    reports.OutputList(1);
}
