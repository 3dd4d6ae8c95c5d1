// KxEqualPoints: the report of the groups, written before the commit so that it describes what the commit does:
// first every result formed from several project points with their deviations from it and its standard
// deviations ("NameDlg.ListPoints3"), then every other project point of the groups with its deviations from its
// group ("NameDlg.ListPoints4"), under one head.

#include "ptnames/KxEqualPoints.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "ptnames/KxEqualPointTexts.h"
#include "ptnames/KxEqualValues.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <cmath>

namespace kxequalreport
{
// Formats the plan deviations and standard deviations of the merged results as text, so that a
// value that cannot be formed can be passed as an empty string in the same field.
QString Dist(double value)
{
    return KxStdFile::FormatDist(value, 0, u'.', 0);
}

QString DeltaH(double value)
{
    return KxStdFile::FormatDeltaH(value, 0, u'.', 0);
}
} // namespace kxequalreport

// Fills the object fields of one report row. infoKey is a pattern with a %1 place: number 1 takes
// the object code and the attributes follow from 2, so "$INFO1-%1" gives $INFO1-1 for the code and
// $INFO1-2 for attribute 0. The patterns must match the field names of the loaded template.
void KxEqualPoints::SetObjectFields(KxReports& reports, const tag_OBJINFO& info, const QString& textKey,
                                    const QString& layerKey, const QString& infoKey) const
{
    const KxObjectType* type = info.pObjType;
    // A point without a type and one with the default type are treated alike: text and layer are
    // set to empty strings rather than skipped, so the row still sets both fields.
    const bool described = type && !type->IsDefault();
    reports.SetListValue(textKey, described ? type->GetDescription() : QString());
    reports.SetListValue(layerKey, described ? type->GetLayerName() : QString());
    reports.SetListValue(infoKey.arg(1), KxObjectTypes::CodeFromObjInfo(info));
    // The count does not come from the object at hand, so rows of different object types set the
    // same attribute fields.
    const int attributes = KxObjectTypes::GetMaxAtt();
    for (int k = 0; k < attributes; ++k)
        reports.SetListValue(infoKey.arg(k + 2), KxObjectTypes::GetValueOfAtt(info, k));
}

// Sets name and coordinates under field names that end in the suffix: ListMergedResult passes "1"
// for a project copy and "2" for the result, which keeps the two apart in one template. The
// validity bits go to the formatting together with the value.
void KxEqualPoints::SetPointFields(KxReports& reports, std::int64_t point, const tagPTITEM& item,
                                   const QString& suffix) const
{
    reports.SetListValue(QStringLiteral("$NAME") + suffix, m_pWork->GetName(point).trimmed());
    reports.SetListValue(QStringLiteral("EAST") + suffix, KxPointArray::FormatX(item.x, item.validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH") + suffix, KxPointArray::FormatY(item.y, item.validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHT") + suffix, KxPointArray::FormatZ(item.z, item.validity, 0, u'.', 0));
}

// Writes the head at most once per report. ListMergedResult calls it before its first table and
// ListEqualPoints calls it again before the remaining points, so the head also appears when no
// result was merged.
void KxEqualPoints::WriteListHead(KxReports& reports)
{
    if (m_headWritten)
        return;
    // Set before the templates are loaded, so a template that fails to load is not tried again at
    // the next result.
    m_headWritten = true;
    const QString head = m_mode == kNames ? QStringLiteral("NameDlg.ListPoints1") : QStringLiteral("NameDlg.ListPoints2");
    if (reports.LoadTemplate(head, 1))
        reports.OutputList(1);
    if (!reports.LoadTemplate(QStringLiteral("NameDlg.ListPointsH"), 1))
        return;
    // heightMode picks the text here and the height value through ByMode in ListMergedResult, so
    // the parts of the text must keep ByMode's order: mean, lowest, highest.
    reports.SetListValue(QStringLiteral("$VTMODE"), StrPart(kxw::LoadString(kxequaltexts::kHeightModes), heightMode, u'|'));
    reports.OutputList(1);
}

// Lists one result with the copies that lead to it. The answer is false when fewer than two values
// were combined. It says nothing about output: it is also true when the template cannot be loaded.
// In both cases slot 5 of the copies stays unset, so they turn up among the remaining points
// instead.
bool KxEqualPoints::ListMergedResult(KxReports& reports, std::int64_t result, const std::vector<std::int64_t>& last)
{
    // The project copies that became the result, in storage order.
    std::vector<std::int64_t> copies;
    KxEqualPositionSets sets;
    for (std::int64_t i = 0; i < m_pWork->GetCount(); ++i) {
        // Slot 0 is the copy's index into last, which holds the point it finally became. With last
        // = {7, 7, 3}, the copies with slot 0 equal to 0 and 1 are both gathered for result 7. A
        // point whose index lies outside last is passed over.
        const std::int64_t index = Slot(i, 0);
        if (index < 0 || index >= static_cast<std::int64_t>(last.size()) || last[static_cast<std::size_t>(index)] != result)
            continue;
        copies.push_back(i);
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = m_pWork->GetPoint(i, &x, &y, &z);
        sets.Add(validity, x, y, z);
    }
    // With at least one full position in the set, East and North deliver the full positions and
    // leave the partial ones out of mean and standard deviation.
    const bool full = sets.UsesFull();
    const KxEqualValues& east = sets.East();
    const KxEqualValues& north = sets.North();
    const KxEqualValues& heights = sets.heights;
    // Two values of one kind are enough. A full position with a height and a partial one without
    // give one east value and one height, so nothing was averaged and no table is written; two
    // heights alone would do.
    if (east.Count() < 2 && heights.Count() < 2)
        return false;
    WriteListHead(reports);
    if (!reports.LoadTemplate(QStringLiteral("NameDlg.ListPoints3"), 1))
        return true;
    const double meanEast = east.Mean();
    const double meanNorth = north.Mean();
    // Plan coordinates are averaged in any case, while the height follows the chosen mode. For
    // heights 10.00 and 10.04 with mode 2 the reference is 10.04, and the copies get height
    // deviations of 0.04 and 0.00.
    const double meanHeight = heights.ByMode(heightMode);
    for (std::int64_t copy : copies) {
        tagPTITEM p;
        m_pWork->GetPoint(copy, &p);
        SetPointFields(reports, copy, p, QStringLiteral("1"));
        SetObjectFields(reports, p.info, QStringLiteral("$TEXT1"), QStringLiteral("$LAYER1"), QStringLiteral("$INFO1-%1"));
        // Every field is set in every row, empty where no value is formed.
        const bool position = (p.validity & KxPointArray::kPosition) || !full;
        // Reference minus copy: the value that has to be added to the copy to reach the mean. An
        // east of 100.00 against a mean of 100.02 gives +0.02.
        const double dE = meanEast - p.x;
        const double dN = meanNorth - p.y;
        reports.SetListValue(QStringLiteral("EDIFF"), position ? kxequalreport::Dist(dE) : QString());
        reports.SetListValue(QStringLiteral("NDIFF"), position ? kxequalreport::Dist(dN) : QString());
        reports.SetListValue(QStringLiteral("HZDIFF"), position ? kxequalreport::Dist(std::hypot(dE, dN)) : QString());
        reports.SetListValue(QStringLiteral("HDIFF"),
                             (p.validity & KxPointArray::kHeight) ? kxequalreport::DeltaH(meanHeight - p.z) : QString());
        // The copy is reported here, not among the remaining points.
        SetSlot(copy, 5, 1);
    }
    // The coordinates of the result are read from the store and not taken from the means above, so
    // the row shows the point as it is stored.
    tagPTITEM r;
    m_pWork->GetPoint(result, &r);
    SetPointFields(reports, result, r, QStringLiteral("2"));
    SetObjectFields(reports, r.info, QStringLiteral("$TEXT2"), QStringLiteral("$LAYER2"), QStringLiteral("$INFO2-%1"));
    // MeanSigma returns 0 for a single value, which would read as a perfect fit, so the fields
    // stay empty below two values. Easts of 100.00 and 100.04 have squared residuals of 0.0008 in
    // total; divided by 2 * 1 this gives a sigma of 0.02.
    const bool positions = east.Count() > 1;
    const double sE = east.MeanSigma();
    const double sN = north.MeanSigma();
    reports.SetListValue(QStringLiteral("ESIGMA"), positions ? kxequalreport::Dist(sE) : QString());
    reports.SetListValue(QStringLiteral("NSIGMA"), positions ? kxequalreport::Dist(sN) : QString());
    reports.SetListValue(QStringLiteral("HSIGMA"),
                         heights.Count() > 1 ? kxequalreport::DeltaH(heights.MeanSigma()) : QString());
    // The plan value combines both axes as a length: 0.02 east and 0.015 north give 0.025.
    reports.SetListValue(QStringLiteral("HZSIGMA"), positions ? kxequalreport::Dist(std::hypot(sE, sN)) : QString());
    reports.SetListValue(QStringLiteral("$REMARK"), StrPart(kxw::LoadString(kxequaltexts::kRemarks), 0, u'|'));
    reports.OutputList(1);
    return true;
}

// Lists the points that no merged result has taken. The caller must have loaded
// "NameDlg.ListPoints4" and finished the merged results before, because these set the marks in
// slot 5 that are tested here. The answer is false only when the user stops the run.
bool KxEqualPoints::ListRemainingPoints(KxReports& reports, KxFeedback& feedback)
{
    // The same test goes to GroupMeans and to the loop below, so that the means and the listed
    // rows rest on the same choice of points.
    const auto remaining = [this](std::int64_t i) { return Slot(i, 0) >= 0 && Slot(i, 5) == 0; };
    const std::vector<GroupMean> means = GroupMeans(remaining);
    // The remaining project copies of each group in name order.
    std::vector<std::vector<std::int64_t>> groups(means.size());
    for (std::int64_t k = 0; k < m_pWork->GetCount(); ++k) {
        // k is the place in the sorted order and i the point's index in the store; the slots and
        // coordinates are read with i.
        const std::int64_t i = m_pWork->GetRealIndex(static_cast<std::uint64_t>(k), 0);
        const std::int64_t group = Slot(i, 3);
        // The group number is the index into both means and groups, hence the upper bound. Entry 0
        // stands for no listed group, which is why the output loop also starts at 1.
        if (remaining(i) && group >= 1 && group < static_cast<std::int64_t>(groups.size()))
            groups[static_cast<std::size_t>(group)].push_back(i);
    }
    // Part 0 is the remark of the merged results; parts 1 and 2 are used below. A part absent from
    // the text yields an empty remark.
    const QStringList remarks = kxw::LoadString(kxequaltexts::kRemarks).split(u'|');
    std::int64_t rows = 0;
    for (std::size_t g = 1; g < groups.size(); ++g) {
        const GroupMean& mean = means[g];
        std::int64_t number = 0;
        for (std::int64_t i : groups[g]) {
            const std::int64_t firstSlot = Slot(i, 1);
            // Slot 1 names the point that the row is compared with. When it holds no usable index
            // the point is compared with itself, which makes its additions zero.
            const std::int64_t first = firstSlot >= 0 && firstSlot < m_pWork->GetCount() ? firstSlot : i;
            tagPTITEM p, f;
            m_pWork->GetPoint(i, &p);
            m_pWork->GetPoint(first, &f);
            QString remark;
            if (KxPointArray::CompareName(p.name, f.name, KxPointArray::kNameLength) != 0)
                remark = remarks.value(1);
            // Tested after the name comparison on purpose of precedence: when both conditions
            // hold, this remark replaces the one about differing names.
            if (Slot(first, 4) == 0)
                remark = remarks.value(2);
            reports.SetListValue(QStringLiteral("$NAME1"), m_pWork->GetName(i).trimmed());
            reports.SetListValue(QStringLiteral("$NAME2"), m_pWork->GetName(first).trimmed());
            reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(p.x, p.validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(p.y, p.validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(p.z, p.validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("$REMARK"), remark);
            SetObjectFields(reports, p.info, QStringLiteral("$TEXT"), QStringLiteral("$LAYER"), QStringLiteral("$INFO%1"));
            reports.SetListValue(QStringLiteral("GROUP"), static_cast<std::int64_t>(g));
            // Counts from 1 again in each group, whereas rows runs on over the groups.
            reports.SetListValue(QStringLiteral("GROUPPT"), ++number);
            // Without a mean position the differences are set to 0 just to have a value; the
            // fields themselves stay empty.
            const bool position = mean.HasPosition();
            const double dE = position ? mean.MeanEast() - p.x : 0.0;
            const double dN = position ? mean.MeanNorth() - p.y : 0.0;
            reports.SetListValue(QStringLiteral("EDIFF"),
                                 position ? KxPointArray::FormatX(dE, f.validity, 0, u'.', 0) : QString());
            reports.SetListValue(QStringLiteral("NDIFF"),
                                 position ? KxPointArray::FormatY(dN, f.validity, 0, u'.', 0) : QString());
            reports.SetListValue(QStringLiteral("HZDIFF"), position ? KxPointArray::FormatY(std::hypot(dE, dN), f.validity,
                                                                                            0, u'.', 0)
                                                                    : QString());
            reports.SetListValue(QStringLiteral("VTDIFF"),
                                 mean.HasHeight() ? KxPointArray::FormatZ(mean.MeanHeight() - p.z, f.validity, 0, u'.', 0)
                                                  : QString());
            // The additions lead from this point to the first one, unlike the differences above,
            // which lead to the group mean. With x of 100.00 here and 100.05 at the first point,
            // EADD is 0.05.
            reports.SetListValue(QStringLiteral("EADD"), KxPointArray::FormatX(f.x - p.x, f.validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("NADD"), KxPointArray::FormatX(f.y - p.y, f.validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("PADD"),
                                 KxPointArray::FormatX(std::hypot(f.x - p.x, f.y - p.y), f.validity, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("HADD"), KxPointArray::FormatX(f.z - p.z, f.validity, 0, u'.', 0));
            ++rows;
            // Continues the scale that ListEqualPoints has brought up to 95. With 1000 points in
            // the store, row 200 reports 95 + 5 * 200 / 1000 = 96. Asking at every hundredth row
            // means that a stop takes effect with that delay.
            if (m_mode == kNames && rows % 100 == 0 &&
                !feedback.Progress(95.0 + 5.0 * static_cast<double>(rows) / static_cast<double>(m_pWork->GetCount()))) {
                reports.OutputList(0);
                return false;
            }
        }
    }
    // A template without rows is closed with 0, as after a stop.
    reports.OutputList(rows > 0 ? 1 : 0);
    return true;
}

// Runs the report in its fixed order: merged results, head if still due, remaining points. Returns
// 1 when done or when no list is wanted, and 0 when the user stops or when the store or the
// reports are not available.
int KxEqualPoints::ListEqualPoints(int show, KxFeedback& feedback)
{
    // Cleared before anything else, so that a second run on the same object writes its head again.
    m_headWritten = false;
    if (!list)
        return 1;
    KxReports* reports = m_project.Services().GetReports(1);
    if (!m_pWork || !reports)
        return 0;
    const std::vector<std::int64_t> last = GetLastSuccessors();
    // Clears the marks of an earlier run; a mark left over would keep its point out of the second
    // list.
    m_pWork->SetUserSlot(0, 5);
    // A result is taken once, from the first project copy that became it.
    std::vector<bool> done(static_cast<std::size_t>(m_pWork->GetCount()), false);
    const std::int64_t n = m_pWork->GetCount();
    for (std::int64_t i = 0; i < n; ++i) {
        // This pass covers 5 to 95 of the progress scale: point 500 of 1000 reports 50.
        if (m_mode == kNames && !feedback.Progress(5.0 + 90.0 * static_cast<double>(i) / static_cast<double>(n)))
            return 0;
        const std::int64_t index = Slot(i, 0);
        if (index < 0 || index >= static_cast<std::int64_t>(last.size()))
            continue;
        const std::int64_t result = last[static_cast<std::size_t>(index)];
        // The sign is tested first because result then serves as an index into done.
        if (result < 0 || done[static_cast<std::size_t>(result)])
            continue;
        ListMergedResult(*reports, result, last);
        // Set whatever ListMergedResult answered, so a result that does not qualify is not
        // gathered again for its other copies.
        done[static_cast<std::size_t>(result)] = true;
    }
    WriteListHead(*reports);
    // A second template that fails to load skips the remaining points without failing the report,
    // whereas a stop inside the list returns before the report is shown.
    if (reports->LoadTemplate(QStringLiteral("NameDlg.ListPoints4"), 1) && !ListRemainingPoints(*reports, feedback))
        return 0;
    if (show)
        reports->ShowListReport();
    return 1;
}
