#include "rail/KxRailTrack.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxisTexts.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kxrailtrack
{
const QString kModule = QStringLiteral("RailDlgs");
constexpr unsigned kNoProfile = 17980;
constexpr unsigned kTakenOver = 17985;
constexpr unsigned kErrorsWritten = 17987;
constexpr unsigned kDistanceText = 17988;
constexpr unsigned kNamesTooLong = 16901;
constexpr unsigned kFixedName = 16902;
constexpr unsigned kInformation = 1055;
constexpr unsigned kWarning = 1090;
constexpr unsigned kStop = 1095;
constexpr unsigned kUniqueNamesSetting = 50;
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
constexpr double kFar = 1e20;
constexpr std::int64_t kBlock = 1000;
constexpr std::uint32_t kNewValidity = 7;
constexpr int kNumberAttribute = 1;
constexpr int kSuperelevationAttribute = 2;
constexpr int kBearingAttribute = 3;
/// The order in which a profile's points decide its distance: the last existing one counts.
constexpr int kDeciding[] = {KxRailProfile::kContact, KxRailProfile::kCounter, KxRailProfile::kAxis};

struct Entry
{
    unsigned id;
    const char* text;
};

constexpr Entry kTexts[] = {
    {kNoProfile, "Es wurde kein Profil angelegt.\n\nMöglicherweise kann mit der vorgegebenen Punktcodierung kein "
                 "Messpunkt gefunden werden."},
    {kTakenOver, "Achspunkte aus %Id Profilen wurden übernommen (%Id offensichtlich fehlerhafte Profile wurden nicht "
                 "verwendet).\n\nAlle verwendeten Messpunkten werden ausgewählt, so dass sie bequem gelöscht werden "
                 "können."},
    {kErrorsWritten, "Während der Berechnung wurden Fehlermeldungen auf ERR-Datei ausgegeben."},
    {kDistanceText, "Die Schrägdistanz %.1f mm zur Berechnung der Überhöhung muss zwischen  %.1f mm (Länge der "
                    "Gleismesslatte) und %.1f mm liegen."},
    {kNamesTooLong, "Die Namen der Fußpunkte haben eine Länge bis zu %d Zeichen und übersteigen damit die zulässige "
                    "Länge von %d."},
    {kFixedName, "Ein gleichbleibender Name für alle Fußpunkte ist nicht erlaubt. Anstelle des Platzhalters * wird "
                 "der originale Punktname eingesetzt."},
};

/// The texts are this module's own: their ids are taken by other modules' strings in the shared table.
QString Text(unsigned id)
{
    for (const Entry& entry : kTexts)
        if (entry.id == id) return QString::fromUtf8(entry.text);
    return QString();
}

bool Fits(double d, double length)
{
    using T = KxRailTrack;
    return d < T::kGroupTolerance || std::fabs(d - length) < T::kGroupTolerance ||
           std::fabs(d - length / 2.0) < T::kGroupTolerance;
}

} // namespace kxrailtrack

/// Forwards everything to the feedback the computation was handed and counts the error lines written.
class KxRailTrack::Counter : public KxFeedback
{
public:
    explicit Counter(KxFeedback& target) : m_target(target) {}
    bool Progress(double percent) override { return m_target.Progress(percent); }
    bool Progress(const QString& text) override { return m_target.Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override { return m_target.Ask(question); }
    void Note(const QString& module, const QString& text) override
    {
        ++m_notes;
        m_target.Note(module, text);
    }
    void EndProgress() override { m_target.EndProgress(); }
    bool Decide(KxDecision& decision) override { return m_target.Decide(decision); }
    using KxFeedback::Ask;

    std::int64_t m_notes = 0;

private:
    KxFeedback& m_target;
};

/// The positions of a profile's points as far as the profile took them.
struct KxRailTrack::Placed
{
    std::array<double, 3> x{};
    std::array<double, 3> y{};
    std::array<bool, 3> set{false, false, false};
};

KxRailTrack::KxRailTrack(KxProject& project, KxFeedback& feedback, KxCoreServices& services)
    : m_project(project), m_feedback(feedback), m_services(services), m_counter(std::make_unique<Counter>(feedback))
{}

KxRailTrack::~KxRailTrack() = default;

std::int64_t KxRailTrack::Notes() const
{
    return m_counter->m_notes;
}

// ---- Grouping -------------------------------------------------------------------------------------------------

int KxRailTrack::KindOf(std::int64_t index, const KxObjectType* contactType, const KxObjectType* counterType,
                        const KxObjectType* axisType) const
{
    tag_OBJINFO info;
    m_project.GetPointArray()->GetInfo(index, &info);
    const KxObjectType* type = info.pObjType;
    // A kind without an object type recognises no point.
    if (!type) return -1;
    if (type == contactType) return KxRailProfile::kContact;
    if (type == counterType) return KxRailProfile::kCounter;
    if (type == axisType) return KxRailProfile::kAxis;
    return -1;
}

std::size_t KxRailTrack::FindProfile(double x, double y, int kind, double staffLength) const
{
    using namespace kxrailtrack;
    std::size_t best = kNone;
    m_grid.Visit(x, y, [&](std::uint32_t candidate) {
        if (candidate >= best) return;
        const Placed& placed = m_placed[candidate];
        double d = kFar;
        for (const int slot : kDeciding) {
            if (slot == kind || !placed.set[std::size_t(slot)]) continue;
            const double dx = x - placed.x[std::size_t(slot)];
            const double dy = y - placed.y[std::size_t(slot)];
            d = std::sqrt(dx * dx + dy * dy);
        }
        if (Fits(d, staffLength)) best = candidate;
    });
    return best;
}

void KxRailTrack::Register(std::size_t profile, int kind, double x, double y)
{
    Placed& placed = m_placed[profile];
    placed.x[std::size_t(kind)] = x;
    placed.y[std::size_t(kind)] = y;
    placed.set[std::size_t(kind)] = true;
    m_grid.Add(x, y, static_cast<std::uint32_t>(profile));
}

std::size_t KxRailTrack::Group(const KxObjectType* contactType, const KxObjectType* counterType,
                               const KxObjectType* axisType, double staffLength)
{
    using namespace kxrailtrack;
    m_profiles.clear();
    m_placed.clear();
    const KxPointArray* store = m_project.GetPointArray();
    if (!store) return 0;
    const double length = staffLength / 1000.0;
    // Every point that can decide a fit lies closer than the staff length and the tolerance.
    m_grid.Reset(std::fabs(length) + kGroupTolerance);
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        const int kind = KindOf(i, contactType, counterType, axisType);
        if (kind < 0) continue;
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = store->GetPoint(i, &x, &y, &z);
        const bool placed = (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
        std::size_t profile = placed ? FindProfile(x, y, kind, length) : kNone;
        if (profile == kNone) {
            profile = m_profiles.size();
            m_profiles.push_back(std::make_unique<KxRailProfile>(m_project, *m_counter));
            m_placed.emplace_back();
        }
        if (m_profiles[profile]->SetPoint(i, kind) && placed && !m_placed[profile].set[std::size_t(kind)])
            Register(profile, kind, x, y);
    }
    m_placed.clear();
    m_grid.Reset(1.0);
    return m_profiles.size();
}

// ---- Checks ---------------------------------------------------------------------------------------------------

bool KxRailTrack::CheckDistance(double distance, double staffLength)
{
    using namespace kxrailtrack;
    if (distance > staffLength && distance <= staffLength + kDistanceRange) return true;
    m_feedback.Ask(kModule, kHelpId, kStop, 0, Text(kDistanceText), distance, staffLength,
                   staffLength + kDistanceRange);
    return false;
}

bool KxRailTrack::CheckMask(const QString& mask)
{
    using namespace kxrailtrack;
    const QString sample = KxAxisTexts::ConvertPointMask(mask, QStringLiteral("1"), 1000.0, 1, 0).left(16);
    if (!KxPointArray::CheckName(sample, 1, m_feedback)) return false;
    int longest = 0;
    for (const auto& profile : m_profiles) {
        const std::int64_t contact = profile->GetPointIndex(KxRailProfile::kContact);
        if (contact >= 0) longest = std::max<int>(longest, int(m_project.GetPointName(contact, 0).size()));
    }
    const int widest = int(KxAxisTexts::ConvertPointMask(mask, QString(longest, u'N'), 1000.0, 1, 0).size());
    const int allowed = KxPointArray::GetNameMaxLen();
    if (widest > allowed) {
        m_feedback.Ask(kModule, kHelpId, kInformation, 0, Text(kNamesTooLong), widest, allowed);
        return false;
    }
    if (KxAxisTexts::GetPointMaskType(mask) <= 0 && m_services.GetSetting(kUniqueNamesSetting)) {
        m_feedback.Ask(kModule, kHelpId, kWarning, 0, Text(kFixedName));
        return false;
    }
    return true;
}

// ---- The computation ------------------------------------------------------------------------------------------

int KxRailTrack::Compute(Options& options, KxReports* reports)
{
    using namespace kxrailtrack;
    m_counter->m_notes = 0;
    m_dropped = 0;
    if (reports) reports->StartSumReport();
    Group(options.contactType, options.counterType, options.axisType, options.staff.length);
    bool done = false;
    if (m_profiles.empty()) {
        m_feedback.Ask(kModule, kHelpId, kStop, 0, Text(kNoProfile));
    } else if (CheckDistance(options.distance, options.staff.length)) {
        if (!m_points) m_points = std::make_unique<KxPointArray>(kBlock, 0);
        m_points->Empty();
        options.mask = options.mask.trimmed();
        done = (options.increment || CheckMask(options.mask)) && Evaluate(options);
        if (done && reports) WriteList(*reports, options);
    }
    if (reports) {
        const bool errors = Notes() > 0 || reports->GetSumCount(2) > 0;
        reports->EndSumReport(errors ? Text(kErrorsWritten) : QString());
    }
    return done ? 1 : 0;
}

bool KxRailTrack::Evaluate(Options& options)
{
    using namespace kxrailtrack;
    std::vector<std::unique_ptr<KxRailProfile>> good;
    good.reserve(m_profiles.size());
    int number = 1;
    for (std::unique_ptr<KxRailProfile>& profile : m_profiles) {
        tagRAILRESULT result;
        if (!profile->Evaluate(options.staff, result, options.distance, options.reference, number)) {
            ++m_dropped;
            continue;
        }
        profile->SetName(NameOf(*profile, number, options));
        const tag_OBJINFO info = InfoOf(*profile, result, number, options);
        const std::u16string name = profile->GetName().toStdU16String();
        if (m_points->AddPoint(name.c_str(), result.east, result.north, result.height, kNewValidity, &info, nullptr) <
            0)
            return false;
        good.push_back(std::move(profile));
        ++number;
    }
    m_profiles = std::move(good);
    m_points->SortNames();
    return true;
}

QString KxRailTrack::NameOf(const KxRailProfile& profile, int number, Options& options)
{
    const QString source = m_project.GetPointName(profile.GetPointIndex(KxRailProfile::kContact), 0).trimmed();
    QString name;
    if (options.increment) {
        name = KxAxisTexts::ConvertPointMask(options.mask, source, 0.0, 0, 1);
        options.mask = name;
    } else {
        name = KxAxisTexts::ConvertPointMask(options.mask, source, double(number), m_nameCounter++, 0);
    }
    return name.trimmed().left(KxPointArray::kNameLength);
}

tag_OBJINFO KxRailTrack::InfoOf(const KxRailProfile& profile, const tagRAILRESULT& result, int number,
                                Options& options) const
{
    using namespace kxrailtrack;
    tag_OBJINFO info = options.newInfo;
    const KxPointArray* store = m_project.GetPointArray();
    for (const int kind : {int(KxRailProfile::kAxis), int(KxRailProfile::kContact), int(KxRailProfile::kCounter)}) {
        const std::int64_t index = profile.GetPointIndex(kind);
        if (index < 0) continue;
        tag_OBJINFO measured;
        store->GetInfo(index, &measured);
        KxObjectTypes::CompleteInfo(&info, measured);
    }
    if (!options.writeAttributes || options.attributes.empty()) return info;
    for (tag_ATTRIB& record : options.attributes) {
        if (record.number == kNumberAttribute) record.value = KxAxisTexts::FormatStation(double(number), 3, 0);
        if (record.number == kSuperelevationAttribute)
            record.value = QString::asprintf("%.1f", std::fabs(result.superelevation));
        if (record.number == kBearingAttribute) record.value = QString::asprintf("%.4f", result.bearing + 100.0);
    }
    KxObjectTypes::AssignAttributes(&info, options.attributes);
    return info;
}

// ---- Lists ----------------------------------------------------------------------------------------------------

int KxRailTrack::WriteStaffList(KxReports& reports, const tagRAILSTAFF& staff)
{
    if (reports.LoadTemplate(QStringLiteral("Rail.TrackStaff"), 0) != 1) return 0;
    reports.SetListValue(QStringLiteral("LENGTH"), staff.length);
    reports.SetListValue(QStringLiteral("HEIGHT1"), staff.contactHeight);
    reports.SetListValue(QStringLiteral("HEIGHT2"), staff.counterHeight);
    reports.SetListValue(QStringLiteral("HEIGHT"), staff.middleHeight);
    reports.SetListValue(QStringLiteral("ECCENT"), staff.eccentricity);
    reports.OutputList(1);
    return 1;
}

void KxRailTrack::WriteList(KxReports& reports, const Options& options) const
{
    reports.OpenTmpList(1, 0);
    if (reports.LoadTemplate(QStringLiteral("Rail.ByProfiles1"), 1) == 1) {
        reports.SetListValue(QStringLiteral("DISTELEV"), options.distance);
        reports.SetListValue(QStringLiteral("DISTSUPER"), options.distance);
        reports.SetListValue(QStringLiteral("$REFELEV"), options.referenceText);
        reports.OutputList(1);
    }
    WriteStaffList(reports, options.staff);
    if (reports.LoadTemplate(QStringLiteral("Rail.ByProfiles2"), 0) == 1) reports.OutputList(1);
    for (std::size_t i = 0; i < m_profiles.size(); ++i)
        if (!m_profiles[i]->WriteList(reports, int(i + 1))) break;
}

// ---- The take-over --------------------------------------------------------------------------------------------

std::size_t KxRailTrack::Apply()
{
    using namespace kxrailtrack;
    if (!m_points || m_points->GetCount() == 0) return 0;
    for (std::int64_t i = 0; i < m_project.GetPointCount(); ++i)
        if (m_project.IsSelPoint(i)) m_project.SetPointSel(i, 0);
    for (const auto& profile : m_profiles) {
        if (!profile->IsEvaluated()) continue;
        for (const int kind : {int(KxRailProfile::kAxis), int(KxRailProfile::kContact), int(KxRailProfile::kCounter)})
            if (profile->GetPointIndex(kind) >= 0) m_project.SetPointSel(profile->GetPointIndex(kind), 1);
    }
    std::vector<KxProject::TaskPoint> points;
    std::vector<tag_OBJINFO> infos(std::size_t(m_points->GetCount()));
    points.reserve(infos.size());
    for (std::int64_t i = 0; i < m_points->GetCount(); ++i) {
        KxProject::TaskPoint point;
        double x = 0.0, y = 0.0, z = 0.0;
        point.validity = m_points->GetPoint(i, &x, &y, &z);
        point.point = KxPoint3D(x, y, z);
        point.name = m_points->GetName(i).trimmed();
        m_points->GetInfo(i, &infos[std::size_t(i)]);
        point.info = &infos[std::size_t(i)];
        points.push_back(point);
    }
    const int lock = m_project.LockEdit(0);
    m_project.StartUndoGroup(0, 0);
    int mode = 0;
    const std::size_t added = m_project.AddTaskPoints(points, &mode, m_feedback);
    m_project.CloseUndoGroup();
    m_project.LockEdit(lock);
    m_feedback.Ask(kModule, kHelpId, kInformation, 0, Text(kTakenOver), std::int64_t(added), std::int64_t(m_dropped));
    return added;
}
