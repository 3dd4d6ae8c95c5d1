// KxDtmFacade: cut and fill between the project's model (the later survey) and an earlier one or a plane.

#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "facade/KxDtmCutLines.h"
#include "facade/KxDtmVolumeList.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmDifference.h"
#include "model/KxDtmOverlap.h"
#include "model/KxDtmVolumes.h"
#include "objects/KxObjectType.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <memory>
#include <vector>

namespace kxdtmfacadevolumes
{
const QString kModule = QStringLiteral("Dtm");
/// The answers to the question after the volumes: a difference model, one without new points, none.
constexpr std::int64_t kWithModel = 1;
// The values match the buttons of kResultText by position: the first answers 1, the second -2, the
// third -3. Reordering the buttons in the text would change what the answers mean. The fourth has
// no constant, because AskForDifferenceModel treats every other value as a stop.
constexpr std::int64_t kWithoutNewPoints = -2;
constexpr std::int64_t kNoModel = -3;
/// The points of the cut lines: position and height.
constexpr std::uint32_t kCutPointValidity = 0x7;
/// The decision on a point name that exists: asked afresh.
constexpr int kAskOnClash = 10;
/// The strings of the messages and questions around the volumes.
constexpr unsigned kEarlierBorderText = 16983;
constexpr unsigned kLaterBorderText = 16984;
constexpr unsigned kResultText = 16985;
constexpr unsigned kApproximateText = 16986;
} // namespace kxdtmfacadevolumes

// Registers the texts under the ids that LoadString is later given. The placeholders belong to the
// callers: the border texts take project name and reasons, the result text takes fill, cut and
// balance. The parts after each bar are the button labels.
KXW_REGISTER_RESOURCES(KxDtmFacadeVolumes)
{
    using namespace kxdtmfacadevolumes;
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {kEarlierBorderText, "Die Außengrenze der Voraufnahme (%1) ist ungültig. Grund:\n%2"},
        {kLaterBorderText, "Die Außengrenze der Nachaufnahme (%1) ist ungültig. Grund:\n%2"},
        {kResultText, "Ergebnis der Mengenermittlung:\n\nAuftrag = %1 (cbm)\nAbtrag = %2 (cbm)\nBilanz = %3 (cbm).\n\n"
                      "Sollen Auf- und Abträge durch ein Differenzmodell dargestellt werden?|&Ja|&Ohne DM-Punkte|"
                      "&Nein|&Abbrechen"},
        {kApproximateText, "Hinweis: Ein Differenzmodell ohne zusätzliche Schnittpunkte (DM) repräsentiert die "
                           "Volumenberechnung nur angenähert.\n\nMöchten Sie trotzdem fortfahren?|&Ja|&Abbrechen"},
    };
    for (const auto& s : strings)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(s.id), QString::fromUtf8(s.text));
}

// Draws each chain as a polyline of the project inside one undo group. Without a project, points
// or chains there is nothing to do, which counts as success so that BuildDifferenceModel carries
// on. 0 means that the undo group did not open or a point could not be added.
int KxDtmFacade::ApplyCutLines(const std::vector<std::vector<KxPoint3D>>& chains, KxFeedback& feedback)
{
    using namespace kxdtmfacadevolumes;
    if (!m_pProject || !m_pPoints || chains.empty()) return 1;
    if (!m_pProject->StartUndoGroup(static_cast<std::int64_t>(chains.size()) * 4, 0)) return 0;
    // The points of a chain: the project's point within the tolerance, else a new one "DM n".
    std::int64_t made = 0;
    // Declared outside the loops and passed by address, so one value serves all points of all
    // chains instead of starting again at kAskOnClash for each.
    int mode = kAskOnClash;
    const tag_OBJINFO none{};
    int result = 1;
    for (const std::vector<KxPoint3D>& chain : chains) {
        std::vector<std::int64_t> points;
        std::int64_t i = 0;
        for (const KxPoint3D& p : chain) {
            kxw::Trace(QStringLiteral("Dtm.ApplyCutLines: i=%Id x=%.3f y=%.3f z=%.3f"), i++, p.x, p.y, p.z);
            // A point already in the project within the tolerance is reused, so chains that meet
            // there share it and no second point is laid on top. The counter for the "DM" names
            // advances only when a new point is requested.
            std::int64_t index = m_pPoints->GetNearestPoint(p.x, p.y, KxDtmCutLines::kTolerance, true);
            if (index < 0)
                index = m_pProject->AddTaskPoint(QStringLiteral("DM %1").arg(++made).left(16), p, kCutPointValidity,
                                                 none, &mode, feedback);
            // A failed point ends both loops, and its chain gets no polyline. The undo group is
            // still closed below, with the chains drawn before it inside.
            if (index < 0) {
                result = 0;
                break;
            }
            // Neighbouring positions that land on the same project point are entered once: indices
            // 7, 7, 9 become 7, 9. Only the previous entry is compared, so a ring 7, 9, 4, 7 keeps
            // its closing point.
            if (points.empty() || points.back() != index) points.push_back(index);
        }
        if (!result) break;
        m_pProject->AddPolyline(QStringLiteral("Schnittlinie"), points.data(), static_cast<std::int64_t>(points.size()));
    }
    m_pProject->CloseUndoGroup();
    return result;
}

QString KxDtmFacade::ProjectName() const
{
    return m_pProject ? m_pProject->GetName(0) : QString();
}

// The check runs with a silent feedback, and a bad border is reported in one message that holds
// the collected reasons without their first character. Both values go into a single arg call, so a
// percent sign with a digit in a project name is not taken for a placeholder.
bool KxDtmFacade::BorderIsSound(const QString& format, KxFeedback& feedback)
{
    QString reasons;
    KxSilentFeedback quiet;
    if (m_pBase->CheckOuterBorder(reasons, false, quiet, 0.0, 100.0)) return true;
    feedback.Ask(kxdtmfacadevolumes::kModule, 0, 0, 0, format.arg(ProjectName(), reasons.mid(1)));
    return false;
}

// Runs in a fixed order: check the borders, compute the volumes, finish the list and ask, draw the
// cut lines, build the model. A null earlier facade means no earlier model takes part. The result
// is 1 as well when the user wants no model or stops after the question, because the volumes have
// been computed by then.
int KxDtmFacade::BuildDifferenceModel(KxDtmFacade* earlier, const KxDtmVolumeOptions& choice, KxFeedback& feedback,
                                      KxReports* reports)
{
    using namespace kxdtmfacadevolumes;
    KxDtmBase* later = ValidBase();
    KxDtmBase* before = earlier ? earlier->ValidBase() : nullptr;
    // The later model needs at least three points. An earlier facade that was given but has no
    // valid model is refused, so that it is not mistaken for the case without one.
    if (!later || later->GetPointCount(0) <= 2 || (earlier && !before)) return 0;
    if (before && choice.volumes.borderEarlier &&
        !earlier->BorderIsSound(kxw::LoadString(kEarlierBorderText), feedback))
        return 0;
    if (choice.volumes.borderLater && !BorderIsSound(kxw::LoadString(kLaterBorderText), feedback)) return 0;
    KxDtmVolumes volumes(*later, before, choice.volumes);
    std::unique_ptr<KxDtmVolumeList> list;
    if (reports && choice.listMode >= 0) {
        list = std::make_unique<KxDtmVolumeList>(*reports, *later, before, choice.listMode == 1);
        const KxDtmVolumeList::Header header{earlier ? earlier->ProjectName() : QString(), ProjectName(),
                                             choice.volumes};
        // When the list cannot begin, the volumes are still computed, with a null listener. No
        // question follows then, since that depends on the list.
        if (!list->Begin(header)) list.reset();
    }
    volumes.SetListener(list.get());
    if (volumes.Run(feedback) != 1) {
        if (list) list->Abort();
        return 0;
    }
    // Without a list nothing is asked: the model is built as the choice says.
    const DifferenceAnswer answer =
        list ? AskForDifferenceModel(*list, volumes.Totals(), feedback) : DifferenceAnswer::kAsChosen;
    if (answer == DifferenceAnswer::kStop) return 1;
    // Stands before the test for kNone on purpose of order: declining the difference model still
    // draws the cut lines, whereas a stop has already returned above.
    if (choice.cutLines) {
        std::vector<KxDtmOverlap> records;
        if (!volumes.ReadRecords(records) ||
            !ApplyCutLines(KxDtmCutLines::Chains(KxDtmCutLines::FromRecords(records)), feedback))
            return 0;
    }
    if (answer == DifferenceAnswer::kNone) return 1;
    // New points need both the option in the choice and the answer kAsChosen; the answer
    // kWithoutNewPoints overrules the option.
    KxDtmDifference::Options options{choice.volumes.borderEarlier, choice.volumes.borderLater,
                                     choice.volumes.excludeHolesEarlier, choice.volumes.excludeHolesLater,
                                     answer == DifferenceAnswer::kAsChosen && choice.newPoints != 0};
    KxDtmDifference difference(before, *later, volumes, options);
    return MakeDifferenceModel(difference, choice.listMode >= 0, feedback);
}

KxDtmFacade::DifferenceAnswer KxDtmFacade::AskForDifferenceModel(KxDtmVolumeList& list,
                                                                 const KxDtmVolumeTotals& totals, KxFeedback& feedback)
{
    using namespace kxdtmfacadevolumes;
    // The list is finished before the question, so it is complete whatever the user answers. The
    // balance shown is fill minus cut: 120.50 and 45.25 give 75.25, and a negative figure means
    // more cut than fill.
    list.Finish(totals);
    const std::int64_t answer = feedback.Ask(kModule, 0, 0, 0,
                                             kxw::LoadString(kResultText)
                                                 .arg(totals.plusVolume, 0, 'f', 2)
                                                 .arg(totals.minusVolume, 0, 'f', 2)
                                                 .arg(totals.plusVolume - totals.minusVolume, 0, 'f', 2));
    if (answer == kWithModel) return DifferenceAnswer::kAsChosen;
    if (answer == kNoModel) return DifferenceAnswer::kNone;
    if (answer != kWithoutNewPoints) return DifferenceAnswer::kStop;
    const bool confirmed = feedback.Ask(kModule, 0, 0, 0, kApproximateText) == 1;
    // Declining the second question gives kNone and not kStop, so the caller still draws the cut
    // lines if they were chosen.
    return confirmed ? DifferenceAnswer::kWithoutNewPoints : DifferenceAnswer::kNone;
}
