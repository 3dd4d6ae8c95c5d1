// KxSheetCutList: reading sheet-cut lists for the plan section task.

#include "plangen/KxSheetCutList.h"

#include "drawing/KxDrawScales.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxPlanAreasFile.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kxsheetcutlist
{
const QString kModule = QStringLiteral("RectDlg");
/// Most points of a corner-list cut.
constexpr std::size_t kMaxCorners = 4;
/// The strings of the messages on a list without valid entries and on one with a faulty format.
constexpr unsigned kNoEntriesText = 12052;
constexpr unsigned kFaultyFormatText = 12053;

void NoEntries(const QString& path, KxFeedback& feedback)
{
    feedback.Ask(kModule, 10850, 0, 0, kNoEntriesText, path);
}

// A field the record does not have counts as 0, so a short line yields a cut with a zero size or
// rotation rather than an access beyond the list.
double Field(const QStringList& fields, int index)
{
    return index < fields.size() ? GetDouble(fields[index].trimmed()) : 0.0;
}

// The first edge must be the width, because RectOf() takes the rotation from corner 0 to corner 1.
// For x 100, y 200, width 50, height 20 and rotation 0 the corners are (100,200), (150,200),
// (150,220), (100,220); with 100 gon they are (100,200), (100,250), (80,250), (80,200).
KxSheetCutList::Cut CutOfRect(const QString& name, double scaleNumber, const KxRectEntry::Rect& rect)
{
    // The corner rule of the rectangle tasks, which is the sheet-cut rule with all indentations 0.
    const double r = rect.rotation / KxRectEntry::kGonPerRadian;
    const double ux = std::cos(r), uy = std::sin(r);
    const double w = rect.width, h = rect.height;
    KxSheetCutList::Cut cut{name, scaleNumber, {}};
    cut.corners = {KxPoint(rect.x, rect.y), KxPoint(rect.x + w * ux, rect.y + w * uy),
                   KxPoint(rect.x + w * ux - h * uy, rect.y + w * uy + h * ux), KxPoint(rect.x - h * uy, rect.y + h * ux)};
    return cut;
}

/// A point line "x y": both parts present and numbers.
bool ReadPoint(const QString& line, KxPoint& point)
{
    // simplified() turns tabs and runs of blanks into single blanks, and parts after the second
    // are ignored, so "12.5   7.0 A" still gives the point 12.5, 7.0.
    const QStringList parts = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 2) return false;
    int errorX = 0;
    int errorY = 0;
    point.x = GetDouble(parts[0], 0, 0, 0, &errorX);
    point.y = GetDouble(parts[1], 0, 0, 0, &errorY);
    return errorX == 0 && errorY == 0;
}
} // namespace kxsheetcutlist

KXW_REGISTER_RESOURCES(KxSheetCutList)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxsheetcutlist::kNoEntriesText,
                QStringLiteral("Die Datei %s enthält keine gültigen Einträge.\n\nWählen Sie eine andere Datei."));
    // The %d takes the number of cuts and the %s the path, so the call in LoadCorners() must pass
    // them in this order.
    r.AddString(module, kxsheetcutlist::kFaultyFormatText,
                QStringLiteral("Es wurden zwar %d Ausschnitte von Datei %s geladen, aber das Dateiformat ist offenbar "
                               "fehlerhaft. Bitte informieren Sie sich in der ORTELA-Hilfe, wie die Datei aufzustellen "
                               "ist."));
}

KxSheetCutList::Outcome KxSheetCutList::Load(const QString& path, const Plan& plan, std::vector<Cut>& cuts,
                                             KxFeedback& feedback)
{
    // Emptied before either reader runs, so a file that does not open leaves no cuts of an earlier
    // load behind.
    cuts.clear();
    if (QFileInfo(path).suffix().compare(QStringLiteral("PA"), Qt::CaseInsensitive) == 0)
        return LoadTable(path, plan, cuts, feedback);
    return LoadCorners(path, cuts, feedback);
}

// kLoaded does not promise any cuts here: with a fixed layout the scale and rotation filter may
// drop all records of a well-formed table.
KxSheetCutList::Outcome KxSheetCutList::LoadTable(const QString& path, const Plan& plan, std::vector<Cut>& cuts,
                                                  KxFeedback& feedback)
{
    using namespace kxsheetcutlist;
    const KxPlanAreasFile::Scan scan = KxPlanAreasFile::ScanFile(path, QStringLiteral("Zeile"));
    if (!scan.opened) return Outcome::kNotOpened;
    if (scan.records.empty()) {
        NoEntries(path, feedback);
        return Outcome::kChooseAgain;
    }
    if (scan.skipped > 0) {
        // Answer 1 goes on with the valid records and -2 sends the user back to the file choice;
        // any other answer ends the load before a cut is stored.
        const std::int64_t answer = feedback.Ask(kModule, 10850, 0, 0, KxPlanAreasFile::kSkippedQuestion, scan.errors);
        if (answer == -2) return Outcome::kChooseAgain;
        if (answer != 1) return Outcome::kFailed;
    }
    for (const KxPlanAreasFile::Record& record : scan.records) {
        const QStringList f = record.Fields();
        const QString name = f[0].trimmed();
        if (!record.current) {
            // The old layout has the rotation in field 3, before width and height, while Rect
            // wants it last. These records pass by the filter below, since they carry no scale
            // number to compare.
            cuts.push_back(CutOfRect(name, -1.0, {Field(f, 1), Field(f, 2), Field(f, 4), Field(f, 5), Field(f, 3)}));
            continue;
        }
        const double number = Field(f, 1);
        const double rotation = Field(f, 4);
        // With a plan of 1 : 500 a line of 500.0005 is taken and one of 1000 is passed over; a
        // free layout takes both.
        if (!plan.freeLayout &&
            (std::abs(number - plan.scaleNumber) > 0.001 || std::abs(rotation - plan.rotation) > 1e-4))
            continue;
        // Plan centimetres become metres on the ground: a width of 42 at scale number 500 gives 42
        // * 500 / 100 = 210 m.
        cuts.push_back(CutOfRect(
            name, number, {Field(f, 2), Field(f, 3), Field(f, 5) * number / 100.0, Field(f, 6) * number / 100.0, rotation}));
    }
    return Outcome::kLoaded;
}

KxSheetCutList::Outcome KxSheetCutList::LoadCorners(const QString& path, std::vector<Cut>& cuts, KxFeedback& feedback)
{
    using namespace kxsheetcutlist;
    KxFile file;
    if (!file.Open(path, 0, 13, 26)) return Outcome::kNotOpened;
    Cut current{QStringLiteral("Unbenannt"), -1.0, {}};
    // Tells the unnamed start cut from one opened by a "[" line. Without it the points before the
    // first name would be stored as a cut of their own.
    bool named = false;
    int errors = 0;
    // A cut with no point or a single one is dropped silently; it does not count as an error.
    const auto store = [&] {
        if (current.corners.size() >= 2 && current.corners.size() <= kMaxCorners) cuts.push_back(current);
    };
    std::u16string_view view;
    for (std::uint64_t number = 1;; ++number) {
        // One character more than the longest permitted line is asked for, so that a line that is
        // too long can be told from one that just fits.
        const std::int64_t length = file.ReadFixed(number, KxPlanAreasFile::kMaxLineLength + 1, view);
        if (length < 0) break;
        // The length is tested first, so front() is not reached on an empty line.
        if (length <= 1 || view.front() == u'!') continue;
        if (length > KxPlanAreasFile::kMaxLineLength) {
            ++errors;
            continue;
        }
        const QString line = QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
        if (line.front() == u'[') {
            // Points before the first name belong to no cut once a named one follows.
            if (named) store();
            // For "[Nord]" the bracket is at 5 and mid(1, 4) gives "Nord"; without a "]" the count
            // -1 takes everything up to the line end.
            const qsizetype end = line.indexOf(u']');
            current = Cut{line.mid(1, end < 0 ? -1 : end - 1), -1.0, {}};
            named = true;
            continue;
        }
        KxPoint point;
        if (!ReadPoint(line, point) || current.corners.size() >= kMaxCorners) {
            ++errors;
            continue;
        }
        current.corners.push_back(point);
    }
    file.Close(1);
    // No "[" line follows the last cut, so it is stored here; in a file without any name this is
    // the unnamed one.
    store();
    // Reading goes on after an error so that the message can tell how many cuts were found. The
    // count must therefore be taken before the list is emptied.
    if (errors > 0) {
        feedback.Ask(kModule, 10850, 0, 0, kFaultyFormatText, static_cast<int>(cuts.size()), path);
        cuts.clear();
        return Outcome::kFailed;
    }
    if (cuts.empty()) {
        NoEntries(path, feedback);
        return Outcome::kFailed;
    }
    return Outcome::kLoaded;
}

bool KxSheetCutList::RectOf(const Cut& cut, KxRectEntry::Rect& rect)
{
    const std::vector<KxPoint>& c = cut.corners;
    if (c.size() < 2 || c.size() > kxsheetcutlist::kMaxCorners) return false;
    // Two corners may be either diagonal in either order; minimum and absolute difference give the
    // same box.
    if (c.size() == 2) {
        rect = {std::min(c[0].x, c[1].x), std::min(c[0].y, c[1].y), std::abs(c[1].x - c[0].x),
                std::abs(c[1].y - c[0].y), 0.0};
        return true;
    }
    // Written as a negation so that a distance that is not a number is refused as well.
    if (!(c[0].DistTo(c[1]) >= 0.001)) return false;
    const double rotation = ArcTan(c[1].y - c[0].y, c[1].x - c[0].x, KxAngleGon, 0);
    const double r = rotation / KxRectEntry::kGonPerRadian;
    const double cr = std::cos(r), sr = std::sin(r);
    double minU = std::numeric_limits<double>::max(), minV = minU;
    double maxU = -minU, maxV = -minU;
    for (const KxPoint& p : c) {
        const double dx = p.x - c[0].x, dy = p.y - c[0].y;
        // u runs along the edge from corner 0 to corner 1 and v across it, both measured from
        // corner 0.
        const double u = cr * dx + sr * dy;
        const double v = -sr * dx + cr * dy;
        minU = std::min(minU, u);
        maxU = std::max(maxU, u);
        minV = std::min(minV, v);
        maxV = std::max(maxV, v);
    }
    // The smallest u and v, turned back into plan axes, give the origin, which need not be corner
    // 0. Corners (0,0), (10,0), (10,5), (-2,5) have u from -2 to 10 and v from 0 to 5, hence
    // origin (-2,0), width 12 and height 5.
    rect = {c[0].x + cr * minU - sr * minV, c[0].y + sr * minU + cr * minV, maxU - minU, maxV - minV, rotation};
    return true;
}

QString KxSheetCutList::EntryText(const Cut& cut)
{
    // Catches the -1 of a cut without scale and also keeps 0 out of the division below.
    if (!(cut.scaleNumber > 0.0)) return cut.name;
    return cut.name + QStringLiteral(" (") + KxDrawScales::FormatScale(1.0 / cut.scaleNumber, 1) + u')';
}
