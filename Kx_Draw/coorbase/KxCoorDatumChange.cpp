// KxCoorDatumChange: the definition of a project's reference system by the user, the change of the system with its
// points and arcs, and its undo record.

#include "coorbase/KxCoorDatumChange.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorDisplay.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorPointFileTexts.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSelection.h"
#include "coorbase/KxCoorUndo.h"
#include "coorbase/KxDatumChangeRecord.h"
#include "datum/KxDatumTexts.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kxdatumchange
{
/// Item kind of the geoid in the project views; its display is switched off by a change of the system.
constexpr unsigned kGeoidItem = 19;
/// The definition sheet's pages and first page when a project's system is defined.
constexpr unsigned kAllPages = 15;
constexpr unsigned kFirstPage = 1;
constexpr unsigned kUtmProjection = 1;
constexpr unsigned kQuestionPicture = 1055;
constexpr unsigned kUtmUsaQuestion = 11373;

QString UtmUsaQuestion()
{
    return kxframework::Text(kUtmUsaQuestion);
}
} // namespace kxdatumchange

// The state is copied although its datum is a unique_ptr, so it refers to a pointer held
// elsewhere: a system set through this class is at once the one its holder sees.
KxCoorDatumChange::KxCoorDatumChange(KxProject* project, State state, Parts parts, Calls calls)
    : m_project(project), m_state(state), m_parts(parts), m_calls(std::move(calls))
{
}

// Creates an empty system on request but does not define it, so callers still have to check
// IsValid. Without create the result may be null.
KxDatum* KxCoorDatumChange::GetDatum(int create)
{
    if (!m_state.datum && create) m_state.datum = std::make_unique<KxDatum>(m_project);
    return m_state.datum.get();
}

// Swaps the systems and hands the previous one to the caller, who then owns it. ChangeDatum and
// ReplayDatumChange rely on this to keep the old system for undo. Null is accepted and leaves the
// project without a system.
std::unique_ptr<KxDatum> KxCoorDatumChange::SetDatum(std::unique_ptr<KxDatum> datum)
{
    std::swap(m_state.datum, datum);
    if (m_state.datum) m_state.datum->SetCoorBase(m_project);
    return datum;
}

void KxCoorDatumChange::SwitchGeoidOff()
{
    if (m_parts.display.GetShowOfItem(kxdatumchange::kGeoidItem))
        m_parts.display.SetShowOfItem(kxdatumchange::kGeoidItem, 0);
}

// Opens the definition sheet only when the system has just been created. If the user cancels, the
// new system stays in place undefined, so a non-null result does not mean a usable one.
KxDatum* KxCoorDatumChange::GetDatum(int create, const QString& key, const QPoint* position, KxFeedback& feedback)
{
    if (m_state.datum || !create) return m_state.datum.get();
    GetDatum(1);
    if (m_state.datum->Query(key, position, 0, kxdatumchange::kAllPages, kxdatumchange::kFirstPage, feedback))
        SwitchGeoidOff();
    return m_state.datum.get();
}

int KxCoorDatumChange::SetDatum(const QString& key, const QPoint* position, KxFeedback& feedback)
{
    return DefineDatum(key, position, nullptr, kxdatumchange::kAllPages, kxdatumchange::kFirstPage, feedback);
}

int KxCoorDatumChange::QueryDatum(const QString& key, const QPoint* position, unsigned pageFlags, unsigned initialPage,
                                  KxFeedback& feedback)
{
    return DefineDatum(key, position, position, pageFlags, initialPage, feedback);
}

// A new system is asked for at createAt with all pages; position, pageFlags and initialPage apply
// only to one that exists. Returns 1 only if the system is valid afterwards, and then also writes
// it to the reports.
int KxCoorDatumChange::DefineDatum(const QString& key, const QPoint* position, const QPoint* createAt,
                                   unsigned pageFlags, unsigned initialPage, KxFeedback& feedback)
{
    if (!m_state.datum) {
        GetDatum(1, key, createAt, feedback);
    } else {
        QString geoid;
        // Taken before the sheet opens, so that confirming it without a change does not lead to
        // the offer to remove the reduced network. Only the returned text is compared, not the one
        // in geoid.
        const QString before = m_state.datum->GetDefinition(geoid);
        if (!m_state.datum->Query(key, position, 0, pageFlags, initialPage, feedback)) return 0;
        if (m_state.datum->IsValid(0)) SwitchGeoidOff();
        if (m_state.datum->GetDefinition(geoid) != before) m_calls.offerToRemoveReducedNetwork(feedback);
    }
    // Catches the newly created system whose definition was cancelled, as GetDatum does not report
    // that.
    if (!m_state.datum->IsValid(0)) return 0;
    if (KxReports* reports = m_state.app->GetReports(1))
        m_state.datum->Report(*reports, kxw::Format(kxframework::Text(11417), m_calls.name(0)), 0);
    return 1;
}

// Checks that the system suits the purpose given by kind and lets the user define it if not. Kind
// 0 needs a complete system, kind 1 a complete one for which IsUtmUSA holds, and kind 7 a local
// one or one that can reduce. Other kinds pass unchecked.
int KxCoorDatumChange::NeedDatum(int kind, KxFeedback& feedback)
{
    // Looks at m_state.datum anew at each call, since SetDatum may create or change the system
    // between two checks.
    const auto complete = [this] { return m_state.datum && m_state.datum->IsValid(1); };
    const auto agrees = [&feedback](const QString& question) {
        return feedback.Ask(kxcoorbase::kModule, 0, kxdatumchange::kQuestionPicture, 0, question) == 1;
    };
    const QString question = kxcoorpoints::Text(kxcoorpoints::kDatumQuestion);
    if (kind == 0) {
        // Asks again after each incomplete definition, so the loop ends only with a complete
        // system or with the user declining.
        while (!complete()) {
            if (!agrees(question)) return 0;
            SetDatum(QString(), nullptr, feedback);
        }
        return 1;
    }
    if (kind == 7) {
        const auto usable = [this] {
            return m_state.datum && (m_state.datum->IsLocal() || m_state.datum->CanReduce());
        };
        if (usable()) return 1;
        // Unlike kind 0 this asks just once, and a definition that is still not usable ends in 0.
        if (!agrees(question)) return 0;
        SetDatum(QString(), nullptr, feedback);
        return usable() ? 1 : 0;
    }
    if (kind != 1) return 1;
    const auto utmUsa = [this, &complete] { return complete() && m_state.datum->IsUtmUSA(); };
    if (utmUsa()) return 1;
    if (!agrees(kxdatumchange::UtmUsaQuestion())) return 0;
    // The projection is set before the sheet opens, so the user starts from it. The user may still
    // choose another, hence the second check with utmUsa below.
    GetDatum(1)->SetProjection(kxdatumchange::kUtmProjection);
    return SetDatum(QString(), nullptr, feedback) && utmUsa() ? 1 : 0;
}

// Goes from the source to WGS coordinates in cx, cy, cz and from there to the target; the flag
// after them selects the direction. It fails if either step fails or reports the position as not
// inside, and p is then not to be used.
bool KxCoorDatumChange::ConvertDatumPosition(const KxDatum& source, const KxDatum& target, double p[3])
{
    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
    int inside = 1;
    if (!source.TerrestrialToWgs(&p[0], &p[1], &p[2], &cx, &cy, &cz, 1, 0, &inside) || !inside) return false;
    return target.TerrestrialToWgs(&p[0], &p[1], &p[2], &cx, &cy, &cz, 0, 0, &inside) && inside;
}

// Fills the record only and leaves the store untouched. It stops at the first point that cannot be
// converted; the record is then incomplete and must be discarded.
bool KxCoorDatumChange::ConvertPointsToDatum(const KxDatum& target, int heightMode, double heightShift,
                                             KxDatumChangeRecord& change)
{
    const std::int64_t n = m_state.points->GetCount();
    change.points.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        KxDatumChangeRecord::Point point;
        char16_t name[KxPointArray::kNameLength + 1] = {};
        double* p = point.before;
        point.validity = m_parts.access.GetPoint(i, name, &p[0], &p[1], &p[2], nullptr);
        // Points without both coordinates are skipped, so a place in the record is not a point
        // index; point.index holds that.
        if ((point.validity & KxPointArray::kPosition) != KxPointArray::kPosition) continue;
        const bool height = (point.validity & KxPointArray::kHeight) != 0;
        // A point without a height is converted at the site level, as the conversion needs some
        // height. The level does not get into the result, where the stored value is kept.
        double to[3] = {p[0], p[1], height ? p[2] : m_state.datum->GetSiteLevel()};
        if (!ConvertDatumPosition(*m_state.datum, target, to)) return false;
        point.index = i;
        point.after[0] = to[0];
        point.after[1] = to[1];
        // For a height of 100 and a shift of 0.5, kept heights give 100, a fixed shift gives
        // 100.5, and otherwise the converted height is taken.
        point.after[2] = !height ? p[2] : heightMode == kDatumHeightsKept ? p[2]
                                        : heightMode == kDatumFixedShift  ? p[2] + heightShift
                                                                                     : to[2];
        change.points.push_back(point);
    }
    return true;
}

// What comes back depends on the outcome: the target itself if nothing was changed, the previous
// system if no undo record was made, and null if the undo record took the previous system.
std::unique_ptr<KxDatum> KxCoorDatumChange::TransDatum(std::unique_ptr<KxDatum> target, int undo)
{
    ChangeDatum(target, kDatumHeightsConverted, 0.0, undo ? m_parts.undo.GetUndo() : nullptr, 0);
    return target;
}

bool KxCoorDatumChange::ChangeDatum(std::unique_ptr<KxDatum>& target, int heightMode, double heightShift,
                                    KxCoorUndo* memory, int report)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store || !target || !m_state.datum || !m_state.datum->IsValid(1) || !target->IsValid(1)) return false;
    // All points are converted first, so that a point outside either grid leaves the project as it was.
    auto change = std::make_unique<KxDatumChangeRecord>();
    if (!ConvertPointsToDatum(*target, heightMode, heightShift, *change)) return false;
    // Has to come before the swap below, because the report takes m_state.datum as the system
    // converted from.
    if (report) ReportDatumChange(*target, heightMode, heightShift, *change);
    for (const KxDatumChangeRecord::Point& point : change->points)
        store->SetPointPos(point.index, point.after, point.validity);
    for (std::int64_t l = 0; l < static_cast<std::int64_t>(m_state.lines.size()); ++l) {
        KxCoorLine* line = m_state.lines[static_cast<std::size_t>(l)];
        if (line->GetArcCount() == 0) continue;
        // The radii are copied before scaling, so that undo restores the exact values instead of
        // scaling back. Lines without arcs need no entry.
        KxDatumChangeRecord::Radii radii{l, line->GetRadii(), {}};
        line->ScaleArcs(m_state.datum.get(), target.get());
        radii.after = line->GetRadii();
        change->lines.push_back(std::move(radii));
    }
    // Runs after both points and radii have their new values, since lines updated earlier would
    // rest on old ones.
    m_parts.lines.UpdateAllLines(nullptr, nullptr, 0.0, 0.0);
    SwitchGeoidOff();
    // From here on target is empty and the record owns the previous system.
    change->datum = SetDatum(std::move(target));
    change->datum->ReleaseGeoid();
    if (!memory) {
        target = std::move(change->datum);
        return true;
    }
    // Counted before the call, because change.release() among the arguments could already have
    // emptied the pointer when the size is read.
    const auto count = static_cast<std::int64_t>(change->points.size());
    memory->SaveRecord(0, count, 0, change.release(), kCoorUndoDatum);
    return true;
}

// Serves undo and redo alike by writing the stored values of one side, without converting again.
// It can be repeated because the systems are swapped each time.
void KxCoorDatumChange::ReplayDatumChange(KxDatumChangeRecord& change, int undo)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store) return;
    for (const KxDatumChangeRecord::Point& point : change.points)
        store->SetPointPos(point.index, undo ? point.before : point.after, point.validity);
    for (const KxDatumChangeRecord::Radii& radii : change.lines) {
        // A line index beyond the present table is passed over.
        if (radii.line < static_cast<std::int64_t>(m_state.lines.size()))
            m_parts.access.GetLine(radii.line)->SetRadii(undo ? radii.before : radii.after);
    }
    m_parts.lines.UpdateAllLines(nullptr, nullptr, 0.0, 0.0);
    SwitchGeoidOff();
    // The system in the record becomes the current one, and the one it replaces goes into the
    // record for the next replay in the other direction.
    change.datum = SetDatum(std::move(change.datum));
    if (change.datum) change.datum->ReleaseGeoid();
}

void KxCoorDatumChange::ReportDatumChange(KxDatum& target, int heightMode, double heightShift,
                                          const KxDatumChangeRecord& change)
{
    KxReports* reports = m_state.app->GetReports(1);
    // The shift is passed on as a whole number: 0.0125 becomes 12500.
    const int micrometres = static_cast<int>(std::lround(heightShift * 1e6));
    // The rows are written only if the head returns 2; with other results the report ends here.
    if (!reports || m_state.datum->ReportTransHead(*reports, target, heightMode, micrometres) != 2) return;
    std::vector<KxDatum::TransReportRow> rows;
    rows.reserve(change.points.size());
    for (const KxDatumChangeRecord::Point& point : change.points)
        rows.push_back({m_state.points->GetName(point.index),
                        point.validity,
                        {point.before[0], point.before[1], point.before[2]},
                        {point.after[0], point.after[1], point.after[2]}});
    KxDatum::ReportTransRows(*reports, rows);
}

// Tries the conversion on copies of the coordinates, so the project stays unchanged. Unlike
// ConvertPointsToDatum it goes on after a failure to find all such points. Returns their number
// whatever the user answers, and 0 also if there are no points or no system.
std::int64_t KxCoorDatumChange::OfferUnconvertedPoints(const KxDatum& target, KxFeedback& feedback)
{
    if (!m_state.points || !m_state.datum) return 0;
    std::vector<std::int64_t> failed;
    const std::int64_t count = m_state.points->GetCount();
    for (std::int64_t i = 0; i < count; ++i) {
        char16_t name[KxPointArray::kNameLength + 1] = {};
        double p[3] = {};
        const std::uint32_t validity = m_parts.access.GetPoint(i, name, &p[0], &p[1], &p[2], nullptr);
        if ((validity & KxPointArray::kPosition) != KxPointArray::kPosition) continue;
        if (!(validity & KxPointArray::kHeight)) p[2] = m_state.datum->GetSiteLevel();
        if (!ConvertDatumPosition(*m_state.datum, target, p)) failed.push_back(i);
    }
    if (failed.empty()) return 0;
    const auto failures = static_cast<std::int64_t>(failed.size());
    if (feedback.Ask(kxdatum::Module(), 0, 0, 0, 23574u, count, failures) != 1) return failures;
    // The old selection is cleared first, so that exactly the points that failed are selected
    // afterwards.
    m_parts.selection.ClearPointSel();
    for (const std::int64_t index : failed)
        m_parts.selection.SetPointSel(index, 1);
    return failures;
}
