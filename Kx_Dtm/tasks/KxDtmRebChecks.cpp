// KxDtmRebChecks: the checks of the two surveys before the data of REB procedure 22.013 are written.

#include "tasks/KxDtmRebChecks.h"

#include "model/KxDtmBase.h"
#include "model/KxDtmReb58Model.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "tasks/KxDtmComputationBorder.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

KXW_REGISTER_RESOURCES(KxDtmRebChecks)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { r.AddString(module, id, QString::fromUtf8(text)); };
    add(KxDtmRebChecks::kBordersDiffer,
        "Die Außengrenzen der beiden DGMs sind nicht lagegleich. Nach REB 22.013 muss die Außengrenze der beiden "
        "beteiligten Geländemodelle identisch sein!\n\nBitte sorgen Sie für eine lagegleiche Außengrenze in beiden "
        "DGMs.");
    add(KxDtmRebChecks::kAlphaNames, "Das DGM %s enthält alphanumerische Punktnamen. In der REB-Ausgabe dürfen "
                                     "Punktnamen aber nur aus Ziffern bestehen.\n\nBitte nummerieren Sie die Punkte "
                                     "um.");
    add(KxDtmRebChecks::kMultipleNames, "Das DGM %s enthält identische Punktnamen. Das ist in der REB-Ausgabe nicht "
                                        "erlaubt.\n\nBitte sorgen Sie für eindeutige Punktnamen.");
    add(KxDtmRebChecks::kSharedNameMoved,
        "Die beiden DGM enthalten identische Punktnamen mit unterschiedlichen Positionen. Das ist in der REB-Ausgabe "
        "nicht erlaubt.\n\nBitte sorgen Sie in jedem Projekt für eindeutige Punktnamen und benennen Sie ggf. die "
        "Punkte eines Projektes um.");
    // "%Id" and "%d" are plain markers that Run replaces by text, the total and the limit. Neither
    // contains the other, so replacing one leaves the other alone.
    add(KxDtmRebChecks::kTooManyPoints, "Die beiden DGM enthalten zusammen %Id Punkte. In der REB-Ausgabe sind "
                                        "höchstens %d Punkte erlaubt.\n\nBitte zerlegen Sie die DGMs in kleinere "
                                        "Teile.");
    // Begins with its own line breaks because Show appends it directly, without Add.
    add(KxDtmRebChecks::kWrittenAnyway, "\n\n\nDie REB-Daten werden trotzdem erzeugt. Die Prüfberechnung wird aber "
                                        "entsprechende Warnungen ausweisen und fehlschlagen.");
}

namespace kxdtmrebchecks
{
const QString kModule = QStringLiteral("DtmDlgs");
constexpr unsigned kPicture = 1085;
// All bits set, which reads as -1 in a signed slot. That is the negative value by which the REB
// output picks the later points without partner.
constexpr std::uint64_t kNoPartner = std::numeric_limits<std::uint64_t>::max();

// The buffer has room for 16 characters and the terminating zero. Names are trimmed so that blanks
// at either end neither count towards the length nor keep two equal names apart.
QString ModelPointName(const KxDtmBase& model, std::int64_t index)
{
    char16_t name[17] = {};
    model.GetPointName(index, name);
    return QString::fromUtf16(name).trimmed();
}

QString Filled(unsigned id, const QString& name)
{
    return kxw::LoadString(id).replace(QStringLiteral("%s"), name);
}

// An empty name fails too, so unnamed points are reported together with the alphanumeric ones.
bool OnlyDigits(const QString& name)
{
    for (const QChar c : name)
        if (!c.isDigit()) return false;
    return !name.isEmpty();
}
} // namespace kxdtmrebchecks

// The separator goes between findings only: the first has none before it and the last none behind
// it.
void KxDtmRebChecks::Add(QString& warning, const QString& finding)
{
    if (!warning.isEmpty()) warning += QStringLiteral("\n\n\n");
    warning += finding;
}

// One pass over the points sets three flags, so each finding appears once however many points
// cause it. A name can raise several: "1234567A" is both too long and alphanumeric, while
// "1234567" raises none.
QString KxDtmRebChecks::NameFindings(KxDtmBase& model, const QString& projectName)
{
    using namespace kxdtmrebchecks;
    bool tooLong = false, alpha = false, repeated = false;
    std::set<QString> seen;
    for (std::int64_t k = 0; k < model.GetPointCount(0); ++k) {
        const QString name = ModelPointName(model, k);
        tooLong = tooLong || name.size() > 7;
        alpha = alpha || !OnlyDigits(name);
        repeated = repeated || !seen.insert(name).second;
    }
    QString findings;
    if (tooLong) Add(findings, Filled(KxDtmReb58Model::kLongNames, projectName));
    if (alpha) Add(findings, Filled(kAlphaNames, projectName));
    if (repeated) Add(findings, Filled(kMultipleNames, projectName));
    return findings;
}

// Works in two stages: each earlier point looks for its nearest later namesake, then the winning
// pairs are written to the slots. The outputs alone and moved are set only in the second stage, so
// they must not be read after a stop during the search.
bool KxDtmRebChecks::PairPoints(KxDtmBase& later, KxDtmBase& earlier, KxFeedback& feedback, std::int64_t* alone,
                                bool* moved)
{
    using namespace kxdtmrebchecks;
    KxPointArray& laterStore = *later.GetPointArray();
    // Clears by store index over the whole store, not just the points the model counts, so no
    // partner of an earlier pairing survives.
    for (std::int64_t k = 0; k < laterStore.GetCount(); ++k)
        laterStore.SetUserData(k, kNoPartner, kPairSlot);
    // A multimap because names may repeat within a model; NameFindings reports that but does not
    // prevent the pairing.
    std::multimap<QString, std::int64_t> laterByName;
    for (std::int64_t m = 0; m < later.GetPointCount(0); ++m)
        laterByName.emplace(ModelPointName(later, m), m);
    // The nearest earlier point of a name is a later point's partner; each earlier point has one partner at most.
    const std::int64_t count = earlier.GetPointCount(0);
    std::vector<std::int64_t> partnerOfLater(static_cast<std::size_t>(later.GetPointCount(0)), -1);
    std::vector<double> distanceOfLater(partnerOfLater.size(), 0.0);
    for (std::int64_t e = 0; e < count; ++e) {
        const KxPoint p = earlier.GetPoint(e);
        std::int64_t best = -1;
        double bestDistance = 0.0;
        const auto [from, to] = laterByName.equal_range(ModelPointName(earlier, e));
        for (auto it = from; it != to; ++it) {
            const KxPoint q = later.GetPoint(it->second);
            // Distance in plan only; a difference in height does not affect the choice and is
            // judged later, for moved.
            const double distance = std::hypot(q.x - p.x, q.y - p.y);
            if (best < 0 || distance < bestDistance) {
                best = it->second;
                bestDistance = distance;
            }
        }
        if (best >= 0) {
            const auto b = static_cast<std::size_t>(best);
            // Two earlier points may want the same later one, and the nearer wins. With distances
            // of 0.5 m and then 0.2 m the second takes over; the first is not offered another
            // namesake and counts as alone.
            if (partnerOfLater[b] < 0 || bestDistance < distanceOfLater[b]) {
                partnerOfLater[b] = e;
                distanceOfLater[b] = bestDistance;
            }
        }
        // Asked at the first point and then at every hundredth, to keep the calls few. On a stop
        // no partner has been stored yet, so all slots still say none.
        if (e % 100 == 0 && !feedback.Progress(100.0 * static_cast<double>(e + 1) / static_cast<double>(count)))
            return false;
    }
    std::int64_t paired = 0;
    *moved = false;
    for (std::size_t l = 0; l < partnerOfLater.size(); ++l) {
        const std::int64_t e = partnerOfLater[l];
        if (e < 0) continue;
        // Each later point holds one earlier partner at most, so this also counts the paired
        // earlier points, and count - paired gives those left alone.
        ++paired;
        double lx = 0, ly = 0, lz = 0, ex = 0, ey = 0, ez = 0;
        later.GetPoint(static_cast<std::int64_t>(l), &lx, &ly, &lz, nullptr, nullptr);
        earlier.GetPoint(e, &ex, &ey, &ez, nullptr, nullptr);
        *moved = *moved || std::hypot(lx - ex, ly - ey) > kPairTolerance || std::abs(lz - ez) > kPairTolerance;
        // Both indices are turned from the model's numbering into that of the point store, because
        // the slot is addressed by store index and is to hold one. A pair that has moved is stored
        // all the same.
        laterStore.SetUserData(later.GetRealIndex(static_cast<std::int64_t>(l)),
                               static_cast<std::uint64_t>(earlier.GetRealIndex(e)), kPairSlot);
    }
    *alone = count - paired;
    // A stop at this last report also returns false, although slots and outputs are complete by
    // then.
    return feedback.Progress(100.0);
}

KxDtmRebChecks::Findings KxDtmRebChecks::Run(const Survey& later, const Survey* earlier, KxFeedback& feedback)
{
    Findings findings;
    if (earlier) {
        const std::vector<KxDtmPlanRing> a = KxDtmComputationBorder::Rings(*earlier->model, earlier->border);
        const std::vector<KxDtmPlanRing> b = KxDtmComputationBorder::Rings(*later.model, later.border);
        // Only the first ring of each survey is compared. A survey without any ring counts as
        // differing, and the size tests must come first because they guard a[0] and b[0].
        findings.bordersIdentical = !a.empty() && !b.empty() && KxDtmComputationBorder::AreIdentical(a[0], b[0]);
        // The checks go on after differing borders, so the user gets all findings in one warning.
        if (!findings.bordersIdentical) Add(findings.warning, kxw::LoadString(kBordersDiffer));
    }
    const QString laterNames = NameFindings(*later.model, later.name);
    if (!laterNames.isEmpty()) Add(findings.warning, laterNames);
    if (earlier) {
        const QString earlierNames = NameFindings(*earlier->model, earlier->name);
        if (!earlierNames.isEmpty()) Add(findings.warning, earlierNames);
    }
    findings.total = later.model->GetPointCount(0);
    if (earlier) {
        std::int64_t alone = 0;
        bool moved = false;
        if (!PairPoints(*later.model, *earlier->model, feedback, &alone, &moved)) {
            // Leaves before the point limit is checked; total then holds just the later model's
            // points.
            findings.paired = false;
            return findings;
        }
        if (moved) Add(findings.warning, kxw::LoadString(kSharedNameMoved));
        // Pairs count once. With 5000 later and 4000 earlier points, 2500 of them paired, 1500 are
        // alone and the total is 6500. Exactly 8000 would still pass the limit below.
        findings.total += alone;
    } else {
        // There is nothing to pair against the plane, but partners stored by a run with an earlier
        // model have to go.
        KxPointArray& store = *later.model->GetPointArray();
        for (std::int64_t k = 0; k < store.GetCount(); ++k)
            store.SetUserData(k, kxdtmrebchecks::kNoPartner, kPairSlot);
    }
    if (findings.total > kPointLimit)
        Add(findings.warning, kxw::LoadString(kTooManyPoints)
                                  .replace(QStringLiteral("%Id"), QString::number(findings.total))
                                  .replace(QStringLiteral("%d"), QString::number(kPointLimit)));
    return findings;
}

void KxDtmRebChecks::Show(const Findings& findings, KxFeedback& feedback)
{
    if (findings.warning.isEmpty()) return;
    QString text = findings.warning;
    // Left out when the borders differ, because no file follows then.
    if (findings.bordersIdentical) text += kxw::LoadString(kWrittenAnyway);
    // The text is passed as the argument of "%s" and not as the format itself, so a percent sign
    // in a project name is not taken for a placeholder.
    feedback.Ask(kxdtmrebchecks::kModule, 0, kxdtmrebchecks::kPicture, 0, QStringLiteral("%s"), text);
}
