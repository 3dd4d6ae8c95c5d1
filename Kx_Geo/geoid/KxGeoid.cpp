// KxGeoid: the object, its definition and its text, the area and the lookup (see KxGeoid.h); the support points
// and their sampling are in KxGeoidPoints.cpp.
#include "geoid/KxGeoid.h"

#include "geoid/KxGeoidDrawing.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "geoid/KxGeoidGrids.h"
#include "geoid/KxGeoidList.h"
#include "geoid/KxGeoidSource.h"
#include "geoid/KxGeoidSourceMaker.h"
#include "geoid/KxGeoidSurface.h"
#include "geoid/KxGeoidTexts.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace
{
/// Beyond this distance (m) from the centre of the area a lookup starts a new area.
constexpr double kGeoidMoveDistance = 100000.0;
/// The mean distance (m) of an area that was not fitted yet.
constexpr double kGeoidDefaultDist = 2000.0;
/// Fields of the current text form, each followed by "|".
constexpr int kGeoidTextFields = 16;
/// The geoid's own system: a transverse Mercator grid of scale 1 on meridian 0 (only its geographic conversions
/// are used).
constexpr double kGeoidOwnGrid[6] = {1.0, 0.0, 6.0, 500000.0, 0.0, 0.0};

// Indexed by the kind, so the order is that of the kinds and not of the text numbers. A 0 marks a
// kind without a text, for which GetKindInfo returns an empty string.
const unsigned kGeoidKindTexts[] = {23752, 23753, 23754, 23755, 23757, 23758, 23759, 23756, 0};

// Kinds whose undulations come from a reader: CheckSource opens a KxGeoidSource for these and
// leaves m_source null for the rest. A new model kind has to be added here, or it is accepted
// without a source.
bool GeoidIsSampledKind(unsigned kind)
{
    return kind == KxGeoid::kModel || kind == KxGeoid::kGcg05 || kind == KxGeoid::kGcg2011 ||
           kind == KxGeoid::kChgeo04 || kind == KxGeoid::kEgg97 || kind == KxGeoid::kGcg2016;
}

// Built anew from the values of the table entry, so the caller has to replace it whenever the
// reference system changes.
std::unique_ptr<KxDatum> GeoidOwnDatum(const KxRefSystem& system)
{
    auto own = std::make_unique<KxDatum>();
    own->SetParams(KxRefSysTableLink::ValuesOf(system), 1, kGeoidOwnGrid);
    return own;
}

// Trimming turns the single blank that stands for "no file" in a definition text back into an
// empty string.
QString GeoidField(const QString& text, int index, char16_t delimiter)
{
    return StrPart(text, index, delimiter).trimmed();
}
} // namespace

// A null table falls back to that of the process at once, whereas a null feedback is kept and
// resolved on each use. The maker exists from the start, so CheckSource can call it without a
// test.
KxGeoid::KxGeoid(const KxDatum* owner, KxRefSystems* systems, KxFeedback* feedback)
    : m_owner(owner), m_systems(systems ? systems : &KxRefSysTableLink::ProcessTable()), m_feedback(feedback),
      m_maker(std::make_shared<KxGeoidSourceMaker>())
{}

KxGeoid::~KxGeoid() = default;

KxFeedback& KxGeoid::Feedback() const
{
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

void KxGeoid::SetSourceMaker(std::shared_ptr<KxGeoidSourceMaker> maker)
{
    // Null is ignored to keep m_maker usable at all times.
    if (maker) m_maker = std::move(maker);
}

void KxGeoid::ReleaseDtm()
{
    // The drawing holds a reference to the points and therefore goes before them. The definition
    // and m_source stay, which lets UpdateDtm build the net again on demand.
    m_drawing.reset();
    m_surface.reset();
    m_points.reset();
    m_triangulated = false;
}

std::unique_ptr<KxGeoid> KxGeoid::Clone(const KxDatum* owner) const
{
    auto copy = std::make_unique<KxGeoid>(owner ? owner : m_owner, m_systems, m_feedback);
    // Has to precede SetDefinition, which opens the copy's own reader through the maker. Net and
    // drawing are not shared with the original.
    copy->m_maker = m_maker;
    copy->SetDefinition(m_kind, m_refSystem, m_fileName, &m_rect, m_dist);
    return copy;
}

QString KxGeoid::Shown(const QString& text)
{
    // In message texts "|" begins a button label, so a definition text is shown with broken bars:
    // "1|Name|" appears as "1¦Name¦".
    return QString(text).replace(u'|', QChar(0x00A6));
}

QString KxGeoid::GetKindInfo(unsigned kind)
{
    // The range test comes first, because the kind is used directly as the table index.
    if (kind > kTyped || !kGeoidKindTexts[kind]) return QString();
    return kxgeoid::Text(kGeoidKindTexts[kind]);
}

QString KxGeoid::GetInfo() const
{
    // The text of "no geoid" is the coordinate reference system's own.
    if (m_kind == kNone) return m_owner ? m_owner->GetInfo(8) : QString();
    // This text has a place for the file name, which GetKindInfo would leave unfilled.
    if (m_kind == kPointFile) return kxw::Format(kxgeoid::Text(23759), m_fileName);
    return GetKindInfo(m_kind);
}

QString KxGeoid::GetRefInfo(int withSuffix) const
{
    const KxRefSystem* system = GetRefSystem();
    if (!system) return QString();
    return withSuffix ? system->GetName() + kxgeoid::Text(23760) : system->GetName();
}

int KxGeoid::List(KxReports* reports)
{
    return KxGeoidList::Write(*this, reports);
}

int KxGeoid::Report(KxReports* reports) const
{
    if (!reports || !reports->LoadTemplate(QStringLiteral("Datum.ReportGeoid"), 0)) return 0;
    reports->SetListValue(QStringLiteral("$GEOID"), GetInfo());
    reports->SetListValue(QStringLiteral("$GEOREF"), GetRefInfo(1));
    return reports->OutputList(1);
}

QString KxGeoid::GetTipText(double x, double y) const
{
    double undulation = 0.0;
    // Works on the net as it stands: unlike GetUndulation it neither builds one nor moves the
    // area, so moving the mouse cannot start a sampling. Without a net, or outside it, there is no
    // tip.
    if (!m_surface || !m_surface->GetUndulationInside(x, y, &undulation)) return QString();
    return kxw::Format(kxgeoid::Text(23772), QString::asprintf("%.3f", undulation));
}

int KxGeoid::Draw(const KxDtm::View& view, std::uint32_t colour, double size)
{
    // Drawing runs inside the view's painting: the net is built without a progress display or a question, whose
    // windows would paint into the view while it paints.
    KxFeedback* outer = m_feedback;
    m_feedback = &KxFeedback::Silent();
    const int built = UpdateDtm();
    m_feedback = outer;
    // Points created during the silent build would otherwise keep the silent feedback for later
    // work outside painting.
    if (m_points) m_points->SetFeedback(&Feedback());
    if (!built || !m_points) return 1;
    // Kept between paintings and bound to this very point array; ReleaseDtm drops both together.
    if (!m_drawing) m_drawing = std::make_unique<KxGeoidDrawing>(*m_points);
    return m_drawing->Draw(view, colour, size);
}

// ---- Links to reference systems --------------------------------------------------------------------------------

int KxGeoid::UsesRefSystem(const KxRefSystem* system, std::vector<KxProject*>* projects) const
{
    const KxRefSystem* own = GetRefSystem();
    // Systems are matched by their values and not by address, so an equal entry of another table
    // counts as used too.
    if (!own || !system || own->Compare(system, true, true) != 0) return 0;
    KxProject* project = m_owner ? m_owner->GetCoorBase() : nullptr;
    // The list collects across several geoids, hence the search: a project that is already in it
    // is not added twice.
    if (projects && project && std::find(projects->begin(), projects->end(), project) == projects->end())
        projects->push_back(project);
    return 1;
}

void KxGeoid::RebindRefSystem(KxRefSystems& from, KxRefSystems& to)
{
    // The old table must still be alive during this call, since name and values are read through
    // the old pointer.
    if (!m_datum || !m_refSystem) return;
    const QString name = m_refSystem->GetName();
    // Several systems may share one name, so the place among them identifies the entry: the second
    // of that name in the old table becomes the second in the new one. This relies on both tables
    // keeping the same order.
    int position = -1, index = 0;
    for (const KxDataSet* set : from.GetDataSetsOfKey(name)) {
        if (set->GetData() == m_refSystem) position = index;
        ++index;
    }
    // When no counterpart is found, here or below, the old pointer stays in use.
    if (position < 0) return;
    const std::vector<KxDataSet*> moved = to.GetDataSetsOfKey(name);
    if (position >= int(moved.size())) return;
    auto* system = static_cast<KxRefSystem*>(moved[size_t(position)]->GetData());
    if (!system || !system->IsValid()) return;
    // Sampled points were converted with the old values: with other values they are sampled again.
    const bool changed = system->Compare(m_refSystem, true, true) != 0;
    // The comparison had to be made before this call, which overwrites m_refSystem with the new
    // entry.
    SetOwnSystem(system);
    if (changed) ReleaseDtm();
}

// ---- Definition ------------------------------------------------------------------------------------------------

int KxGeoid::CheckSource(unsigned kind, const QString& file, const KxRect* area, const KxDatum* own)
{
    // Starts from no source, so that after success m_source is set exactly for the sampled kinds.
    // SetDefinition moves the previous reader aside beforehand and puts it back after a failure.
    m_source.reset();
    if (kind == kPointFile) {
        const QFileInfo info(file);
        // Existence and a size above zero are tested here; the contents are not read yet.
        if (!file.isEmpty() && info.isFile() && info.size() > 0) return 1;
        m_lastError = kxw::Format(kxgeoid::Text(23761), file);
        Feedback().Ask(kxgeoid::Module(), kxgeoid::kHelpId, kxgeoid::kPicture, 0, 23761u, file);
        return 0;
    }
    if (!GeoidIsSampledKind(kind)) return 1;
    KxGeoidCorners corners;
    if (area && !area->IsRectEmpty()) {
        // The plane corners run lower left, lower right, upper left, upper right, and the index
        // order passes on to the reader. All four are converted because the edges of a grid
        // rectangle do not follow meridians and parallels.
        const KxPoint points[4] = {PlanToGeo(own, area->left, area->bottom), PlanToGeo(own, area->right, area->bottom),
                                   PlanToGeo(own, area->left, area->top), PlanToGeo(own, area->right, area->top)};
        for (int i = 0; i < 4; ++i) {
            // One corner that cannot be converted marks the whole set as not converted.
            corners.converted = corners.converted && points[i].Valid();
            corners.longitude[i] = points[i].x;
            corners.latitude[i] = points[i].y;
        }
    }
    // An empty rectangle counts as no area, and the reader then gets null instead of unfilled
    // corners.
    const bool withArea = area && !area->IsRectEmpty();
    const double radius = m_owner ? m_owner->GetEarthRadius() : 6371000.0;
    QString reason;
    // The readers tell their own messages; the reason stays for whoever reports the definition as a whole.
    m_source = m_maker->Open(static_cast<int>(kind), withArea ? &corners : nullptr, radius, Feedback(), reason);
    if (m_source) return 1;
    // Makes sure a refusal always leaves a text, even when the reader gave no reason.
    m_lastError = reason.isEmpty() ? kxgeoid::Text(23778) : reason;
    return 0;
}

// Checks everything first and changes the object afterwards: a refused definition leaves kind,
// system, file, area and net as they were and sets m_lastError.
int KxGeoid::SetDefinition(unsigned kind, KxRefSystem* refSystem, const QString& file, const KxRect* area, double dist)
{
    const QString fileName = file.trimmed();
    m_lastError.clear();
    if (kind > kTyped) {
        m_lastError = kxw::Format(kxgeoid::Text(23777), static_cast<int>(kind));
        Feedback().Ask(kxgeoid::Module(), kxgeoid::kHelpId, kxgeoid::kPicture, 0, 23777u, static_cast<int>(kind));
        return 0;
    }
    // "No geoid" is the one kind that does without a reference system.
    if (kind != kNone && (!refSystem || !refSystem->IsValid())) {
        m_lastError = kxrefsys::Text(23201);
        return 0;
    }
    std::unique_ptr<KxDatum> own;
    if (kind != kNone) own = GeoidOwnDatum(*refSystem);
    // CheckSource clears m_source at once, so without this a refused definition would cost the
    // geoid its working reader.
    std::unique_ptr<KxGeoidSource> previous = std::move(m_source);
    if (!CheckSource(kind, fileName, area, own.get())) {
        m_source = std::move(previous);
        return 0;
    }
    // The net belongs to the old definition and goes only now that the new one is accepted.
    ReleaseDtm();
    m_refSystem = nullptr;
    m_fileName.clear();
    m_kind = kind;
    m_datum = std::move(own);
    if (kind == kNone) return 1;
    m_refSystem = refSystem;
    m_fileName = fileName;
    // Null keeps the area at hand, while an empty rectangle makes GetArea derive one from the
    // project.
    if (area) m_rect = *area;
    m_dist = dist;
    return 1;
}

void KxGeoid::SetOwnSystem(KxRefSystem* system)
{
    // Points, area and source remain as they are, so this suits a system of equal values;
    // RebindRefSystem releases the net itself when the values differ.
    if (m_kind == kNone || !system || !system->IsValid()) return;
    m_refSystem = system;
    m_datum = GeoidOwnDatum(*system);
}

KxRefSystem* KxGeoid::GetDefinition(unsigned* kind, QString& file, KxRect* area, double* dist)
{
    *kind = m_kind;
    file = m_fileName.isEmpty() ? QStringLiteral(" ") : m_fileName;
    // Without a geoid, area and dist are left untouched; the caller must not read them after a
    // null result.
    if (m_kind == kNone) return nullptr;
    KxRect derived;
    // Comes before m_dist is read: when the area is still empty, GetArea fits it and sets the
    // distance along with it.
    GetArea(derived);
    if (area) *area = derived;
    if (dist) *dist = m_dist;
    return GetRefSystem();
}

QString KxGeoid::GetDefinitionText()
{
    KxDatumSystem values;
    // Without a geoid the owner's system fills the fields, which keeps the text at its full
    // length; lacking that as well, the text is empty.
    if (m_refSystem && m_kind != kNone)
        values = KxRefSysTableLink::ValuesOf(*m_refSystem);
    else if (m_owner && m_owner->HasRefSystem())
        values = m_owner->GetRefSystem();
    else
        return QString();
    KxRect area;
    GetArea(area);
    // Kind, two names, three shifts, scale, three rotations, file, four edges and distance make
    // the 16 fields. ReadCurrentText picks them by position, so order and number have to change in
    // both places.
    QStringList fields{QString::number(m_kind), values.name, values.ellipsoidName};
    for (double shift : values.shifts)
        fields << FormatDouble(shift, 3);
    fields << FormatDouble(values.scale, 3);
    for (double rotation : values.rotations)
        fields << FormatDouble(rotation, 4);
    fields << (m_fileName.isEmpty() ? QStringLiteral(" ") : m_fileName);
    for (double edge : {area.left, area.bottom, area.right, area.top})
        fields << FormatDouble(edge, 1);
    fields << FormatDouble(m_dist, 1);
    return fields.join(u'|') + u'|';
}

int KxGeoid::HasDefinition(const QString& text)
{
    // Eight fields separated by commas are the old form, tested first here and in
    // SetDefinitionText, so both judge a text alike. The current form needs 15 bars, thus the last
    // one may be missing.
    if (text.count(u',') >= 7) return GetInt(GeoidField(text, 0, u',')) != 0 ? 1 : 0;
    if (text.count(u'|') < kGeoidTextFields - 1) return 0;
    return GetInt(GeoidField(text, 0, u'|')) != 0 ? 1 : 0;
}

int KxGeoid::SetDefinitionText(const QString& text)
{
    m_lastError.clear();
    const int read = text.count(u',') >= 7 ? ReadOldText(text) : ReadCurrentText(text);
    // The general message is a fallback; a more exact one from the definition or the system choice
    // stays.
    if (!read && m_lastError.isEmpty()) m_lastError = kxw::Format(kxgeoid::Text(23776), Shown(text));
    return read;
}

KxRefSystem* KxGeoid::ChooseSystem()
{
    // The choice itself is a dialog of the user interface; here the user learns that none could be assigned.
    m_lastError = kxrefsys::Text(23201);
    Feedback().Ask(kxrefsys::Module(), 0, 0, 0, 23201u);
    return nullptr;
}

int KxGeoid::ReadCurrentText(const QString& text)
{
    if (text.count(u'|') < kGeoidTextFields - 1) return 0;
    QStringList fields;
    for (int i = 0; i < kGeoidTextFields; ++i)
        fields << GeoidField(text, i, u'|');
    // Area and distance are mandatory, because an empty field would otherwise be read as a number.
    // The file may be empty, as it is for kinds without one.
    for (int i = 11; i < kGeoidTextFields; ++i)
        if (fields[i].isEmpty()) return 0;
    // A negative number is raised to 0; cast directly, -1 would become 4294967295.
    const auto kind = static_cast<unsigned>(std::max<std::int64_t>(GetInt(fields[0]), 0));
    if (kind == kNone) return SetDefinition(kNone, nullptr, QString(), nullptr, 0.0);
    const double shifts[3] = {GetDouble(fields[3]), GetDouble(fields[4]), GetDouble(fields[5])};
    const double rotations[3] = {GetDouble(fields[7]), GetDouble(fields[8]), GetDouble(fields[9])};
    // After the exit for "no geoid", so a text without a geoid does not load the table.
    m_systems->Load();
    KxRefSystem* system =
        m_systems->AddSystem(fields[1], fields[2], shifts, rotations, GetDouble(fields[6]), nullptr, false);
    if (!system || !system->IsValid()) system = ChooseSystem();
    if (!system) return 0;
    // Left, bottom, right, top, as GetDefinitionText writes them.
    const KxRect area(GetDouble(fields[11]), GetDouble(fields[12]), GetDouble(fields[13]), GetDouble(fields[14]));
    return SetDefinition(kind, system, fields[10], &area, GetDouble(fields[15]));
}

int KxGeoid::ReadOldText(const QString& text)
{
    QStringList fields;
    for (int i = 0; i < 8; ++i)
        fields << GeoidField(text, i, u',');
    // File (2) and distance (7) may be empty in the old form. The system is field 1, a number that
    // GetOldSystem looks up, where the current form carries the values themselves.
    for (int i : {0, 1, 3, 4, 5, 6})
        if (fields[i].isEmpty()) return 0;
    const auto kind = static_cast<unsigned>(std::max<std::int64_t>(GetInt(fields[0]), 0));
    if (kind == kNone) return SetDefinition(kNone, nullptr, QString(), nullptr, 0.0);
    m_systems->Load();
    KxRefSystem* system = m_systems->GetOldSystem(static_cast<int>(GetInt(fields[1])));
    if (!system || !system->IsValid()) system = ChooseSystem();
    if (!system) return 0;
    const KxRect area(GetDouble(fields[3]), GetDouble(fields[4]), GetDouble(fields[5]), GetDouble(fields[6]));
    return SetDefinition(kind, system, fields[2], &area, GetDouble(fields[7]));
}

// ---- Area and lookup -------------------------------------------------------------------------------------------

double KxGeoid::FitArea(KxRect& area)
{
    // Down to the kilometre below, so that west and south of the origin the area keeps what it was given.
    area.left = std::floor(area.left / 1000.0) * 1000.0;
    // Has to come before the counts below, which measure from the lowered edges.
    area.bottom = std::floor(area.bottom / 1000.0) * 1000.0;
    // The extra kilometre puts the right edge strictly beyond the given one: 400250 to 402900
    // becomes 400000 to 403000, and 400000 to 402000 also ends at 403000. A second pass over a
    // fitted area therefore widens it again.
    const double nx = 1.0 + std::trunc((area.right - area.left) / 1000.0);
    const double ny = 1.0 + std::trunc((area.top - area.bottom) / 1000.0);
    area.right = area.left + 1000.0 * nx;
    area.top = area.bottom + 1000.0 * ny;
    // Chooses whole kilometres so that the area holds fewer than a hundred meshes: 30 by 40 km
    // gives 1200 / 100 = 12, root 3.46, cut to 3, plus 1, thus 4000 m and 75 meshes. Areas below
    // 50 square kilometres get the smallest distance, 1000 m.
    const double cells = std::round(nx * ny / 100.0);
    return (std::trunc(std::sqrt(cells)) + 1.0) * 1000.0;
}

bool KxGeoid::GetProjectExtent(KxRect& extent) const
{
    KxProject* project = m_owner ? m_owner->GetCoorBase() : nullptr;
    KxPointArray* points = project ? project->GetPointArray() : nullptr;
    // A false result can leave the untransformed box in extent, so the caller may use it only
    // after true.
    if (!points || !points->GetMinMaxBox(&extent, 1)) return false;
    KxDatum* current = project->GetDatum();
    if (!current || current == m_owner || current->Compare(*m_owner) == 0) return true;
    const int special = current->GetSpecialTrans();
    // The special transformation is switched off on the project's own datum for the two corner
    // points. It has to be restored before the test of the result, or a failed conversion would
    // leave the project changed.
    current->SetSpecialTrans(-1);
    double a[3] = {extent.left, extent.bottom, 0}, b[3] = {extent.right, extent.top, 0}, ta[3] = {}, tb[3] = {};
    const bool moved = current->TransPoint(*m_owner, a, ta, 2, 0) && current->TransPoint(*m_owner, b, tb, 2, 0);
    current->SetSpecialTrans(special);
    if (!moved) return false;
    extent.SetRect(ta[0], ta[1], tb[0], tb[1]);
    return true;
}

void KxGeoid::GetArea(KxRect& area)
{
    if (m_kind == kNone) {
        area.SetRect(0, 0, 0, 0);
        return;
    }
    if (m_rect.IsRectEmpty()) {
        // The default stays when the project yields no extent. Once derived, the area is kept, and
        // later calls return it without asking the project again.
        m_dist = kGeoidDefaultDist;
        KxRect extent;
        if (GetProjectExtent(extent)) {
            m_rect = extent;
            m_dist = FitArea(m_rect);
        }
    }
    area = m_rect;
}

double KxGeoid::GetUndulation(double x, double y)
{
    if (m_kind == kNone) return 0.0;
    if (!m_rect.PtInRect(x, y)) {
        // A far point replaces the area instead of stretching it: a net spanning both places would
        // get a much wider mesh. The emptiness test comes first, since an empty rectangle has no
        // meaningful centre.
        if (!m_rect.IsRectEmpty() && m_rect.Center().DistTo(x, y) > kGeoidMoveDistance) m_rect.SetRectEmpty();
        m_rect.AddPoint(x, y, 1);
        // Mesh distance and edges change together, so a sampled net of the old area no longer
        // fits.
        m_dist = FitArea(m_rect);
        // Typed points exist only in the array: they stay; every other source is sampled again for the new area.
        if (m_kind != kTyped) ClearPoints();
    }
    double undulation = 0.0;
    // A failed build or lookup gives 0.0, the same value as no geoid; the caller cannot tell them
    // apart by the result.
    if (!UpdateDtm() || !m_surface || !m_surface->GetUndulation(x, y, &undulation)) return 0.0;
    return undulation;
}
