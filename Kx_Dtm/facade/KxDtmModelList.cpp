/*
 * Writes the points, lines and triangles of a terrain model as up to three sections of one list
 * report. Each section loads its template, sets the named values row by row and puts the section
 * out at its end. The written flag runs through all three: until a section has been put out, the
 * next one is told to open the list, and later ones continue it. Progress is shared out as 0 to
 * 30, 30 to 70 and 70 to 100 percent. When the user stops, the current section is dropped and the
 * run ends with 0.
 */
#include "facade/KxDtmModelList.h"

#include "app/KxReports.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace kxdtmmodellist
{
/// The lowest, highest and mean of a set of heights; the fields stay empty for an empty set.
struct HeightStats
{
    // The limits start inverted so that the first height replaces both; this holds for heights
    // within plus or minus 1e20.
    double lowest = 1e20;
    double highest = -1e20;
    double sum = 0.0;
    std::int64_t count = 0;

    void Add(double z)
    {
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
        sum += z;
        ++count;
    }
    void Set(KxReports& reports, const char* low, const char* high, const char* mean) const
    {
        // The count is tested when the text is made, so an empty set prints blanks and not the
        // start values. The mean has its own test, because its division is evaluated before this
        // function is called.
        const auto text = [this](double value) { return count ? QString::number(value, 'f', 3) : QString(); };
        reports.SetListValue(QString::fromLatin1(low), text(lowest));
        reports.SetListValue(QString::fromLatin1(high), text(highest));
        reports.SetListValue(QString::fromLatin1(mean), text(count ? sum / static_cast<double>(count) : 0.0));
    }
};

// Bit 16 is tested before bit 32, so a line with both is listed as outside.
QString VisibilityText(std::int64_t info)
{
    if (info & 0x10) return QStringLiteral("außerhalb");
    if (info & 0x20) return QStringLiteral("Aussparung");
    return QStringLiteral(" ");
}

// Only the highest-ranking kind is named: an info word of 10 (8 + 2) is listed as outer border
// although it is a breakline too. The FLAGS column still shows the full word.
QString KindText(std::int64_t info)
{
    if (info & 8) return QStringLiteral("Außengrenze");
    if (info & 4) return QStringLiteral("Innengrenze");
    if (info & 2) return QStringLiteral("Bruchkante");
    return QStringLiteral(" ");
}

/// Progress from start over span for item i of n; false when the user stopped (the section is dropped).
bool GoOn(KxReports& reports, KxFeedback& feedback, double start, double span, std::int64_t i, std::int64_t n)
{
    // For the lines, with start 30 and span 40, item 50 of 200 reports 40 percent. The lower limit
    // of 1 keeps the division valid for an empty section.
    if (feedback.Progress(start + span * static_cast<double>(i) / static_cast<double>(std::max<std::int64_t>(n, 1))))
        return true;
    reports.OutputList(0);
    return false;
}
} // namespace kxdtmmodellist

// Returns 0 when the user stopped and also when no section was put out. A section whose template
// does not load is passed over without ending the run, and since written then stays false, the
// next one still opens the list.
int KxDtmModelList::Write(KxReports& reports, KxDtmBase& model, const Options& options, KxFeedback& feedback)
{
    bool written = false;
    if (options.points && !WritePoints(reports, model, options.sort, written ? 0 : 1, feedback, &written)) return 0;
    if (options.lines && !WriteLines(reports, model, written ? 0 : 1, feedback, &written)) return 0;
    if (options.triangles && !WriteTriangles(reports, model, written ? 0 : 1, feedback, &written)) return 0;
    feedback.EndProgress();
    return written ? 1 : 0;
}

bool KxDtmModelList::WritePoints(KxReports& reports, KxDtmBase& model, int sort, int open, KxFeedback& feedback,
                                 bool* written)
{
    if (!reports.LoadTemplate(QStringLiteral("Dtm.ListDtm1"), open)) return true;
    const std::int64_t n = model.GetPointCount(0);
    std::vector<std::int64_t> order = model.GetPointArray()->DtmSubset().GetSortIndices(sort);
    // The order is used only when it covers every model point exactly by count; otherwise the
    // points are listed in model order, so that the loop cannot read past the end of the array.
    if (static_cast<std::int64_t>(order.size()) != n) {
        order.resize(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 0);
    }
    kxdtmmodellist::HeightStats all, visible;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t k = order[static_cast<std::size_t>(i)];
        double x = 0.0, y = 0.0, z = 0.0;
        char16_t name[KxPointArray::kNameLength + 1] = {};
        model.GetPoint(k, &x, &y, &z, name, nullptr);
        reports.SetListValue(QStringLiteral("$NAME"), QString::fromUtf16(name).trimmed());
        // Prints the model's own number, counted from 1, and not the position in the sorted list,
        // so it agrees with the indices in the line and triangle sections.
        reports.SetListValue(QStringLiteral("INDEX"), k + 1);
        reports.SetListValue(QStringLiteral("EAST"), x);
        reports.SetListValue(QStringLiteral("NORTH"), y);
        reports.SetListValue(QStringLiteral("HEIGHT"), z);
        all.Add(z);
        // This call takes the number counted from 1, whereas GetPoint above takes k from 0. Hidden
        // points enter the overall statistics but not the visible ones.
        if (model.IsInvisiblePoint(k + 1) == 0) visible.Add(z);
        if (!kxdtmmodellist::GoOn(reports, feedback, 0.0, 30.0, i, n)) return false;
    }
    all.Set(reports, "HMIN", "HMAX", "HAVG");
    visible.Set(reports, "HMINVIS", "HMAXVIS", "HAVGVIS");
    *written = reports.OutputList(1) != 0 || *written;
    return true;
}

bool KxDtmModelList::WriteLines(KxReports& reports, KxDtmBase& model, int open, KxFeedback& feedback, bool* written)
{
    if (!reports.LoadTemplate(QStringLiteral("Dtm.ListDtm2"), open)) return true;
    std::int64_t n = 0;
    model.GetLineTable(&n);
    for (std::int64_t i = 0; i < n; ++i) {
        std::int64_t count = 0;
        // The table pointer is fetched anew for each row, so none is held across the calls to the
        // reports and the feedback. A row has five values: two point numbers, the two neighbouring
        // triangles and the info word.
        const std::int64_t* row = model.GetLineTable(&count) + 5 * i;
        reports.SetListValue(QStringLiteral("$NAME1"), model.TrimmedName(row[0]));
        reports.SetListValue(QStringLiteral("$NAME2"), model.TrimmedName(row[1]));
        for (int k = 0; k < 4; ++k)
            reports.SetListValue(QStringLiteral("INDEX%1").arg(k + 1), row[k]);
        reports.SetListValue(QStringLiteral("FLAGS"), row[4]);
        reports.SetListValue(QStringLiteral("$VISIB"), kxdtmmodellist::VisibilityText(row[4]));
        reports.SetListValue(QStringLiteral("$TYPE"), kxdtmmodellist::KindText(row[4]));
        if (!kxdtmmodellist::GoOn(reports, feedback, 30.0, 40.0, i, n)) return false;
    }
    *written = reports.OutputList(1) != 0 || *written;
    return true;
}

bool KxDtmModelList::WriteTriangles(KxReports& reports, KxDtmBase& model, int open, KxFeedback& feedback,
                                    bool* written)
{
    if (!reports.LoadTemplate(QStringLiteral("Dtm.ListDtm3"), open)) return true;
    std::int64_t a = 0, b = 0, c = 0;
    double percent = 0.0;
    // The first call passes 1 to start the walk, the following ones 0 to continue it; a return of
    // 0 ends it. The three corners come back counted from 0, so 1 is added for names and printed
    // indices.
    for (std::int64_t running = model.GetNextTriangle(&a, &b, &c, 1, &percent); running != 0;
         running = model.GetNextTriangle(&a, &b, &c, 0, &percent)) {
        const std::int64_t number = model.GetTriangleNumber(running);
        const std::int64_t corners[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            reports.SetListValue(QStringLiteral("$NAME%1").arg(k + 1), model.TrimmedName(corners[k] + 1));
            reports.SetListValue(QStringLiteral("INDEX%1").arg(k + 1), corners[k] + 1);
        }
        // A triangle whose number is not positive is listed as invisible, with 0 in this column.
        reports.SetListValue(QStringLiteral("TRINO"), std::max<std::int64_t>(number, 0));
        const KxPoint pa = model.GetPoint(a), pb = model.GetPoint(b), pc = model.GetPoint(c);
        // Left of the line from a to b in the plan (east x, north y).
        const double side = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        // The cross product is positive when c lies left of a to b: a (0, 0), b (10, 0), c (0, 5)
        // gives 50 and "L". Three corners in one line give 0 and are listed as "R".
        reports.SetListValue(QStringLiteral("$POS"), side > 0.0 ? QStringLiteral("L") : QStringLiteral("R"));
        reports.SetListValue(QStringLiteral("$VISIB"), number > 0 ? QStringLiteral(" ") : QStringLiteral("unsichtbar"));
        // The walk reports its own percentage and no item count, so the progress is scaled here
        // directly and the stop is handled the same way as in GoOn.
        if (!feedback.Progress(70.0 + 0.3 * percent)) {
            reports.OutputList(0);
            return false;
        }
    }
    *written = reports.OutputList(1) != 0 || *written;
    return true;
}
