/*
 * Turns an array of computed points into a report and then into points of the project.
 * ReportNewPoints walks the array in name order, and ReportPoint merges same-named entries within
 * the tolerances; the results collect in m_newPoints even when nothing can be written.
 * ApplyNewArray hands m_newPoints to StoreEntries, where an entry whose name the project holds is
 * first combined with that point. User word 0 of an entry carries its origin, word 1 marks it as
 * already listed. The report must run before the take-over if merged results are to be stored.
 */
#include "ptcalc/KxMultiPtMerge.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "framework/KxUndoMemory.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "obs/KxObsSet.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kxmultiptmerge
{
constexpr unsigned kAdjustedText = 21689;

constexpr std::int64_t kBlockSize = 1000;
// Takes the place of the name in the later rows of a merged group, so that the name shows only in
// the first row; also stands for an origin that has no name.
const QString kBlankName = QString(KxPointArray::kNameLength, u' ');

// Both position bits must be set: a validity of 1 or 2 is not a position here, though
// HasSomePosition accepts it.
bool HasPosition(std::uint32_t v)
{
    return (v & KxMultiPtMerge::kPosition) == KxMultiPtMerge::kPosition;
}

bool HasSomePosition(std::uint32_t v)
{
    return (v & KxMultiPtMerge::kPosition) != 0;
}

bool HasHeight(std::uint32_t v)
{
    return (v & KxMultiPtMerge::kHeight) != 0;
}

double HzDistance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x1 - x2, y1 - y2);
}

// The name field is read at its full length and needs no terminator; the padding blanks are cut so
// that the result can be looked up in the project.
QString TrimmedName(const tagPTITEM& p)
{
    return QString::fromUtf16(p.name, KxPointArray::kNameLength).trimmed();
}

// An entry takes part only with an origin in word 0 and while word 1 is still 0. Without an origin
// it is neither listed nor added to the new points.
bool Listable(const tagPTITEM& p)
{
    return p.userSlots[0] != 0 && p.userSlots[1] == 0;
}

/// Loads and writes one block; false when it does not load.
bool WriteBlock(KxReports& reports, const char* name)
{
    if (!reports.LoadTemplate(QString::fromLatin1(name), 0)) return false;
    reports.OutputList(1);
    return true;
}

void SetObjectFields(KxReports& reports, const tag_OBJINFO& info, const QString& suffix)
{
    // An entry without an object type still sets all three fields, as empty texts.
    const KxObjectType* type = info.pObjType;
    reports.SetListValue(QStringLiteral("$INFO1") + suffix, type ? type->GetCode() : QString());
    reports.SetListValue(QStringLiteral("$TEXT") + suffix, type ? type->GetDescription() : QString());
    reports.SetListValue(QStringLiteral("$LAYER") + suffix, type ? type->GetLayerName() : QString());
}

/// A number field: the value when `present`, else empty (every field of a block is set once, so that the
/// report writer asks for none).
void SetNumber(KxReports& reports, const QString& name, bool present, double value)
{
    if (present)
        reports.SetListValue(name, value);
    else
        reports.SetListValue(name, QString());
}

/// The coordinates of a point: a component it holds as a number, one it lacks as the formatter shows it (in
/// parentheses, or empty when 0).
void SetCoordinateFields(KxReports& reports, const tagPTITEM& p, const QString& suffix)
{
    const QString east = QStringLiteral("EAST") + suffix, north = QStringLiteral("NORTH") + suffix;
    if (HasPosition(p.validity)) {
        reports.SetListValue(east, p.x);
        reports.SetListValue(north, p.y);
    } else {
        reports.SetListValue(east, KxStdFile::FormatX(p.x, p.validity, 0, u'.', 0));
        reports.SetListValue(north, KxStdFile::FormatY(p.y, p.validity, 0, u'.', 0));
    }
    const QString height = QStringLiteral("HEIGHT") + suffix;
    if (HasHeight(p.validity))
        reports.SetListValue(height, p.z);
    else
        reports.SetListValue(height, KxStdFile::FormatZ(p.z, p.validity, 0, u'.', 0));
}

/// Forwards to the report writer until a block does not load; from then on (and without a writer) every block
/// "loads" and nothing is written, so that the merge goes on. The closing block of a pass is optional.
class GuardedReports : public KxReports
{
public:
    explicit GuardedReports(KxReports* target) : m_target(target) {}
    int LoadTemplate(const QString& name, int openFiles) override
    {
        // m_loaded can become true only while there is a target, which is why the other methods
        // test it alone before they use m_target.
        m_loaded = m_target && m_target->LoadTemplate(name, openFiles);
        if (m_loaded) return 1;
        // The closing block may be absent: the 0 goes back to the caller, but the target stays and
        // the report does not count as failed.
        if (name == QLatin1String("Geo.ApplyNewPoints8")) return 0;
        // Also reached on the first block when no writer was given, so that a run without a writer
        // ends as failed although its merge is complete.
        failed = true;
        m_target = nullptr;
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override
    {
        if (m_loaded) m_target->SetListValue(name, text);
    }
    void SetListValue(const QString& name, double value) override
    {
        if (m_loaded) m_target->SetListValue(name, value);
    }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        if (m_loaded) m_target->SetListValue(name, value);
    }
    // Reports success while nothing is loaded, in line with LoadTemplate.
    int OutputList(int output) override { return m_loaded ? m_target->OutputList(output) : 1; }

    bool failed = false;

private:
    KxReports* m_target;
    bool m_loaded = false;
};

/// The mean values of a merged group: east, north and their mean sigmas, height and its mean sigma.
struct GroupSets
{
    KxObsSet east{5, 0}, north{5, 0}, height{5, 0};
    void Empty()
    {
        east.Empty();
        north.Empty();
        height.Empty();
    }
    // Each component is averaged only over the entries that have it. Heights 10.00 and 10.04
    // beside an entry without height give 10.02; the third entry does not pull the mean towards 0.
    void Take(const tagPTITEM& p)
    {
        if (HasSomePosition(p.validity)) {
            east.Add(p.x, 1);
            north.Add(p.y, 1);
        }
        if (HasHeight(p.validity)) height.Add(p.z, 1);
    }
};
} // namespace kxmultiptmerge

KXW_REGISTER_RESOURCES(KxMultiPtMerge)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(kxmultiptmerge::kAdjustedText),
                QStringLiteral("Ausgeglichen"));
}

KxMultiPtMerge::KxMultiPtMerge(KxProject& project, KxFeedback& feedback) : m_project(project), m_feedback(feedback) {}

// Defined here because the header only declares KxPointArray, and the unique_ptr needs the
// complete type to delete it.
KxMultiPtMerge::~KxMultiPtMerge() = default;

KxPointArray& KxMultiPtMerge::NewPoints()
{
    if (!m_newPoints) m_newPoints = std::make_unique<KxPointArray>(kxmultiptmerge::kBlockSize, 0);
    return *m_newPoints;
}

void KxMultiPtMerge::ClearNewPoints()
{
    // Before the first use there is no array, and none is made just to be emptied.
    if (m_newPoints) m_newPoints->Empty();
}

void KxMultiPtMerge::SetMergeMode(bool position, bool height)
{
    mergeMode = (position ? kPosition : 0u) | (height ? kHeight : 0u);
}

void KxMultiPtMerge::ReadTolerances(const QString& position, const QString& height)
{
    int error = 0;
    // GetDouble reports a bad text through `error`; it is reset before the second text so that
    // each tolerance is judged on its own.
    const double hz = GetDouble(position, 0, 0, 0, &error);
    if (error == 0) hzTolerance = hz;
    error = 0;
    const double vt = GetDouble(height, 0, 0, 0, &error);
    if (error == 0) vtTolerance = vt;
}

void KxMultiPtMerge::ReportDatumOnce(bool header, bool reduced, KxReports& reports)
{
    KxDatum* datum = m_project.GetDatum();
    // A missing or invalid datum returns before the mark is set, so a later call can still report
    // once the datum is valid.
    if (!datum || !datum->IsValid(1) || m_datumReported) return;
    datum->Report(reports, QString(), 1);
    m_datumReported = true;
    if (!header || m_headerReported) return;
    const QString block = reduced ? QStringLiteral("Geo.CalcPointStack6") : QStringLiteral("Geo.CalcPointStack7");
    if (reports.LoadTemplate(block, 1) == 1) reports.OutputList(1);
    m_headerReported = true;
}

void KxMultiPtMerge::CheckObsOnce(const KxObsData* observations)
{
    // Returns before the marks are touched: a call without observations does not use up the
    // checks.
    if (!observations) return;
    // Position and height have separate marks, so a later call with a wider merge mode still runs
    // the check that was left out. With the default tolerance of 0.05 m the limit is 0.15 m.
    if ((mergeMode & kPosition) && !m_positionChecked) {
        m_positionChecked = true;
        observations->CheckObsAgainstCoords(3 * hzTolerance, 3, true, m_feedback);
    }
    if ((mergeMode & kHeight) && !m_heightChecked) {
        m_heightChecked = true;
        observations->CheckObsAgainstCoords(3 * vtTolerance, 4, true, m_feedback);
    }
}

// ---- The list of new and changed points ---------------------------------------------------------------------

bool KxMultiPtMerge::IsNewOrChanged(const tagPTITEM& entry) const
{
    using namespace kxmultiptmerge;
    // Works on a copy of the validity bits: each component that agrees with the project's point is
    // struck out, and what remains is new or changed. A name the project does not hold keeps all
    // its bits.
    std::uint32_t v = entry.validity;
    const std::int64_t index = m_project.GetPointIndex(TrimmedName(entry), nullptr);
    if (index >= 0) {
        const std::uint32_t e = m_project.GetPointValidity(index);
        const KxPoint3D p = m_project.GetPoint3D(index);
        // A difference equal to the tolerance still counts as unchanged.
        if (HasPosition(e) && HasSomePosition(v) && HzDistance(p.x, p.y, entry.x, entry.y) <= hzTolerance)
            v &= ~kPosition;
        // With a negative height tolerance this test can never hold, so an entry with a height
        // always counts as changed.
        if (HasHeight(e) && HasHeight(v) && std::fabs(p.z - entry.z) <= vtTolerance) v &= ~kHeight;
    }
    // An entry with validity 7 ends at 0 when position and height both agree. When only the
    // position agrees, 4 is left and the entry is reported.
    return (v & 7) != 0;
}

int KxMultiPtMerge::ReportHead(bool toleranceLine, KxReports& reports) const
{
    if (!kxmultiptmerge::WriteBlock(reports, "Geo.ApplyNewPoints1")) return 0;
    if (toleranceLine) {
        if (!reports.LoadTemplate(QStringLiteral("Geo.ApplyNewPoints3"), 0)) return 0;
        // A component outside the merge mode is shown with tolerance 0, whatever its member holds.
        reports.SetListValue(QStringLiteral("HZTOL"), (mergeMode & kPosition) ? hzTolerance : 0.0);
        reports.SetListValue(QStringLiteral("VTTOL"), (mergeMode & kHeight) ? vtTolerance : 0.0);
        reports.OutputList(1);
    } else if (!kxmultiptmerge::WriteBlock(reports, "Geo.ApplyNewPoints2")) {
        return 0;
    }
    return kxmultiptmerge::WriteBlock(reports, "Geo.ApplyNewPoints4") ? 1 : 0;
}

int KxMultiPtMerge::ReportNewPoints(KxPointArray& array, bool toleranceLine, KxReports* reports)
{
    reportPending = 0;
    tagPTITEM entry;
    // Stops at the first entry that is new or changed. One is enough, because the report then
    // lists the whole array, the unchanged entries included.
    for (std::int64_t i = 0; i < array.GetCount() && !reportPending; ++i)
        if (array.GetPoint(i, &entry) && IsNewOrChanged(entry)) reportPending = 1;
    if (!reportPending) return reports ? 1 : 0;
    // The listed results are what the take-over stores: without a writer, or after a block that does not load,
    // the groups are still merged, only nothing more is written.
    kxmultiptmerge::GuardedReports writer(reports);
    // The result can be ignored: the guarded writer lets the merge go on after a block that does
    // not load and remembers the failure for the return value.
    ReportHead(toleranceLine, writer);
    // Listable wants word 1 at 0, so the marks of an earlier report must be gone before the passes
    // start.
    array.SetUserSlot(0, 1);
    // The results of a report of the new points themselves replace them once the walk is done.
    const bool self = &array == m_newPoints.get();
    // Moving the array out keeps `array` valid during the walk while NewPoints() makes a fresh one
    // for the results. Without this, results would be appended to the very array being read.
    std::unique_ptr<KxPointArray> reported = self ? std::move(m_newPoints) : nullptr;
    std::vector<std::int64_t> order;
    order.reserve(static_cast<std::size_t>(array.GetCount()));
    // The name order brings the entries of one name together, which ReportPass relies on to form
    // its groups. Both passes use the same list.
    for (std::int64_t position = 0; position < array.GetCount(); ++position)
        order.push_back(array.GetRealIndex(static_cast<std::uint64_t>(position), 0));
    int result = ReportPass(array, true, order, writer);
    // The second pass covers the names the project does not hold; it is left out when the first
    // could not store a result.
    if (result) result = ReportPass(array, false, order, writer);
    // When the walk produced no result, the original array comes back. Otherwise it is destroyed
    // on return, so a caller that passed NewPoints() must fetch the array again instead of using
    // its old reference.
    if (self && !m_newPoints) m_newPoints = std::move(reported);
    return result && !writer.failed ? 1 : 0;
}

int KxMultiPtMerge::ReportPass(KxPointArray& array, bool existing, const std::vector<std::int64_t>& order,
                               KxReports& reports)
{
    int separator = 0;
    bool met = false;
    std::vector<std::int64_t> group;
    QString current;
    tagPTITEM entry;
    for (const std::int64_t index : order) {
        if (!array.GetPoint(index, &entry)) continue;
        const QString name = kxmultiptmerge::TrimmedName(entry);
        // Each pass skips the names that belong to the other one, so every readable entry is met
        // in exactly one of the two.
        if ((m_project.GetPointIndex(name, nullptr) >= 0) != existing) continue;
        met = true;
        // A change of name closes the group collected so far; the last group has no successor and
        // is closed after the loop.
        if (!group.empty() && KxPointArray::CompareName(name, current) != 0) {
            if (!ReportPoint(array, group, separator, reports)) return 0;
            group.clear();
        }
        current = name;
        group.push_back(index);
    }
    if (!group.empty() && !ReportPoint(array, group, separator, reports)) return 0;
    // Written only when the pass met at least one entry; whether the block loads has no effect on
    // the result.
    if (met) kxmultiptmerge::WriteBlock(reports, "Geo.ApplyNewPoints8");
    return 1;
}

QString KxMultiPtMerge::OriginName(std::uint64_t origin) const
{
    // The text is brought to exactly 16 characters: "Ausgeglichen" has 12 and gets four blanks, a
    // longer one would be cut.
    if (origin == kAdjusted) return kxw::StringTable::Load(kxmultiptmerge::kAdjustedText).leftJustified(16, u' ', true);
    if (origin == 0 || !stationName) return kxmultiptmerge::kBlankName;
    return stationName(origin).left(KxPointArray::kNameLength);
}

void KxMultiPtMerge::ReportMergeRow(const tagPTITEM& p, const QString& name, KxReports& reports) const
{
    reports.SetListValue(QStringLiteral("$NAMEI"), name);
    kxmultiptmerge::SetCoordinateFields(reports, p, QStringLiteral("I"));
    kxmultiptmerge::SetObjectFields(reports, p.info, QStringLiteral("I"));
    reports.SetListValue(QStringLiteral("$STATI"), OriginName(p.userSlots[0]));
}

// Splits the entries of one name into results. Each entry not yet marked opens a result and draws
// in the later ones within the tolerances. `separator` remembers the kind of the last result
// across groups: 2 for a single one, 3 for a merged one.
int KxMultiPtMerge::ReportPoint(KxPointArray& array, const std::vector<std::int64_t>& entries, int& separator,
                                KxReports& reports)
{
    using namespace kxmultiptmerge;
    GroupSets sets;
    // Only the first result of a group looks at what came before it; afterwards this copy is 0, so
    // block 7 never comes between results of one name. A single result after a single one gets no
    // block 7, a merged one after a single one does.
    int localSeparator = separator;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        tagPTITEM pi;
        if (!array.GetPoint(entries[i], &pi) || !Listable(pi)) continue;
        // Copied before the mark is set in the array, so the result itself still has 0 in word 1
        // and keeps the origin of the first entry.
        tagPTITEM pm = pi;
        array.SetUserData(entries[i], 1, 1);
        sets.Empty();
        sets.Take(pi);
        bool merged = false;
        for (std::size_t k = i + 1; k < entries.size(); ++k) {
            tagPTITEM pk;
            if (!array.GetPoint(entries[k], &pk) || !Listable(pk)) continue;
            // Measured from the first entry, not from the growing mean. With easts 0.00, 0.04 and
            // 0.08 and a tolerance of 0.05, the second joins the first (mean 0.02), while the
            // third is 0.08 away and becomes a result of its own.
            const bool planApart = HasPosition(pm.validity) && HasPosition(pk.validity) &&
                                   HzDistance(pi.x, pi.y, pk.x, pk.y) > hzTolerance;
            const bool heightApart = vtTolerance >= 0 && HasHeight(pm.validity) && HasHeight(pk.validity) &&
                                     std::fabs(pk.z - (HasHeight(pi.validity) ? pi.z : 0.0)) > vtTolerance;
            // The entry stays unmarked, so the outer loop comes back to it and opens another
            // result under the same name.
            if (planApart || heightApart) continue;
            if (!merged) {
                if ((localSeparator == 2 || localSeparator == 3) && !WriteBlock(reports, "Geo.ApplyNewPoints7"))
                    return 0;
                // Block 6 stays loaded while the rows are added and goes out only with the
                // OutputList at the end of ReportResult; no other block may be loaded in between.
                if (!reports.LoadTemplate(QStringLiteral("Geo.ApplyNewPoints6"), 0)) return 0;
                ReportMergeRow(pm, TrimmedName(pm), reports);
                localSeparator = 0;
                separator = 3;
                merged = true;
            }
            ReportMergeRow(pk, kBlankName, reports);
            sets.Take(pk);
            // The result gains what the partner brings: a first entry with position only (3) and a
            // partner with height only (4) give 7, with the plan from one and the height from the
            // other.
            if (HasSomePosition(pk.validity)) pm.validity |= kPosition;
            if (HasHeight(pk.validity)) pm.validity |= kHeight;
            KxObjectTypes::CompleteInfo(&pm.info, pk.info);
            array.SetUserData(entries[k], 1, 1);
        }
        if (!merged) {
            if ((localSeparator == 1 || localSeparator == 3) && !WriteBlock(reports, "Geo.ApplyNewPoints7")) return 0;
            localSeparator = 0;
            separator = 2;
            if (!reports.LoadTemplate(QStringLiteral("Geo.ApplyNewPoints5"), 0)) return 0;
            reports.SetListValue(QStringLiteral("$STAT"), OriginName(pm.userSlots[0]));
        } else {
            const bool plan = sets.east.GetCount() > 0, height = sets.height.GetCount() > 0;
            // A component that no entry supplied has no mean, so pm keeps its value and the sigma
            // fields stay empty.
            if (plan) {
                pm.x = sets.east.GetMean();
                pm.y = sets.north.GetMean();
            }
            if (height) pm.z = sets.height.GetMean();
            const double se = plan ? sets.east.GetMeanSigma() : 0, sn = plan ? sets.north.GetMeanSigma() : 0;
            SetNumber(reports, QStringLiteral("SIGMAE"), plan, se);
            SetNumber(reports, QStringLiteral("SIGMAN"), plan, sn);
            // The two sigmas are combined as a root of squares: 0.003 and 0.004 give 0.005.
            SetNumber(reports, QStringLiteral("SIGMAHZ"), plan, std::hypot(se, sn));
            SetNumber(reports, QStringLiteral("SIGMAH"), height, height ? sets.height.GetMeanSigma() : 0);
        }
        ReportResult(pm, reports);
        // Under the guarded writer this is the only step that can make the method return 0, and it
        // ends the whole report.
        if (NewPoints().AddPoint(&pm, -1, nullptr, 0) < 0) return 0;
    }
    return 1;
}

void KxMultiPtMerge::ReportResult(const tagPTITEM& pm, KxReports& reports) const
{
    using namespace kxmultiptmerge;
    reports.SetListValue(QStringLiteral("$NAME"), TrimmedName(pm));
    SetCoordinateFields(reports, pm, QString());
    SetObjectFields(reports, pm.info, QString());
    const std::int64_t index = m_project.GetPointIndex(TrimmedName(pm), nullptr);
    const std::uint32_t e = index >= 0 ? m_project.GetPointValidity(index) : 0;
    const KxPoint3D p = index >= 0 ? m_project.GetPoint3D(index) : KxPoint3D();
    // Differences need a full position in the project but only some position in the result;
    // without them the fields are set empty.
    const bool plan = HasPosition(e) && HasSomePosition(pm.validity);
    const bool height = HasHeight(e) && HasHeight(pm.validity);
    // Project minus result: a project east of 10.02 against a computed 10.00 shows +0.02.
    SetNumber(reports, QStringLiteral("DEAST"), plan, p.x - pm.x);
    SetNumber(reports, QStringLiteral("DNORTH"), plan, p.y - pm.y);
    SetNumber(reports, QStringLiteral("DIFFHZ"), plan, HzDistance(p.x, p.y, pm.x, pm.y));
    reports.SetListValue(QStringLiteral("$HZTIE"), plan ? QStringLiteral("<===") : QString());
    SetNumber(reports, QStringLiteral("DHEIGHT"), height, p.z - pm.z);
    reports.SetListValue(QStringLiteral("$VTTIE"), height ? QStringLiteral("<===") : QString());
    reports.OutputList(1);
}

// ---- The take-over ------------------------------------------------------------------------------------------

bool KxMultiPtMerge::CombineWithExisting(tagPTITEM& entry, std::int64_t index, const double tolerances[2]) const
{
    using namespace kxmultiptmerge;
    // False tells StoreEntries to skip the entry, which leaves the existing point untouched.
    if (!supplement) return false;
    const std::uint32_t e = m_project.GetPointValidity(index);
    const KxPoint3D p = m_project.GetPoint3D(index);
    std::uint32_t& v = entry.validity;
    if (HasPosition(e)) {
        // The project's position wins when the entry has none or lies within the tolerance; beyond
        // it the computed position stays and replaces the old one. The height follows the same
        // rule: against 10.00 with tolerance 0.05, a new 10.03 is stored as 10.00, a new 10.20 as
        // 10.20.
        if (!HasPosition(v) || HzDistance(p.x, p.y, entry.x, entry.y) <= tolerances[0]) {
            entry.x = p.x;
            entry.y = p.y;
            v |= kPosition;
        }
    } else if (HasSomePosition(e) && !HasSomePosition(v)) {
        entry.x = p.x;
        entry.y = p.y;
        // An incomplete position is passed on with just the bits the project's point has, so that
        // it does not become a full one.
        v |= e & kPosition;
    }
    if (HasHeight(e)) {
        if (!HasHeight(v) || std::fabs(p.z - entry.z) <= tolerances[1]) {
            entry.z = p.z;
            v |= kHeight;
        }
    }
    return true;
}

void KxMultiPtMerge::KeepExistingInfo(tagPTITEM& entry, std::int64_t index) const
{
    // A result carries the object information of the computation (often none); the project's point of a type
    // of its own, a control point say, must not lose it to a take-over, which changes coordinates only.
    KxPointArray* store = m_project.GetPointArray();
    tag_OBJINFO existing;
    // In each of these cases the entry keeps the object information it came with.
    if (!store || !store->GetInfo(index, &existing) || !existing.pObjType || existing.pObjType->IsDefault()) return;
    entry.info = existing;
}

std::vector<std::int64_t> KxMultiPtMerge::ProjectIndices(KxPointArray& entries) const
{
    const std::int64_t n = entries.GetCount();
    // Preset to -1, the value that stands for a name the project does not hold.
    std::vector<std::int64_t> indices(static_cast<std::size_t>(n), -1);
    KxPointArray* store = m_project.GetPointArray();
    if (!store) {
        for (std::int64_t i = 0; i < n; ++i)
            indices[std::size_t(i)] = m_project.GetPointIndex(entries.GetName(i).trimmed(), nullptr);
        return indices;
    }
    // One batch through the store's name index: the lookups of a large project overlap their memory reads.
    std::vector<std::array<char16_t, KxPointArray::kNameLength + 1>> names(static_cast<std::size_t>(n));
    std::vector<const char16_t*> pointers(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        // Filled with zeros and one character longer than a name, so that even a name of full
        // length ends in a zero.
        names[std::size_t(i)].fill(0);
        entries.GetName(i, names[std::size_t(i)].data());
        // The pointers stay valid because `names` has its final size from the start.
        pointers[std::size_t(i)] = names[std::size_t(i)].data();
    }
    store->GetIndices(pointers.data(), n, indices.data());
    return indices;
}

std::vector<bool> KxMultiPtMerge::FirstOfName(KxPointArray& entries)
{
    const std::int64_t n = entries.GetCount();
    std::vector<bool> first(static_cast<std::size_t>(n), false);
    // The entries of one name follow each other in the name order; the first of them in storage order is marked.
    std::array<char16_t, KxPointArray::kNameLength + 1> current{}, name{};
    std::int64_t lowest = -1;
    for (std::int64_t position = 0; position < n; ++position) {
        const std::int64_t index = entries.GetRealIndex(static_cast<std::uint64_t>(position), 0);
        entries.GetName(index, name.data());
        if (lowest >= 0 && KxPointArray::CompareName(name.data(), current.data(), KxPointArray::kNameLength) == 0) {
            // Name order need not follow storage order within one name. If A comes at indices 5
            // and 2 and then B at 0, `lowest` goes from 5 to 2, B's arrival marks 2, and the line
            // after the loop marks 0.
            lowest = std::min(lowest, index);
            continue;
        }
        if (lowest >= 0) first[std::size_t(lowest)] = true;
        current = name;
        lowest = index;
    }
    if (lowest >= 0) first[std::size_t(lowest)] = true;
    return first;
}

int KxMultiPtMerge::StoreEntries(KxPointArray& entries, const double tolerances[2])
{
    // Looked up before anything is stored: a name found is a point that was there before the run (it keeps its
    // index when it is rewritten), a point the run adds is never found, so that later entries of its name are
    // taken unchanged.
    const std::vector<std::int64_t> indices = ProjectIndices(entries);
    const std::vector<bool> firstOfName = FirstOfName(entries);
    // One variable for the whole run, handed by address to every batch.
    int mode = uniqueNames ? 10 : 0;
    // The points go to the project in batches, in the order of the entries; a batch is handed over before an entry
    // whose existing point it rewrites, so that the entry is combined with the point as rewritten.
    std::vector<tag_OBJINFO> infos;
    std::vector<KxProject::TaskPoint> batch;
    std::vector<bool> fresh;
    std::vector<std::int64_t> rewritten;
    // One flag per point that was in the project before the run, true while a rewrite of it waits
    // in the batch.
    std::vector<bool> pending(static_cast<std::size_t>(std::max<std::int64_t>(m_project.GetPointCount(), 0)));
    // Needed for correctness, not only for speed: the batch holds pointers into `infos`, and a
    // reallocation would leave them dangling. Each entry adds at most one element, and clear()
    // keeps the capacity.
    infos.reserve(static_cast<std::size_t>(entries.GetCount()));
    const auto handOver = [&] {
        // Success means that the project took the complete batch. The lists are emptied together
        // afterwards, because `fresh` and `infos` run parallel to `batch`.
        const bool stored = m_project.AddLookedUpTaskPoints(batch, fresh, &mode, m_feedback) == batch.size();
        batch.clear();
        fresh.clear();
        infos.clear();
        for (const std::int64_t index : rewritten)
            pending[std::size_t(index)] = false;
        rewritten.clear();
        return stored;
    };
    tagPTITEM entry;
    for (std::int64_t i = 0; i < entries.GetCount(); ++i) {
        if (!entries.GetPoint(i, &entry)) continue;
        const std::int64_t index = indices[std::size_t(i)];
        const bool known = index >= 0 && std::size_t(index) < pending.size();
        // For the entries P, Q, P with P in the project, the third one finds P pending: P and Q
        // are handed over first, and the second P is then combined with the stored state.
        if (known && pending[std::size_t(index)] && !handOver()) return 0;
        if (index >= 0 && !CombineWithExisting(entry, index, tolerances)) continue;
        if (index >= 0) KeepExistingInfo(entry, index);
        // Tested after the combination, which may have supplied bits the entry lacked; an entry
        // still without any coordinate is passed over and is no failure.
        if ((entry.validity & 7) == 0) continue;
        if (known) {
            pending[std::size_t(index)] = true;
            rewritten.push_back(index);
        }
        infos.push_back(entry.info);
        // A name the project does not hold, on its first entry: no earlier entry can have stored it.
        fresh.push_back(index < 0 && firstOfName[std::size_t(i)]);
        batch.push_back(
            {kxmultiptmerge::TrimmedName(entry), KxPoint3D(entry.x, entry.y, entry.z), entry.validity, &infos.back()});
    }
    // Hands over what is left since the last batch.
    return handOver() ? 1 : 0;
}

int KxMultiPtMerge::ApplyNewArray(const double* tolerances)
{
    if (!m_project.StartUndoGroup(0, 0)) return 0;
    // Also makes sure that the array exists, since it is dereferenced further down even when
    // nothing was computed.
    KxPointArray& points = NewPoints();
    if (uniqueNames) {
        // Without a merged copy the points stay as they are and are stored unmerged.
        if (std::unique_ptr<KxPointArray> merged = points.CopyAndMerge(hzTolerance, vtTolerance))
            m_newPoints = std::move(merged);
    }
    const double pair[2] = {tolerances ? tolerances[0] : hzTolerance, tolerances ? tolerances[1] : vtTolerance};
    // Uses the member, not `points`: that reference is dangling once the merged copy has replaced
    // the array.
    const int stored = StoreEntries(*m_newPoints, pair);
    // The check after the load places points of height only and may drop other zones; inside the group, one undo
    // takes it back with the points.
    if (stored) m_project.CheckTaskPointsAfterLoad(m_feedback);
    const int recorded = m_project.CloseUndoGroup();
    // A refused point takes back what the run stored before it, so that the project holds all or nothing.
    if (!stored && recorded && m_project.GetUndoMemory()) m_project.GetUndoMemory()->Undo();
    // The new points are not emptied, neither after success nor after a refusal; clearing them is
    // left to the caller.
    return stored;
}
