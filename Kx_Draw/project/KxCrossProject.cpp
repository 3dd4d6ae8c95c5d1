// KxCrossProject: the second project of a task and the control points between two projects.

#include "project/KxCrossProject.h"

#include "api/KxNet.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "project/KxTaskTexts.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <array>

namespace
{
// Module name under which the questions on control points are asked.
const QString kCrossModule = QStringLiteral("OverFrm");
constexpr unsigned kCrossPicture = 1105;
/// The strings of the questions on control points known only in part.
constexpr unsigned kCrossPartialText = 11883;
constexpr unsigned kCrossNoHeightsText = 11884;

/// The part of string 11368 that names what the second project must hold.
QString CrossKindPart(int kind)
{
    // Other kinds add nothing, so the question then names no special content.
    switch (kind) {
    case 1:
        return QStringLiteral(" mit Punkten");
    case 2:
        return QStringLiteral(" mit Höhennetz");
    case 3:
        return QStringLiteral(" mit Lagenetz");
    case 4:
        return QStringLiteral(" mit Raumnetz");
    default:
        return QString();
    }
}

/// The minimum pairs of a kind: position pairs, height pairs; and the search mode.
struct CrossMinimum
{
    std::int64_t position;
    std::int64_t height;
    unsigned mode;
};
// Indexed by kind - 1, so the rows must keep the order of the kinds 1 to 6. The mode values use
// the same bits as the validity masks below: 3 for position, 4 for height, 7 for both.
constexpr std::array<CrossMinimum, 6> kCrossMinimum = {{
    {0, 1, 4}, // heights
    {2, 0, 3}, // Helmert 2D
    {2, 1, 7}, // Helmert 2D+H
    {0, 3, 7}, // 7-parameter
    {0, 3, 7}, // 8-parameter
    {3, 0, 3}, // affine 2D
}};

// Position takes two validity bits, height one. Tests against this mask therefore differ between
// "one of the bits" and "both bits".
constexpr std::uint32_t kCrossPosition = 0x03;
constexpr std::uint32_t kCrossHeight = 0x04;

/// Tells the user why the control points do not carry the task (10905 none, 10906 too few).
KxCrossProject::Check CrossTell(KxCrossProject::Check check, KxFeedback& feedback)
{
    // The values of Check that get here are string ids themselves, so the result doubles as the
    // number of the message.
    feedback.Ask(kCrossModule, 0, kCrossPicture, 0, static_cast<unsigned>(check));
    return check;
}
} // namespace

// Registers the texts asked for above and below. In the two questions, "|" separates the text from
// the button captions.
KXW_REGISTER_RESOURCES(KxCrossProject)
{
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {static_cast<unsigned>(KxCrossProject::Check::NoPairs),
         "Es wurde kein Passpunkt (gleichnamiges Punktepaar) gefunden."},
        {static_cast<unsigned>(KxCrossProject::Check::TooFew),
         "Zu wenig oder ungenügende Passpunkte zur Durchführung der gewünschten Transformation."},
        {kCrossPartialText, "Eine räumliche Transformation stützt sich normalerweise auf vollwertige Passpunkte (in "
                            "3D). Im vorliegenden Fall gibt es jedoch auch Passpunkte, die nur in der Lage oder nur "
                            "in der Höhe wirksam sind.|OK|&Trotzdem versuchen"},
        {kCrossNoHeightsText, "Einige Passpunkte sind nur in der Lage bekannt. Für die Ellipsoidlagerung wird in "
                              "diesen Punkten die Höhe 0.0 angenommen.\n\nMöchten Sie weitermachen?|Weiter|Abbrechen"},
    };
    for (const auto& s : strings)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(s.id), QString::fromUtf8(s.text));
}

// Kind 1 needs at least one point, kinds 2 to 4 a network of the matching type, and other kinds
// accept any project.
bool KxCrossProject::Fits(KxCoorBase& project, int kind)
{
    if (kind == 1) return project.GetPointCount() > 0;
    if (kind < 2 || kind > 4) return true;
    const KxNet* net = project.GetNet(0);
    // The network types lie one below the kinds: kind 3 (Lagenetz) needs type 2. A project without
    // a network does not fit.
    return net && net->GetType() == kind - 1;
}

int KxCrossProject::NeedSecondDatabase(const KxCoorBase* project, const std::vector<KxCoorBase*>& projects, int kind,
                                       KxFeedback& feedback)
{
    // One fitting project other than the given one is enough, and then the user is not asked
    // anything. Null entries are passed over.
    for (KxCoorBase* other : projects)
        if (other && other != project && Fits(*other, kind)) return 1;
    const QString part = CrossKindPart(kind);
    feedback.Ask(QStringLiteral("CoorBase"), 0, kxtasktext::kPicture, 0, kxtasktext::kSecondProject, part, part);
    return 0;
}

// Counts the pairs for the ellipsoid task from the validity bits of both points. The result goes
// to CheckEllipsoidPoints, which compares full pairs with position pairs.
KxCrossProject::Pairs KxCrossProject::CountEllipsoidPoints(KxPointArray& source, KxPointArray& target)
{
    Pairs pairs;
    KxIntArray sourceIndices;
    KxIntArray targetIndices;
    // The two index arrays run in parallel: entry i of each names the two points of one pair.
    pairs.all = source.FindControlPoints(&target, &sourceIndices, &targetIndices, 7);
    constexpr std::uint32_t full = kCrossPosition | kCrossHeight;
    for (std::int64_t i = 0; i < sourceIndices.GetSize(); ++i) {
        const std::uint32_t v = source.GetValidity(sourceIndices[i]);
        const std::uint32_t w = target.GetValidity(targetIndices[i]);
        // One position bit on each side is enough here, while CountControlPoints asks for both.
        // Each condition adds 0 or 1 to its count.
        pairs.position += (v & kCrossPosition) && (w & kCrossPosition);
        pairs.height += (v & kCrossHeight) && (w & kCrossHeight);
        // Full needs all three bits in both points, so this count never exceeds the position or
        // the height count.
        pairs.full += (v & full) == full && (w & full) == full;
    }
    return pairs;
}

// Counts the pairs for the transformations judged by CheckControlPoints. A pair can count for
// position, for height or for both; full is the overlap.
KxCrossProject::Pairs KxCrossProject::CountControlPoints(KxPointArray& source, KxPointArray& target)
{
    Pairs pairs;
    KxIntArray sourceIndices;
    KxIntArray targetIndices;
    pairs.all = source.FindControlPoints(&target, &sourceIndices, &targetIndices, 7);
    for (std::int64_t i = 0; i < sourceIndices.GetSize(); ++i) {
        const std::uint32_t v = source.GetValidity(sourceIndices[i]);
        const std::uint32_t w = target.GetValidity(targetIndices[i]);
        // Both position bits must be set in both points: validity 0x07 against 0x05 gives a height
        // pair but no position pair.
        const bool position = (v & kCrossPosition) == kCrossPosition && (w & kCrossPosition) == kCrossPosition;
        const bool height = (v & kCrossHeight) && (w & kCrossHeight);
        pairs.position += position;
        pairs.height += height;
        pairs.full += position && height;
    }
    return pairs;
}

// Tests run from the hardest obstacle to the mildest: no pairs, too few pairs, then a question the
// user can answer. The caller's mode is left untouched when there are no pairs, but it is already
// set when there are too few.
KxCrossProject::Check KxCrossProject::CheckControlPoints(const Pairs& pairs, unsigned kind, unsigned* mode,
                                                         KxFeedback& feedback)
{
    if (pairs.all == 0) return CrossTell(Check::NoPairs, feedback);
    // A kind outside 1 to 6 is judged by the first row, heights.
    const CrossMinimum& minimum = kCrossMinimum[kind >= 1 && kind <= 6 ? kind - 1 : 0];
    if (mode) *mode = minimum.mode;
    // Both minimums must be met. Kind 3 needs 2 position pairs and 1 height pair, so 5 position
    // pairs without a height are still too few.
    if (pairs.position < minimum.position || pairs.height < minimum.height) return CrossTell(Check::TooFew, feedback);
    const bool spatial = kind == 4 || kind == 5;
    // Fewer full pairs than position or height pairs means that some points carry just a part.
    // With 5 position, 4 height and 4 full pairs the user is asked; with 4 of each the task goes
    // on at once.
    if (spatial && (pairs.full < pairs.position || pairs.full < pairs.height)) {
        const std::int64_t answer = feedback.Ask(kCrossModule, 0, kxtasktext::kPicture, 0, kCrossPartialText);
        // Any answer other than -2 ends the task, so a closed question counts as declined too.
        if (answer != -2) return Check::Declined;
    }
    return Check::Go;
}

KxCrossProject::Check KxCrossProject::CheckEllipsoidPoints(const Pairs& pairs, KxFeedback& feedback)
{
    if (pairs.all == 0) return CrossTell(Check::NoPairs, feedback);
    // Pairs known by height alone cannot carry this task, so the user gets the same message as for
    // too few points.
    if (pairs.position == 0) return CrossTell(Check::TooFew, feedback);
    // Full pairs are a subset of the position pairs, so this holds when every position pair also
    // has heights. With 4 position and 3 full pairs the question about assumed heights follows.
    if (pairs.full >= pairs.position) return Check::Go;
    const std::int64_t answer = feedback.Ask(kCrossModule, 0, 1085, 0, kCrossNoHeightsText);
    return answer == 1 ? Check::Go : Check::DeclinedHeights;
}

unsigned KxCrossProject::TaskIdOfKind(unsigned kind)
{
    // The ids are neither consecutive nor in rising order (kind 6 has the lowest), so they cannot
    // be calculated from the kind.
    static const unsigned ids[] = {34237, 34238, 34239, 34241, 34242, 34235};
    return kind >= 1 && kind <= 6 ? ids[kind - 1] : 0;
}

unsigned KxCrossProject::KindOfTaskId(unsigned id)
{
    // Searches TaskIdOfKind backwards, so both directions share one table: 34241 gives kind 4. An
    // unknown id gives 0, which is no valid kind.
    for (unsigned kind = 1; kind <= 6; ++kind)
        if (TaskIdOfKind(kind) == id) return kind;
    return 0;
}

// Collects the fitting projects and troubles the user only when there is a real choice. Null
// covers several outcomes: fewer than two projects, none that fits, or a cancelled choice.
KxCoorBase* KxCrossProject::SelectDatabase(KxCoorBase* leaveOut, const std::vector<KxCoorBase*>& projects,
                                           const QString& question, int kind, const Chooser& chooser,
                                           KxFeedback& feedback)
{
    // With fewer than two entries this ends without a message.
    if (projects.size() < 2) return nullptr;
    std::vector<KxCoorBase*> candidates;
    for (KxCoorBase* project : projects)
        if (project && project != leaveOut && Fits(*project, kind)) candidates.push_back(project);
    if (candidates.empty()) {
        // The message comes from NeedSecondDatabase, which repeats the same test over the same
        // projects and so finds none either. Without a project to leave out, nothing is shown.
        if (leaveOut) NeedSecondDatabase(leaveOut, projects, kind, feedback);
        return nullptr;
    }
    // A single candidate is taken without asking.
    if (candidates.size() == 1) return candidates.front();
    QStringList names;
    // Names are listed in the order of the candidates, because the chosen index is used on that
    // list.
    for (KxCoorBase* candidate : candidates)
        names << candidate->GetName(0);
    // A missing chooser counts as cancelled, and an index outside the list gives null as well.
    const int chosen = chooser ? chooser(names, question) : -1;
    return chosen >= 0 && chosen < int(candidates.size()) ? candidates[std::size_t(chosen)] : nullptr;
}
