/*
 * Decides whether built normal equations may go on to be solved, and returns 1 or 0. CheckNmatrix
 * tests the redundancy first, then lets AddObservations fill the Participation sums, which must be
 * complete before CheckUnknowns and CheckIntersections compare them with their limits. Both checks
 * write a note as soon as they meet a poor unknown or point, and collect the overall result in one
 * shared Findings. Outcome turns that record into questions and the return value, so the notes are
 * already out when the user is asked.
 */
#include "adjust/KxNetCheck.h"

#include "adjust/KxNetAdjustTexts.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetInput.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxnetcheck
{
const QString kModule = QStringLiteral("Network");
constexpr unsigned kWarningPicture = 1085;
/// The strings of the notes and questions of the check.
constexpr unsigned kUndeterminedText = 29346;
constexpr unsigned kWeakText = 29347;
constexpr unsigned kUncontrolledText = 29348;
constexpr unsigned kWeakPointText = 29349;
constexpr unsigned kCoordinatesText = 29350;
constexpr unsigned kUnknownsText = 29351;
constexpr unsigned kEpochNetText = 29352;
constexpr unsigned kWeakPointsText = 29353;
constexpr unsigned kWeakUnknownsText = 29354;
constexpr unsigned kLoweredText = 29355;
constexpr unsigned kTooFewText = 29356;
constexpr unsigned kNoRedundancyText = 29357;

// The two participation sums per unknown: all observations, and those that are not deweighted.
class Participation
{
public:
    // Unknowns are numbered from 1, hence total + 1 entries; entry 0 stays zero.
    Participation(const KxNetUnknowns& unknowns, std::int64_t total)
        : m_unknowns(unknowns), m_all(static_cast<std::size_t>(total + 1), 0.0),
          m_kept(static_cast<std::size_t>(total + 1), 0.0)
    {}

    // Callers pass parameter slots, while the sums are kept by unknown number; the translation
    // between the two numberings happens here.
    void Add(std::int64_t slot, double share, bool deweighted)
    {
        const std::int64_t k = m_unknowns.UnknownOfSlot(slot);
        // A slot without an unknown is dropped here, so callers can pass both ends of an
        // observation without first testing which coordinates are estimated.
        if (k <= 0 || k >= static_cast<std::int64_t>(m_all.size())) return;
        m_all[static_cast<std::size_t>(k)] += share;
        // A deweighted share enters the full sum alone, so All minus Kept is the control that
        // deweighting took away.
        if (!deweighted) m_kept[static_cast<std::size_t>(k)] += share;
    }
    // Takes an unknown number, not a slot, and does no range check: k must not exceed the total
    // given to the constructor.
    double All(std::int64_t k) const { return m_all[static_cast<std::size_t>(k)]; }
    double Kept(std::int64_t k) const { return m_kept[static_cast<std::size_t>(k)]; }

private:
    // Held by reference, so the unknowns must outlive this object.
    const KxNetUnknowns& m_unknowns;
    std::vector<double> m_all;
    std::vector<double> m_kept;
};

// The shares of one observation on the components (easting, northing, height) of both its ends.
std::array<double, 3> ComponentShares(int kind, const KxNetPairGeometry& g)
{
    const double hd2 = g.hd * g.hd;
    const double s2 = g.s * g.s;
    switch (kind) {
    case kxNetSlopeDistance:
        // Squared direction cosines, which add up to 1: each observation hands out one unit of
        // control, split by its direction.
        return {g.de * g.de / s2, g.dn * g.dn / s2, g.dh * g.dh / s2};
    case kxNetDistance:
        // With de = 3, dn = 4 and hd = 5 the easting gets 9/25 = 0.36 and the northing 16/25 =
        // 0.64.
        return {g.de * g.de / hd2, g.dn * g.dn / hd2, 0};
    case kxNetDirection:
    case kxNetBearing:
        // Directions and bearings control the position across the line, so the two plan shares are
        // swapped against a distance: the same line gives 0.64 to the easting and 0.36 to the
        // northing.
        return {g.dn * g.dn / hd2, g.de * g.de / hd2, 0};
    case kxNetLevelled:
    case kxNetHeight:
        return {0, 0, 1};
    case kxNetZenith:
        // The plan shares add up to dh² / s², so together with hd² / s² for the height the total
        // is again 1.
        return {g.de * g.de * g.dh * g.dh / (hd2 * s2), g.dn * g.dn * g.dh * g.dh / (hd2 * s2), hd2 / s2};
    default:
        // Reached by baselines, the one remaining kind that AddObservations passes. Three of them
        // give 1.002, just over the 0.99 limit of CheckUnknowns, while two give 0.668 and count as
        // weak.
        return {0.334, 0.334, 0.334};
    }
}

// Shared result of the two checks; Outcome looks at error first, then at warning, then at lowered.
struct Findings
{
    int error = 0; // 1 an unresolvable coordinate, 2 an unresolvable additional unknown
    // Set for weak unknowns and for badly intersected points alike; badPoints tells whether the
    // latter occurred.
    bool warning = false;
    bool lowered = false;
    std::int64_t badPoints = 0;
    // Starts above the 0.01 limit for weak points, so the first weak point found always replaces
    // it.
    double lowestCondition = 2;
    QString lowestPoint;
};

// Fills the participation sums of every observation; false when the user stopped.
bool AddObservations(const KxNetAdjustment& adjustment, Participation& sums, bool reportProgress, KxFeedback& feedback)
{
    const KxNetInput& in = adjustment.Input();
    const KxNetUnknowns& unknowns = adjustment.Unknowns();
    const std::int64_t d = in.dimension;
    const KxNetCoordinates store{in.east, in.north, in.height};
    // Controlled coordinates count as observations of themselves with a full share of 1. A
    // standard error of 1e-6 or less in magnitude adds nothing, and a negative one marks the
    // record as deweighted.
    for (std::int64_t slot = 1; slot <= d * in.PointCount(); ++slot) {
        // Record numbers start at 1, so 0 can mean no record and the index needs the - 1.
        const std::int64_t record = unknowns.FindControlRecord(slot);
        if (record > 0 && std::fabs(in.obs[static_cast<std::size_t>(record - 1)].sigma) > 1e-6)
            sums.Add(slot, 1, in.obs[static_cast<std::size_t>(record - 1)].sigma < 0);
    }
    // At least 1, so that the progress division below holds for an empty observation list.
    const double records = static_cast<double>(std::max<std::size_t>(1, in.obs.size()));
    std::int64_t m = 0;
    std::int64_t set = 0;
    std::int64_t leftInSet = 0;
    for (const int kind : {kxNetSlopeDistance, kxNetDistance, kxNetDirection, kxNetBearing, kxNetLevelled, kxNetHeight,
                           kxNetZenith, kxNetBaseline}) {
        const bool planKind = kind == kxNetDistance || kind == kxNetDirection || kind == kxNetBearing;
        const bool heightKind = kind == kxNetLevelled || kind == kxNetHeight;
        for (const KxNetObs& o : in.Block(kind)) {
            if (kind == kxNetDirection) {
                // Moves to the next set once the current one is used up; the loop also steps over
                // sets of size 0. With sizes 2, 0, 3 the third direction skips the second set and
                // leaves set = 3, the 1-based number the orientation slot needs.
                while (leftInSet == 0 && set < static_cast<std::int64_t>(in.setSizes.size()))
                    leftInSet = in.setSizes[static_cast<std::size_t>(set++)];
                // Counted before the usable test, because a skipped direction still takes a place
                // in its set; otherwise later directions would be booked to the wrong orientation.
                --leftInSet;
            }
            // Levelling networks take height kinds, plan networks take plan kinds, and spatial
            // networks take them all. The range tests on the point numbers must come before
            // Geometry looks up the points.
            const bool usable = (d == 1 ? heightKind : (d == 2 ? planKind : true)) && o.from >= 1 && o.to >= 1 &&
                                o.from <= in.PointCount() && o.to <= in.PointCount();
            if (usable) {
                const bool deweighted = o.sigma < 0;
                const std::array<double, 3> shares =
                    ComponentShares(kind, KxNetObsRow::Geometry(store, o.from, o.to, static_cast<int>(d)));
                for (const std::int64_t point : {o.from, o.to}) {
                    if (d == 1) {
                        // With one dimension each point has a single slot, equal to its number,
                        // and its share is the height component at index 2.
                        sums.Add(point, shares[2], deweighted);
                        continue;
                    }
                    // Slots run point by point: in three dimensions the northing (c = 1) of point
                    // 4 is slot 3 * 3 + 1 + 1 = 11.
                    for (std::int64_t c = 0; c < d; ++c)
                        sums.Add(d * (point - 1) + c + 1, shares[static_cast<std::size_t>(c)], deweighted);
                }
                // Additional unknowns are served by observation group; a group number of 0 or less
                // means the group has no such unknown.
                if (kind == kxNetDistance) {
                    if (unknowns.ConstantOfGroup(o.group) > 0)
                        sums.Add(unknowns.AdditionalSlot(KxNetUnknowns::kConstant, unknowns.ConstantOfGroup(o.group)),
                                 1, deweighted);
                    if (unknowns.ScaleOfGroup(o.group) > 0)
                        sums.Add(unknowns.AdditionalSlot(KxNetUnknowns::kDistanceScale, unknowns.ScaleOfGroup(o.group)),
                                 1, deweighted);
                }
                if (kind == kxNetSlopeDistance && unknowns.SlopeScaleOfGroup(o.group) > 0)
                    sums.Add(unknowns.AdditionalSlot(KxNetUnknowns::kSlopeScale, unknowns.SlopeScaleOfGroup(o.group)),
                             1, deweighted);
                if (kind == kxNetBaseline) {
                    using U = KxNetUnknowns;
                    // A scale needs three baselines to pass 0.99 (3 * 0.334 = 1.002), a rotation
                    // six (6 * 0.167 = 1.002).
                    for (const U::Additional gnss : {U::kGnssScale, U::kRotationX, U::kRotationY, U::kRotationZ})
                        if (unknowns.GnssOfGroup(gnss, o.group) > 0)
                            sums.Add(unknowns.AdditionalSlot(gnss, unknowns.GnssOfGroup(gnss, o.group)),
                                     gnss == U::kGnssScale ? 0.334 : 0.167, deweighted);
                }
                if (kind == kxNetDirection && set > 0)
                    sums.Add(unknowns.AdditionalSlot(KxNetUnknowns::kOrientation, set), 0.5, deweighted);
            }
            // Unusable observations count as progress too. The share runs from 40 towards 45: 100
            // of 200 records give 42.5.
            if (reportProgress && !feedback.Progress(40 + static_cast<double>(++m) * 5 / records)) return false;
        }
    }
    return true;
}

// Sorts each unknown by its participation: below 0.001 undetermined, below 0.99 weak, and
// otherwise tested for control lost to deweighting.
void CheckUnknowns(const KxNetAdjustment& adjustment, const Participation& sums, Findings& findings,
                   KxFeedback& feedback)
{
    const KxNetUnknowns& unknowns = adjustment.Unknowns();
    const std::int64_t orientationStart = unknowns.AdditionalSlot(KxNetUnknowns::kOrientation, 1);
    // One past the last orientation slot; without orientations the range is empty and no slot
    // matches.
    const std::int64_t orientationEnd = orientationStart + unknowns.Count(KxNetUnknowns::kOrientation);
    for (std::int64_t slot = 1; slot <= unknowns.SlotCount(); ++slot) {
        const std::int64_t k = unknowns.UnknownOfSlot(slot);
        if (k == 0) continue;
        const double t = sums.All(k);
        const QString name = unknowns.UnknownName(adjustment.Input(), k);
        const bool orientation = slot >= orientationStart && slot < orientationEnd;
        if (t < 0.001) {
            feedback.Note(kModule, kxw::LoadString(kUndeterminedText) + name);
            // The last undetermined unknown in slot order decides which of the two error texts
            // Outcome shows.
            findings.error = unknowns.IsAdditionalSlot(slot) ? 2 : 1;
        } else if (orientation) {
            // Orientations are tested for being undetermined but not for weakness or lost control,
            // so a set with one direction (0.5) raises no warning.
            continue;
        } else if (t < 0.99) {
            feedback.Note(kModule, kxw::LoadString(kWeakText) + name);
            findings.warning = true;
        } else if (sums.Kept(k) < 1.1 && t - sums.Kept(k) > 0.01) {
            feedback.Note(kModule, kxw::LoadString(kUncontrolledText) + name);
            findings.lowered = true;
        }
    }
}

// The condition of each point's horizontal position in the built equations (1 perfect, 0 degenerate).
void CheckIntersections(const KxNetAdjustment& adjustment, const Participation& sums, Findings& findings,
                        KxFeedback& feedback)
{
    const KxNetInput& in = adjustment.Input();
    const KxNetUnknowns& unknowns = adjustment.Unknowns();
    const KxNetNormals& normals = adjustment.Normals();
    const std::int64_t d = in.dimension;
    for (std::int64_t p = 0; p < in.PointCount(); ++p) {
        // p counts from 0 here, so the easting slot is d * p + 1 and the northing slot follows it.
        const std::int64_t ue = unknowns.UnknownOfSlot(d * p + 1);
        const std::int64_t un = unknowns.UnknownOfSlot(d * p + 2);
        // A coordinate without an unknown gets a diagonal of 1 and no coupling, so a point with
        // just one estimated coordinate and a positive diagonal comes out at condition 1.
        const double v = ue > 0 ? normals.Diagonal(ue) : 1;
        const double w = un > 0 ? normals.Diagonal(un) : 1;
        const std::vector<KxNetNormals::Element>* row = ue > 0 ? &normals.Row(ue) : nullptr;
        // The coupling is read from the first stored element of the easting's row, and counts as 0
        // if that element belongs to another column.
        const double e = un > 0 && row && !row->empty() && row->front().column == un ? row->front().value : 0;
        const double f = std::max(std::fabs(e), std::fabs(w));
        const double g = std::max(std::fabs(v), std::fabs(e));
        const double qxx = v / g, qyy = w / f, qxy1 = e / g;
        const double product = qxx * qyy;
        // A zero or non-finite product, such as from a zero diagonal, becomes condition 0 and so
        // falls under the limit below.
        const double condition =
            std::isfinite(product) && product != 0 ? std::fabs((product - qxy1 * qxy1) / product) : 0;
        kxw::Trace(QStringLiteral("Network.CheckNmatrix(): %4Id %16s qxx=%20.5f qyy=%20.5f qxy1=%20.5f qxy2=%20.5f "
                                  "cdn=%14.10f"),
                   p, in.names[static_cast<std::size_t>(p)], qxx, qyy, qxy1, e / f, condition);
        if (!(condition < 0.01)) continue;
        // CheckUnknowns has already noted these coordinates as weak or undetermined, so the point
        // is not reported a second time.
        const bool lowDetermined = (ue > 0 && sums.All(ue) < 0.99) || (un > 0 && sums.All(un) < 0.99);
        if (lowDetermined) continue;
        const QString name = in.names[static_cast<std::size_t>(p)].trimmed();
        feedback.Note(kModule, kxw::Format(kxw::LoadString(kWeakPointText), name));
        findings.warning = true;
        ++findings.badPoints;
        if (condition < findings.lowestCondition) {
            findings.lowestCondition = condition;
            findings.lowestPoint = name;
        }
    }
}

// Undetermined unknowns stop the run whatever the user answers; the other findings leave the
// decision to the user.
int Outcome(const KxNetAdjustment& adjustment, const Findings& findings, KxFeedback& feedback)
{
    if (findings.error) {
        QString text = kxw::LoadString(findings.error == 1 ? kCoordinatesText : kUnknownsText);
        // For a temporary network this text replaces either error text and names the network by
        // its title.
        if (adjustment.Input().temporary) text = kxw::Format(kxw::LoadString(kEpochNetText), adjustment.Input().title);
        feedback.Ask(kModule, 0, kWarningPicture, 0, text);
        return 0;
    }
    if (findings.warning) {
        if (findings.badPoints > 0)
            feedback.Ask(kModule, 0, kWarningPicture, 0, kWeakPointsText, findings.badPoints, findings.lowestCondition,
                         findings.lowestPoint);
        // An answer of -2 stops; any other goes on to the question about lowered observations,
        // which may follow in the same run.
        if (feedback.Ask(kModule, 0, kWarningPicture, 0, kWeakUnknownsText) == -2) return 0;
    }
    // Here an answer of 1 is required to go on, and every other answer stops.
    if (findings.lowered) return feedback.Ask(kModule, 0, kWarningPicture, 0, kLoweredText) == 1 ? 1 : 0;
    return 1;
}
} // namespace kxnetcheck

// Registers the German texts under the ids above. Placeholders must keep the order and type of the
// arguments passed in the checks and in Outcome, for example count, condition and name for the
// weak points.
KXW_REGISTER_RESOURCES(KxNetCheck)
{
    using namespace kxnetcheck;
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {kUndeterminedText, "Nicht bestimmte Unbekannte: "},
        {kWeakText, "Schwach bestimmte Unbekannte: "},
        {kUncontrolledText, "Nicht mehr kontrolliert: "},
        {kWeakPointText, "Die Lage des Punkts %s ist schwach bestimmt (schleifender Schnitt oder Ähnliches?)"},
        {kCoordinatesText, "Die Ausgleichung kann einige Koordinaten nicht bestimmen. Diese Koordinaten müssen in der "
                           "N-Datei festgehalten werden (Beobachtungsblock F)."},
        {kUnknownsText, "Die Ausgleichung kann einige Unbekannte nicht bestimmen."},
        {kEpochNetText, "Das Netz '%s' kann als Teil der Deformationsanalyse nicht als freies Netz ausgeglichen "
                        "werden.\n\nBitte dieses einzelne Netz frei ausgleichen (eventuelle feste Koordinaten "
                        "entfernen) und den Grund klären."},
        {kWeakPointsText, "%Id Punkte mit schwach bestimmter Lage wurden gefunden (siehe ERR-Datei: schleifender "
                          "Schnitt?). Die kleinste Kondition, %.4f, hat der Punkt %s (die beste ist 1). Ursache kann "
                          "eine schlechte Geometrie oder sehr unterschiedliche Gewichte der Beobachtungen sein."},
        {kWeakUnknownsText,
         "Einige Unbekannte lassen sich nur sehr schwach oder gar nicht bestimmen.|&Ausgleichen|&Abbrechen"},
        {kLoweredText, "Für die Stabilität des Netzes wichtige Beobachtungen wurden abgewertet (siehe ERR-Datei: Nicht "
                       "mehr kontrolliert)."},
        {kTooFewText, "Weniger Beobachtungen als Unbekannte"},
        {kNoRedundancyText, "Das Netz %s hat keine Redundanz"},
    };
    // The literals hold umlauts, so they are converted explicitly from UTF-8.
    for (const auto& s : strings)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(s.id), QString::fromUtf8(s.text));
}

int KxNetCheck::CheckNmatrix(const KxNetAdjustment& adjustment, bool reportProgress, KxFeedback& feedback)
{
    using namespace kxnetcheck;
    // Both progress calls may report a stop, which ends the check with 0 before anything is
    // computed.
    if (reportProgress && (!feedback.Progress(40.0) || !feedback.Progress(kxnetadjust::Text(29407)))) return 0;
    const std::int64_t r = adjustment.GetRedundancy();
    if (r < 0) {
        feedback.Ask(kModule, 0, kWarningPicture, 0, kTooFewText);
        return 0;
    }
    // Zero redundancy is noted but does not stop the check: the equations may be solvable, just
    // without any surplus observation.
    if (r == 0) feedback.Note(kModule, kxw::Format(kxw::LoadString(kNoRedundancyText), adjustment.Input().title));
    Participation sums(adjustment.Unknowns(), adjustment.UnknownTotal());
    // A stop by the user leaves the sums incomplete, so they must not be judged.
    if (!AddObservations(adjustment, sums, reportProgress, feedback)) return 0;
    Findings findings;
    // Both checks need the finished sums; the second also needs two plan coordinates per point,
    // and is left out for temporary networks.
    CheckUnknowns(adjustment, sums, findings, feedback);
    if (adjustment.Input().dimension > 1 && !adjustment.Input().temporary)
        CheckIntersections(adjustment, sums, findings, feedback);
    kxw::Trace(QStringLiteral("Network.CheckNmatrix err=%Id wrn=%Id"), static_cast<std::int64_t>(findings.error),
               static_cast<std::int64_t>(findings.warning ? 1 : 0));
    return Outcome(adjustment, findings, feedback);
}
