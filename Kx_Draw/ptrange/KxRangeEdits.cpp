// KxRangeEdits: exchanging coordinates, validity tasks, heights and object types of a range of points.

#include "ptrange/KxRangeEdits.h"

#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <vector>

namespace kxrangeedits
{
const QString kModule = QStringLiteral("CoorEdit");
constexpr unsigned kExchangeHelp = 10950;
constexpr unsigned kHeightHelp = 10970;
constexpr unsigned kPictureStop = 1100;
constexpr unsigned kPictureCaution = 1090;
constexpr unsigned kPictureInfo = 1050;
constexpr unsigned kPictureError = 1095;
/// A beep, the second button preselected.
constexpr unsigned kSecondButtonFlags = 10;

/// The points of a range: the active point, the selected ones in index order, or all.
std::vector<std::int64_t> RangePoints(KxCoorBase& project, int range)
{
    std::vector<std::int64_t> points;
    std::int64_t count = 0;
    const std::unique_ptr<std::int64_t[]> list = project.GetSelIndices(range, 0, &count, 0, 0);
    // A list that names points is taken as it is, for every range.
    if (list && count > 0) return std::vector<std::int64_t>(list.get(), list.get() + count);
    // Without a list only range 2 means every point, and the indices are then built from the
    // store. For the active or selected points it means there is none, so the result stays empty.
    if (range != 2 || !project.GetPointArray()) return points;
    for (std::int64_t i = 0; i < project.GetPointArray()->GetCount(); ++i)
        points.push_back(i);
    return points;
}
} // namespace kxrangeedits

QString KxRangeEdits::BlockersHeadText()
{
    // ExchangeBlockers fills the space between this text and BlockersTailText, one line for each
    // part.
    return QStringLiteral("Folgende Daten des Projekts können dem Koordinatentausch nicht folgen und werden "
                          "gelöscht:\n\n");
}

QString KxRangeEdits::BlockersTailText()
{
    // The parts after "|" are the buttons. The callers go on only when Ask answers 1, which is the
    // first button, "&Ja".
    return QStringLiteral("\nWollen Sie die Daten löschen und die Koordinaten tauschen?|&Ja|&Nein");
}

QString KxRangeEdits::ArcsText()
{
    // The two numbers are filled in order, first the arcs and then the lines, so ExchangeCoords
    // must pass them in that order.
    return QStringLiteral("Durch den Koordinatentausch müssen insgesamt %Id Bögen in %Id Linien entfernt werden. "
                          "Die Linienoperationen können nicht mehr rückgängig gemacht werden. Wollen Sie wirklich "
                          "fortfahren?|&Ja|&Nein");
}

QString KxRangeEdits::NoHeightText()
{
    return QStringLiteral("Sie haben keine Höhe angegeben.\n\nMöchten Sie die Höhen der Punkte ungültig "
                          "setzen?|&Ja|&Lieber nicht");
}

QString KxRangeEdits::DtmGiveUpText()
{
    return QStringLiteral("Die Dreiecksvermaschung des DGM muss dafür entfernt werden und kann nicht "
                          "wiederhergestellt werden.\n\nWollen Sie fortfahren?|&Ja|&Abbrechen");
}

QString KxRangeEdits::NotANumberText()
{
    return QStringLiteral("Die Höhe \"%s\" ist keine Zahl.");
}

KxRangeEdits::KxRangeEdits(KxCoorBase& project, KxFeedback& feedback) : m_project(project), m_feedback(feedback) {}

std::vector<KxRangeEdits::Blocker> KxRangeEdits::FindBlockers()
{
    // The order of the checks is the order in which the question names the parts and in which
    // ExchangeCoords deletes them.
    std::vector<Blocker> blockers;
    const KxGeo* geo = m_project.GetGeo(0);
    if (m_project.IsValidDtm()) blockers.push_back({KxCoorFacadeKind::Dtm, QStringLiteral("DGM")});
    if (m_project.GetAxisCount() > 0) blockers.push_back({KxCoorFacadeKind::Axes, QStringLiteral("Achsen")});
    if (m_project.GetProfileCount(1) > 0) blockers.push_back({KxCoorFacadeKind::Profiles, QStringLiteral("Profile")});
    if (m_project.GetObject3DCount() > 0)
        blockers.push_back({KxCoorFacadeKind::Objects3D, QStringLiteral("3D-Objekte")});
    if (geo && (geo->HasData(2) || geo->HasData(3) || geo->HasData(4)))
        blockers.push_back({KxCoorFacadeKind::Geo, QStringLiteral("Beobachtungen (polar,GNSS)")});
    if (m_project.IsValidNet()) blockers.push_back({KxCoorFacadeKind::Net, QStringLiteral("Netz")});
    // The back scenes have no facade kind; the empty part tells ExchangeCoords to call RemoveScene
    // instead of SetFacade.
    if (m_project.GetBackSceneCount() > 0) blockers.push_back({std::nullopt, QStringLiteral("Hintergrundbild")});
    return blockers;
}

QString KxRangeEdits::ExchangeBlockers()
{
    QString list;
    for (const Blocker& blocker : FindBlockers())
        list += QStringLiteral("- ") + blocker.name + u'\n';
    return list;
}

KxRangeEdits::ArcCount KxRangeEdits::CountRemovedArcs(int what, const std::int64_t* points, std::int64_t count)
{
    ArcCount result;
    for (std::int64_t l = 0; l < m_project.GetLineCount(); ++l) {
        KxCoorLine* line = m_project.GetLine(l);
        // A polyline that is null counts as one without arcs.
        const std::int64_t arcs = line ? line->ScaleArcs(what, points, count, 0) : 0;
        result.arcs += arcs;
        result.lines += arcs > 0 ? 1 : 0;
    }
    return result;
}

int KxRangeEdits::ExchangeCoords(int what, const std::int64_t* points, std::int64_t count)
{
    using namespace kxrangeedits;
    // An exchange the point store refuses (a point of the range without a height) refuses before anything is
    // deleted: the store tells the user why.
    if (what != kExchangeXY && !AllHaveHeights(points, count))
        return m_project.ExchangeCoords(what, points, count, 1, m_feedback);
    // The list is taken once before the question and then drives the deletion. The text of the
    // question comes from a second FindBlockers call, which gives the same parts because nothing
    // has been changed in between.
    const std::vector<Blocker> blockers = FindBlockers();
    if (!blockers.empty()) {
        if (m_feedback.Ask(kModule, kExchangeHelp, kPictureStop, kSecondButtonFlags,
                           BlockersHeadText() + ExchangeBlockers() + BlockersTailText()) != 1)
            return 0;
        // Each part goes as a whole: none of them can follow the exchanged coordinates.
        for (const Blocker& blocker : blockers) {
            if (blocker.part)
                m_project.SetFacade(*blocker.part, nullptr);
            else
                m_project.RemoveScene();
        }
    }
    // Arcs are counted before the coordinates change, since the user has to agree to the number
    // first. When no arc is affected the question is left out.
    const ArcCount arcs = CountRemovedArcs(what, points, count);
    if (arcs.arcs > 0 && m_feedback.Ask(kModule, kExchangeHelp, kPictureCaution, kSecondButtonFlags, ArcsText(),
                                        arcs.arcs, arcs.lines) != 1)
        return 0;
    m_project.LockEdit(0);
    return m_project.ExchangeCoords(what, points, count, 1, m_feedback);
}

bool KxRangeEdits::AllHaveHeights(const std::int64_t* points, std::int64_t count)
{
    // Without a point store the answer is false, so an exchange with the height goes straight to
    // the project's ExchangeCoords. A store without points answers true.
    const KxPointArray* store = m_project.GetPointArray();
    if (!store) return false;
    const bool listed = points && count > 0;
    const std::int64_t n = listed ? count : store->GetCount();
    // With a list, k is a place in the list and points[k] the point index; without one, k is the
    // index itself.
    for (std::int64_t k = 0; k < n; ++k)
        if (!(store->GetValidity(listed ? points[k] : k) & KxPointArray::kHeight)) return false;
    return true;
}

bool KxRangeEdits::Qualifies(int task, std::uint32_t validity, double z, double zeroHeight)
{
    // A position needs all bits of kPosition. A point with only some of them counts as having
    // none, so it qualifies for validating and not for removing.
    const bool position = (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
    const bool height = (validity & KxPointArray::kHeight) != 0;
    switch (task) {
    case kRemovePositions:
        return position;
    case kRemoveHeights:
        return height;
    case kRemoveZeroHeights:
        // The limit itself is excluded and the sign does not matter: with a limit of 0.001, a
        // valid height of -0.0005 qualifies and 0.001 does not. A height that is not valid does
        // not qualify, whatever z holds.
        return height && std::abs(z) < zeroHeight;
    case kValidatePositions:
        return !position;
    case kValidateHeights:
        return !height;
    default:
        return false;
    }
}

std::array<KxRangeEdits::TaskApplies, KxRangeEdits::kValidTaskCount> KxRangeEdits::ValidTaskApplies()
{
    std::array<TaskApplies, kValidTaskCount> applies{};
    const KxPointArray* store = m_project.GetPointArray();
    if (!store) return applies;
    const double zeroHeight = m_project.Services().GetTolerance(1, 1);
    const std::int64_t active = m_project.GetActivePoint();
    // One pass over all points answers for all tasks. The flags only change from false to true, so
    // the order of the points does not matter.
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        const std::uint32_t validity = store->GetPoint(i, &x, &y, &z);
        const bool selected = m_project.IsSelPoint(i) != 0;
        // A point can qualify for several tasks at once: one with a position and a valid height of
        // 0.0 sets the flags of kRemovePositions, kRemoveHeights and, if the limit is above zero,
        // kRemoveZeroHeights.
        for (int task = 0; task < kValidTaskCount; ++task) {
            if (!Qualifies(task, validity, z, zeroHeight)) continue;
            TaskApplies& a = applies[static_cast<std::size_t>(task)];
            a.any = true;
            a.active = a.active || i == active;
            a.selected = a.selected || selected;
        }
    }
    return applies;
}

bool KxRangeEdits::ReleaseDependentParts(int task, int range)
{
    // The validating tasks take no value away from a point, so the terrain model and the network
    // have nothing to give up.
    if (task != kRemovePositions && task != kRemoveHeights && task != kRemoveZeroHeights) return true;
    const KxPointArray* store = m_project.GetPointArray();
    if (!store) return true;
    const double zeroHeight = m_project.Services().GetTolerance(1, 0);
    const int netType = m_project.GetNetType();
    // Only a network type that uses the values being removed is affected; type 3 is affected by
    // both kinds of removal.
    const bool netUses = task == kRemovePositions ? netType == 2 || netType == 3 : netType == 1 || netType == 3;
    bool dtmPoint = false;
    bool netPoint = false;
    for (const std::int64_t i : kxrangeedits::RangePoints(m_project, range)) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        const std::uint32_t validity = store->GetPoint(i, &x, &y, &z);
        // Points the task would leave alone are skipped. A terrain-model point without a height,
        // for example, does not raise the question when heights are removed.
        if (!Qualifies(task, validity, z, zeroHeight)) continue;
        dtmPoint = dtmPoint || (validity & KxPointArray::kDtmPoint);
        netPoint = netPoint || (validity & KxPointArray::kNetPoint);
    }
    const bool dtm = dtmPoint && m_project.IsValidDtm();
    // The user is asked before anything is deleted, but the terrain model is not removed yet,
    // because the network can still refuse.
    if (dtm && m_feedback.Ask(QStringLiteral("Dtm"), 0, kxrangeedits::kPictureCaution, 11, DtmGiveUpText()) != 1)
        return false;
    // DeleteContents changes the network, so it stands last in the condition and runs only when a
    // network point is affected, the type uses the values and the network is valid.
    if (netPoint && netUses && m_project.IsValidNet() && !m_project.GetNet(0)->DeleteContents(1, m_feedback))
        return false;
    // The triangles go last. If they went before the network's answer, a refusal there would leave
    // the project without its terrain model although the task did not run.
    if (dtm) m_project.SetFacade(KxCoorFacadeKind::Dtm, nullptr);
    return true;
}

int KxRangeEdits::RunValidTask(int task, int range)
{
    // This has to come before the removal, because it reads the validity and heights that the
    // removal takes away to find the affected points.
    if (!ReleaseDependentParts(task, range)) return 0;
    m_project.LockEdit(0);
    switch (task) {
    case kRemovePositions:
        return m_project.RemovePosition(range, 1);
    case kRemoveHeights:
        return m_project.RemoveElevation(range, 1);
    case kRemoveZeroHeights:
        return m_project.RemoveZ0(range, 1, m_feedback);
    case kValidatePositions:
        return m_project.ValidatePosition(range, 1);
    case kValidateHeights:
        return m_project.ValidateElevation(range, 1);
    default:
        return 0;
    }
}

int KxRangeEdits::SetHeight(int range, const QString& text)
{
    using namespace kxrangeedits;
    const QString height = text.trimmed();
    // Empty text is handled before the number is read, because here it means removing the heights
    // and not a typing error. Text of blanks only counts as empty too.
    if (height.isEmpty()) {
        if (m_feedback.Ask(kModule, kHeightHelp, kPictureInfo, kSecondButtonFlags, NoHeightText()) != 1) return 0;
        m_project.LockEdit(0);
        m_project.RemoveElevation(range, 1);
        return 1;
    }
    int error = 0;
    const double value = GetDouble(height, 0, 0, 1, &error);
    // Infinity and NaN are refused as well, even when GetDouble reports no error, so that no such
    // height reaches the points.
    if (error || !std::isfinite(value)) {
        m_feedback.Ask(kModule, kHeightHelp, kPictureError, 0, NotANumberText(), height);
        return 0;
    }
    m_project.LockEdit(0);
    return m_project.SetElevation(range, value, 1);
}

int KxRangeEdits::SetObjectType(const std::int64_t* points, std::int64_t count, const tag_OBJINFO& info)
{
    // Only the type pointer is taken over. The other members of `info` are not handed on, so
    // attributes it carries do not reach the points.
    tag_OBJINFO type;
    type.pObjType = info.pObjType;
    // An empty list stands for all points, so a null pointer and a count of 0 both lead to it. A
    // caller with an empty selection must therefore not call this method, or every point gets the
    // type.
    const std::vector<std::int64_t> list =
        points && count > 0 ? std::vector<std::int64_t>(points, points + count) : std::vector<std::int64_t>();
    m_project.LockEdit(0);
    return m_project.SetPointInfo(list, type, 1);
}
