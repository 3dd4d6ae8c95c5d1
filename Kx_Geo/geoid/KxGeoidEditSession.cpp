/*
 * Lends a datum a working geoid and takes it back at the end. The constructor saves the geoid
 * text, creates the working copy and hooks it into the datum; ApplyEntries refills that copy from
 * the dialog's entries and hooks it in again. IsChanged compares entries with the saved geoid,
 * which is built on first demand. Restore, also run by the destructor, unhooks the copy and writes
 * the saved text back, a step that a successful Redirect cancels.
 */
#include "geoid/KxGeoidEditSession.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "geoid/KxGeoid.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <cmath>

namespace kxgeoideditsession
{
/// Validity of a support point that is listed: position and height.
constexpr std::uint32_t kListedBits = 7;
/// The standard point file with geographic positions.
constexpr unsigned kPointFileType = 1;
/// Tolerances of the comparison with the previous points (m).
constexpr double kPositionTolerance = 0.5;
constexpr double kUndulationTolerance = 0.0015;
/// Half the side of the square drawn around each point (m).
constexpr double kDrawMargin = 2000.0;

bool EntryUsable(std::uint32_t validity)
{
    return (validity & KxStdFile::kValidHeight) && (validity & KxStdFile::kValidPosition);
}
} // namespace kxgeoideditsession

KxGeoidEditSession::KxGeoidEditSession(KxDatum& datum, KxFeedback* feedback, KxRefSystems* systems)
    : m_datum(datum), m_feedback(feedback), m_systems(systems ? systems : &KxRefSysTableLink::ProcessTable())
{
    // The text has to be read before ShowEdited, which may overwrite it in the datum; Restore
    // later writes this saved value back.
    m_datum.GetDefinition(m_previousText);
    KxGeoid* previous = Previous();
    m_edited = previous ? previous->Clone(&m_datum) : std::make_unique<KxGeoid>(&m_datum, m_systems, m_feedback);
    m_edited->SetEdited(1);
    ShowEdited();
}

KxGeoidEditSession::~KxGeoidEditSession()
{
    Restore();
}

KxFeedback& KxGeoidEditSession::Feedback() const
{
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

KxGeoid* KxGeoidEditSession::Previous()
{
    if (m_previousBuilt) return m_previous.get();
    // Set before building, so a text that yields no valid geoid gives null on later calls without
    // another attempt. Redirect clears the flag to force a new build.
    m_previousBuilt = true;
    if (!KxGeoid::HasDefinition(m_previousText)) return nullptr;
    auto previous = std::make_unique<KxGeoid>(&m_datum, m_systems, m_feedback);
    if (previous->SetDefinitionText(m_previousText) && previous->IsValid()) m_previous = std::move(previous);
    return m_previous.get();
}

unsigned KxGeoidEditSession::PreviousKind()
{
    KxGeoid* previous = Previous();
    return previous ? previous->GetKind() : KxGeoid::kNone;
}

// Changes the geoid text while passing the datum's own definition back unchanged. An equal text is
// not written again, but the loaded geoid is still released. On false nothing has been released.
bool KxGeoidEditSession::SetGeoidText(KxDatum& datum, const QString& geoid)
{
    QString current;
    const QString definition = datum.GetDefinition(current);
    if (definition.isEmpty()) return false;
    if (current != geoid && !datum.SetDefinition(definition, geoid)) return false;
    datum.ReleaseGeoid();
    return true;
}

void KxGeoidEditSession::ShowEdited()
{
    KxGeoid* edited = m_edited.get();
    // The lambda holds a bare pointer into m_edited, so the hook must be removed before that geoid
    // is destroyed. The destructor body calls Restore before the members go, which keeps this
    // order.
    m_datum.SetGeoidModel([edited](double east, double north) { return edited->GetUndulation(east, north); });
    // A system answers undulations only while it names a geoid: the edited one, once it has points.
    if (edited->IsValid()) SetGeoidText(m_datum, edited->GetDefinitionText());
}

void KxGeoidEditSession::Restore()
{
    if (m_restored) return;
    m_restored = true;
    m_datum.SetGeoidModel(nullptr);
    if (!m_redirected) SetGeoidText(m_datum, m_previousText);
    // Needed besides the call inside SetGeoidText, which is skipped after a redirect and returns
    // early when the datum has no definition or refuses the text.
    m_datum.ReleaseGeoid();
}

std::vector<KxGeoidEditSession::Entry> KxGeoidEditSession::SupportEntries(KxGeoid& geoid)
{
    std::vector<Entry> entries;
    geoid.UpdateDtm();
    KxPointArray* points = geoid.GetPointArray();
    for (std::int64_t i = 0; points && i < points->GetCount(); ++i) {
        char16_t name[KxStdFile::kNameLength + 1] = {};
        std::uint32_t bits = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        points->GetPoint(i, name, &bits, &x, &y, &z, &info);
        // All three bits must be set: bits 3 gives 3 & 7 = 3, which is not 7, and the point is
        // skipped.
        if ((bits & kxgeoideditsession::kListedBits) != kxgeoideditsession::kListedBits) continue;
        const KxPoint geo = geoid.PlanToGeo(x, y);
        if (!geo.Valid()) continue;
        entries.push_back({QString::fromUtf16(name).trimmed(), geo.x, geo.y, z});
    }
    return entries;
}

bool KxGeoidEditSession::ApplyEntries(KxRefSystem* system, const std::vector<Entry>& entries)
{
    if (!system || !m_edited->SetDefinition(KxGeoid::kTyped, system, QString(), nullptr, 0.0)) return false;
    m_edited->ReleaseDtm();
    m_edited->GetPointArray();
    for (const Entry& entry : entries) {
        const KxPoint plan = m_edited->GeoToPlan(entry.longitude, entry.latitude);
        // An entry whose position does not convert is dropped without a message and the result is
        // still true, so the edited geoid may hold fewer points than the list.
        if (plan.Valid()) m_edited->AddPlanPoint(plan.x, plan.y, entry.undulation, &entry.name);
    }
    ShowEdited();
    return true;
}

bool KxGeoidEditSession::IsChanged(const std::vector<Entry>& entries)
{
    KxGeoid* previous = Previous();
    // With no previous geoid an empty list counts as unchanged and a single entry as a change.
    if (!previous) return !entries.empty();
    previous->UpdateDtm();
    KxPointArray* points = previous->GetPointArray();
    const std::int64_t count = points ? points->GetCount() : 0;
    if (count != static_cast<std::int64_t>(entries.size())) return true;
    // Points are paired by index, not by name or nearest position, so the same points in another
    // order can count as changed. Names are not compared.
    for (std::int64_t i = 0; i < count; ++i) {
        const Entry& entry = entries[static_cast<size_t>(i)];
        double x = 0, y = 0, z = 0;
        points->GetPoint(i, &x, &y, &z);
        const KxPoint plan = m_edited->GeoToPlan(entry.longitude, entry.latitude);
        if (!plan.Valid() || std::fabs(plan.x - x) > kxgeoideditsession::kPositionTolerance ||
            std::fabs(plan.y - y) > kxgeoideditsession::kPositionTolerance)
            return true;
        // The entry's value is converted before the comparison. Against a stored 48.2500, a
        // converted 48.2510 is within the tolerance and 48.2520 is a change.
        const double undulation = m_edited->ConvertUndulation(entry.longitude, entry.latitude, entry.undulation);
        if (std::fabs(undulation - z) > kxgeoideditsession::kUndulationTolerance) return true;
    }
    return false;
}

int KxGeoidEditSession::Save(const QString& file, const KxRefSystem* system)
{
    return m_edited->SavePoints(file, system);
}

// Uses a temporary geoid just to check the file definition and obtain its text. If that definition
// is refused, the datum has not been touched; if the text is empty or refused later, ShowEdited
// hooks the edited geoid in again.
int KxGeoidEditSession::Redirect(KxRefSystem* system, const QString& file)
{
    KxGeoid redirected(&m_datum, m_systems, m_feedback);
    if (!redirected.SetDefinition(KxGeoid::kPointFile, system, file, nullptr, 0.0)) return 0;
    const QString text = redirected.GetDefinitionText();
    m_datum.SetGeoidModel(nullptr);
    if (text.isEmpty() || !SetGeoidText(m_datum, text)) {
        ShowEdited();
        return 0;
    }
    m_redirected = true;
    // The file's geoid now takes the place of the previous one: Previous() builds it from the new
    // text when next asked, and IsChanged then compares with it.
    m_previous.reset();
    m_previousText = text;
    m_previousBuilt = false;
    return 1;
}

bool KxGeoidEditSession::ReadPointFile(const QString& file, std::vector<Entry>& entries, KxRefSystem** system,
                                       KxRefSystems* systems, KxFeedback& feedback)
{
    // Both outputs are reset before the first test, so a failed call leaves an empty list and a
    // null system rather than old values.
    entries.clear();
    if (system) *system = nullptr;
    KxStdType* types = KxCoreServices::Get().GetStdType();
    const QFileInfo info(file);
    if (!types || !info.isFile()) return false;
    KxPointArray store(1000, 0);
    // Declared after store, whose address it receives, and therefore destroyed before it.
    const std::unique_ptr<KxStdFile> points =
        types->CreateStdFile(file, kxgeoideditsession::kPointFileType, &store, 0, feedback);
    if (!points || !points->Open(file, 1)) return false;
    char16_t name[KxStdFile::kNameLength + 1] = {};
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    // Record numbers start at 1 and a negative result ends the loop; an unusable record is skipped
    // without ending it.
    for (std::int64_t line = 1; points->Read(name, &validity, line, &x, &y, &z, nullptr, nullptr) >= 0; ++line) {
        if (!kxgeoideditsession::EntryUsable(validity)) continue;
        // The file's angles are sexagesimal, minutes in the first two decimals: 9.30 means 9°30'
        // and becomes 9.5.
        entries.push_back({QString::fromUtf16(name).trimmed(), HexToDec(x, 2), HexToDec(y, 2), z});
    }
    points->Close(0);
    if (system) *system = KxGeoid::ReadFileRefSystem(file, systems);
    return true;
}

KxRect KxGeoidEditSession::DrawExtent(const std::vector<Entry>& entries) const
{
    KxRect extent;
    extent.SetRectEmpty();
    bool first = true;
    for (const Entry& entry : entries) {
        const KxPoint plan = m_edited->GeoToPlan(entry.longitude, entry.latitude);
        if (!plan.Valid()) continue;
        const double m = kxgeoideditsession::kDrawMargin;
        KxRect square(plan.x - m, plan.y - m, plan.x + m, plan.y + m);
        // The first square is taken as it is, so the empty start rectangle does not enter a union.
        // Points at x 10000 and 13000 give 8000 to 12000 and 11000 to 15000, joined to 8000 to
        // 15000.
        if (first) {
            extent = square;
            first = false;
            continue;
        }
        KxRect joined;
        joined.UnionRect(&extent, &square);
        extent = joined;
    }
    return extent;
}
