/*
 * Computes points from observations and optional GNSS data in a working array that belongs to the
 * merge, and carries the results into the project at the end. Build comes first: it makes the rows
 * from the examined names and puts the project's coordinates of those names into the array. Ticks
 * follow from what a point lacks for the current mode; a computed result is filed back into the
 * array, where later points can build on it. Finish corrects existing points if the user agrees,
 * takes over the new ones and lists the comparison. Validity bits run through everything: 3 is a
 * position, 4 a height, 7 both.
 */
#include "ptstack/KxPointStackCalc.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "gps/KxGpsData.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTable.h"
#include "obstasks/KxObsCompareList.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxMultiPtMerge.h"
#include "ptstack/KxPointStackObsView.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxpointstackcalc
{
struct Text
{
    unsigned id;
    const char* text;
};
// Shared by two messages: alone as a plain notice, and with a yes/no question appended when a
// local coordinate system is offered, so a change of wording here reaches both.
constexpr const char* kTooFewText = "Es müssen mindestens 2 Punkte in Lage oder 1 Punkt in Höhe gemessen sein, damit "
                                    "eine Berechnung möglich ist.\n\nHinweis: Die gemessenen Punkte müssen namentlich "
                                    "übereinstimmen mit den koordinierten Anschlusspunkten.";
// The labels after each | are the buttons. AskSolution and AskMoved read the answer 1 as the first
// label and -2 as the second, so the order of the labels must stay in step with those two methods.
const Text kTexts[] = {
    {KxPointStackCalc::kNoPosition, "Der gewählte Punkt %s kann nicht in Lage berechnet werden.\n\nVielleicht ist eine "
                                    "Höhenberechnung möglich."},
    {KxPointStackCalc::kNoHeight, "Der gewählte Punkt %s kann nicht in Höhe berechnet werden.\n\nVielleicht ist eine "
                                  "Lageberechnung möglich."},
    {KxPointStackCalc::kNoPositionHeight, "Der gewählte Punkt %s kann nicht in Lage und Höhe berechnet werden.\n\n"
                                          "Vielleicht ist eine Berechnung in Lage oder Höhe möglich."},
    {KxPointStackCalc::kTwoSolutions,
     "Es wurden 2 Lösungen für die Koordinaten des Punktes gefunden:\n\n1: %s\n2: %s\n\n"
     "Wählen Sie bitte die gewünschte Lösung.|&1|&2|&Abbrechen"},
    {KxPointStackCalc::kExistingMoved, "Bestehende Punktkoordinaten wurden neu berechnet (%Id in Lage, %Id in Höhe). "
                                       "Was soll mit den bestehenden Koordinaten im Projekt gemacht "
                                       "werden?|&Belassen|&Verändern|&Abbrechen"},
    {KxPointStackCalc::kTolerancesSmall, "Die Toleranzen in Lage und/oder Höhe sind zu klein.\n\nBitte überprüfen Sie "
                                         "die Toleranzen."},
};
// Metres. Tolerances falls back on these two when the text of a tolerance cannot be read as a
// finite number.
constexpr double kDefaultPosition = 0.30;
constexpr double kDefaultHeight = 0.60;

// An item that carries just the name. Characters beyond kNameLength are dropped, so two long names
// that agree up to that length become the same point; Key cuts in the same way.
tagPTITEM Item(const QString& name)
{
    tagPTITEM item;
    for (qsizetype i = 0; i < name.size() && i < KxPointArray::kNameLength; ++i)
        item.name[i] = name[i].unicode();
    return item;
}

// The array is searched by the fixed name buffer of an item, hence the detour. Callers take a
// negative result as "not in the array".
std::int64_t IndexIn(KxPointArray& array, const QString& name)
{
    tagPTITEM item = Item(name);
    return array.GetIndex(item.name);
}

// Trimmed and cut to the length that an item can hold, so that RowOf finds a row by a padded or
// overlong name as well.
QString Key(const QString& name)
{
    return KxPointArray::TrimName(name).toString().left(KxPointArray::kNameLength);
}
// Format 'f' avoids exponents for large coordinates: 1234567.8914 becomes 1234567.891. Heights get
// one decimal more.
QString Coord(double value)
{
    return QString::number(value, 'f', 3);
}
QString Height(double value)
{
    return QString::number(value, 'f', 4);
}

/// The object information of a point, when the object types (may be null) can read it: from the stations that
/// name the point (`naming`, may be null), which give the text the facade would find among all stations, else
/// from the facade.
bool InfoOf(KxObjectTypes* types, const KxGeoFacade& geo, const KxObsData* naming, const QString& name,
            tag_OBJINFO& info)
{
    // On a false return info is left untouched. FileResult counts on this to keep the object
    // information of the entry that it replaces.
    if (!types) return false;
    std::optional<QString> text = naming ? naming->GetPointInfo(name) : std::nullopt;
    if (!text) text = geo.GetPointInfo(name);
    if (!text) return false;
    types->ObjInfoFromString(*text, &info, 0, 0);
    return true;
}

// Copies by value, so the entries outlive a clearing or replacement of the array. Finish uses them
// as its way back.
std::vector<tagPTITEM> Entries(const KxPointArray& array)
{
    std::vector<tagPTITEM> entries(std::size_t(array.GetCount()));
    for (std::size_t i = 0; i < entries.size(); ++i)
        array.GetPoint(std::int64_t(i), &entries[i]);
    return entries;
}

// Clears first, so whatever the report left in the array is gone, then adds the kept entries in
// their saved order.
void Restore(KxMultiPtMerge& merge, const std::vector<tagPTITEM>& entries)
{
    merge.ClearNewPoints();
    for (const tagPTITEM& entry : entries)
        merge.NewPoints().AddPoint(&entry, -1, nullptr, 1);
}
} // namespace kxpointstackcalc

KXW_REGISTER_RESOURCES(KxPointStackCalc)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const QString tooFew = QString::fromUtf8(kxpointstackcalc::kTooFewText);
    r.AddString(module, int(KxPointStackCalc::kTooFewPoints), tooFew);
    r.AddString(module, int(KxPointStackCalc::kAskLocalSystem),
                tooFew + QStringLiteral("\n\nSollen die Punkte in einem beliebigen lokalen Koordinatensystem berechnet "
                                        "werden?|&Ja|&Nein"));
    for (const auto& s : kxpointstackcalc::kTexts)
        r.AddString(module, int(s.id), QString::fromUtf8(s.text));
}

KxPointStackCalc::KxPointStackCalc(KxProject& project, KxGeoFacade& geo, KxMultiPtMerge& merge, KxReports* reports,
                                   KxCoreServices& services, KxFeedback& feedback)
    : m_project(project), m_geo(geo), m_merge(merge), m_reports(reports), m_services(services), m_feedback(feedback)
{
    // The merge hands over an origin as station index + 1, so origin 1 names station 0. The
    // observations are looked up at each call; without them, or without such a station, the name
    // is empty.
    m_merge.stationName = [this](std::uint64_t origin) {
        const KxObsData* obs = Obs();
        const KxObsStationRecord* s = obs ? obs->GetStation(std::int64_t(origin) - 1) : nullptr;
        return s ? s->name.trimmed() : QString();
    };
}

KxPointStackCalc::~KxPointStackCalc() = default;

// ---- Set-up -------------------------------------------------------------------------------------------------

int KxPointStackCalc::ModeOfStartMode(int startMode)
{
    switch (startMode) {
    case 1:
        return kModeHeight;
    case 3:
        return kModeBoth;
    // Every start mode except 1 and 3 ends in the position mode.
    default:
        return kModePosition;
    }
}

const KxObsData* KxPointStackCalc::Obs() const
{
    return m_geo.GetObsData();
}

// Made on first use and null without observations. Later calls hand it the working array again
// because the merge may have replaced it; the observations and the datum are passed only when the
// view is made.
KxPointStackObsView* KxPointStackCalc::View()
{
    if (!Obs()) return nullptr;
    if (!m_view)
        m_view = std::make_unique<KxPointStackObsView>(Obs(), Working(), m_project.GetDatum());
    else
        m_view->SetPoints(Working());
    return m_view.get();
}

const KxObsData* KxPointStackCalc::EngineObs()
{
    KxPointStackObsView* view = View();
    return view ? view->Data() : nullptr;
}

// The stations that the view offers for this name. FileResult reads the object information from
// them; null is allowed there and sends InfoOf to the facade.
const KxObsData* KxPointStackCalc::NamingStations(const QString& name)
{
    KxPointStackObsView* view = View();
    return view ? view->DataFor(name) : nullptr;
}

// The working array is the merge's own array of new points, so whatever is filed here is also what
// Finish reports and takes over. Fetch it anew rather than keeping the reference across a merge
// step.
KxPointArray& KxPointStackCalc::Working()
{
    return m_merge.NewPoints();
}

const KxPointArray& KxPointStackCalc::Working() const
{
    return m_merge.NewPoints();
}

qsizetype KxPointStackCalc::Build(bool useGnss)
{
    m_useGnss = useGnss && m_geo.HasData(3);
    FillRows();
    // GNSS data was asked for but no listed point has a known position. The rows are filled a
    // second time without it, because the flag goes into the examination of the categories and so
    // decides which names and keys exist.
    if (m_useGnss && PositionCount() == 0) {
        m_useGnss = false;
        FillRows();
    }
    m_gnss = nullptr;
    // The working array is looked up at each load: the merge may replace it.
    if (m_useGnss)
        m_gnss = [this](const QString& name, unsigned mask, KxObsTable& table, int geoid) {
            // Makes a loader for the array as it is now and runs it at once. GnssOver gives an
            // empty loader while m_useGnss is off, so this wrapper is set only after the flag has
            // been settled above.
            return GnssOver(Working())(name, mask, table, geoid);
        };
    return m_rows.size();
}

PtStack::GnssLoader KxPointStackCalc::GnssOver(KxPointArray& points) const
{
    if (!m_useGnss) return nullptr;
    // The array is held by reference: the loader sees points filed after it was made, but it must
    // not be called once that array has been replaced.
    return [&geo = m_geo, &points](const QString& name, unsigned mask, KxObsTable& table, int geoid) -> std::int64_t {
        const KxGpsData* gps = geo.GetGpsData();
        if (!gps) return 0;
        QList<KxPoint3D> known;
        QStringList names;
        known.reserve(points.GetCount());
        names.reserve(points.GetCount());
        for (std::int64_t i = 0; i < points.GetCount(); ++i) {
            double x = 0, y = 0, z = 0;
            const std::uint32_t validity = points.GetPoint(i, &x, &y, &z);
            const bool plan = (validity & 3) == 3;
            // An unknown component is passed as 1e100 because 0 would be a usable coordinate.
            // Validity 4 gives (1e100, 1e100, z), validity 3 gives (x, y, 1e100). The entry is
            // kept even when nothing is known, so that the points and names stay parallel.
            known.append(KxPoint3D(plan ? x : 1e100, plan ? y : 1e100, (validity & 4) ? z : 1e100));
            names.append(points.GetName(i).trimmed());
        }
        std::vector<KxNetObs> records;
        gps->LoadPointObs(known, names, name, records, int(mask & 7), geoid);
        for (const KxNetObs& record : records)
            table.Add(record, 0);
        return std::int64_t(records.size());
    };
}

void KxPointStackCalc::FillRows()
{
    m_rows.clear();
    m_merge.ClearNewPoints();
    KxPointArray& working = Working();
    const std::int64_t count = m_geo.ExaminePointCategories(0, 0, m_useGnss ? 1 : 0, 0);
    for (std::int64_t j = 0; j < count; ++j) {
        Row row;
        row.category = m_geo.GetPointCategory(j, &row.categoryText);
        if (row.category < 0) continue;
        row.name = KxPointArray::TrimName(m_geo.GetPointName(j)).toString();
        // The key stays the index in the facade's category table when the rows are sorted below.
        // The candidates for the best point and the index that comes back are in that numbering,
        // not in row numbers.
        row.key = j;
        const std::int64_t index = m_project.GetPointIndex(row.name, nullptr);
        row.inProject = index >= 0;
        // A name that the project lacks gets a row but no entry in the working array.
        // WorkingValidity then gives 0 for it, and it counts as lacking in every mode.
        if (row.inProject) {
            const std::uint32_t validity = m_project.GetPointValidity(index) & 7;
            const KxPoint3D p = m_project.GetPoint3D(index);
            tagPTITEM item = kxpointstackcalc::Item(row.name);
            item.validity = validity;
            // Components that are not valid are stored as 0. The validity decides whether they
            // count, never the value.
            item.x = (validity & 3) == 3 ? p.x : 0.0;
            item.y = (validity & 3) == 3 ? p.y : 0.0;
            item.z = (validity & 4) ? p.z : 0.0;
            kxpointstackcalc::InfoOf(m_services.GetObjectTypes(), m_geo, nullptr, row.name, item.info);
            if ((validity & 3) == 3) row.east = kxpointstackcalc::Coord(p.x), row.north = kxpointstackcalc::Coord(p.y);
            if (validity & 4) row.height = kxpointstackcalc::Height(p.z);
            working.AddPoint(&item, -1, nullptr, 1);
        }
        m_rows.append(row);
    }
    // Stable, so rows with equal names keep the order of the category table. The indexes must be
    // built after this because sorting moves the rows.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row& a, const Row& b) { return KxPointArray::CompareName(a.name, b.name) < 0; });
    IndexRows();
}

void KxPointStackCalc::IndexRows()
{
    m_rowOfKey.clear();
    m_rowOfName.clear();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        m_rowOfKey.insert(m_rows[i].key, i);
        const QString key = kxpointstackcalc::Key(m_rows[i].name);
        // When several names have the same key the first row wins, and RowOf finds that one. The
        // others can still be reached by their category index.
        if (!m_rowOfName.contains(key)) m_rowOfName.insert(key, i);
    }
}

unsigned KxPointStackCalc::RestrictModes()
{
    unsigned allowed = 7;
    // Bits of the result: 1 position, 2 height, 4 both. With fewer than two known positions and no
    // GNSS data, 7 & ~5 leaves 2, the height alone. If no height is known either, the next test
    // takes that away too: the result is 0 and the mode ends at position.
    if (PositionCount() < 2 && !(m_useGnss && m_geo.HasData(3))) {
        allowed &= ~5u;
        mode = kModeHeight;
    }
    if (HeightCount() == 0) {
        allowed &= ~6u;
        mode = kModePosition;
    }
    return allowed;
}

std::int64_t KxPointStackCalc::PositionCount() const
{
    // The array counts three groups: position only, height only, and both. A point with both
    // therefore adds to this count as well as to HeightCount.
    std::int64_t counts[3] = {};
    Working().GetCount(counts);
    return counts[0] + counts[2];
}

std::int64_t KxPointStackCalc::HeightCount() const
{
    std::int64_t counts[3] = {};
    Working().GetCount(counts);
    return counts[1] + counts[2];
}

// ---- Mode and ticks ---------------------------------------------------------------------------------------

unsigned KxPointStackCalc::MergeModeOf(int forMode)
{
    // Turns the mode into validity bits: height 4, both 7, position or anything else 3.
    return forMode == kModeHeight ? 4u : forMode == kModeBoth ? 7u : 3u;
}

void KxPointStackCalc::UpdateMergeMode()
{
    const unsigned m = MergeModeOf(mode);
    m_merge.SetMergeMode((m & 3) != 0, (m & 4) != 0);
}

unsigned KxPointStackCalc::MergeMode() const
{
    return MergeModeOf(mode);
}

bool KxPointStackCalc::Lacks(std::uint32_t validity, unsigned mergeMode)
{
    const bool position = (validity & 3) == 3;
    const bool height = (validity & 4) != 0;
    switch (mergeMode & 7) {
    case 3:
        return !position;
    case 4:
        return !height;
    default:
        // When both are asked, a point lacks something only if it has neither. Validity 3 or 4
        // gives false here and validity 0 true, so a point with a position but no height is ticked
        // in the height mode and not in this one.
        return !height && !position;
    }
}

std::uint32_t KxPointStackCalc::WorkingValidity(const QString& name) const
{
    KxPointArray& working = const_cast<KxPointStackCalc*>(this)->Working();
    const std::int64_t index = kxpointstackcalc::IndexIn(working, name);
    // A name that is not in the array counts as validity 0, which lacks whatever is asked.
    return index < 0 ? 0u : working.GetValidity(index) & 7;
}

bool KxPointStackCalc::LacksForMode(const Row& row, int forMode) const
{
    return Lacks(WorkingValidity(row.name), MergeModeOf(forMode));
}

// Sets all ticks afresh, those changed by hand included, and moves the current row to the best
// next point. UncheckComputed, in contrast, only takes ticks away and leaves the current row
// alone.
void KxPointStackCalc::CheckComputable()
{
    UpdateMergeMode();
    for (Row& row : m_rows)
        row.ticked = LacksForMode(row, mode);
    SelectNextPoint(nullptr);
}

void KxPointStackCalc::UncheckComputed()
{
    UpdateMergeMode();
    for (Row& row : m_rows)
        if (row.ticked && !LacksForMode(row, mode)) row.ticked = false;
}

// True while the ticks are just those that CheckComputable would set for the mode, which means
// that nobody has changed them by hand. An empty list counts as a match.
bool KxPointStackCalc::ChecksMatchMode(int previous) const
{
    return std::all_of(m_rows.begin(), m_rows.end(),
                       [&](const Row& row) { return row.ticked == LacksForMode(row, previous); });
}

bool KxPointStackCalc::SwitchMode(int newMode)
{
    if (newMode == mode) return false;
    const int previous = mode;
    // Must be asked before the ticks are touched. If they still match the old mode they are set
    // afresh; otherwise the user's choice stays, less the rows that have what the new mode asks.
    // From position to height, a point with just a position becomes ticked in the first case and
    // stays as it was in the second.
    const bool automatic = ChecksMatchMode(previous);
    mode = newMode;
    if (automatic)
        CheckComputable();
    else
        UncheckComputed();
    return true;
}

// ---- Best next point --------------------------------------------------------------------------------------

std::int64_t KxPointStackCalc::FindBestPoint(const KxIntArray* candidates)
{
    UpdateMergeMode();
    // The result is an index in the category table, not a row; SelectNextPoint goes from it to the
    // row by way of the name.
    return m_geo.GetBestPoint(Working(), MergeMode(), candidates);
}

qsizetype KxPointStackCalc::SelectNextPoint(const KxIntArray* candidates)
{
    const std::int64_t best = FindBestPoint(candidates);
    // Without a best point the current row, the name and advance keep their values.
    if (best < 0) return -1;
    const qsizetype row = RowOf(m_geo.GetPointName(best));
    if (row < 0) return -1;
    currentRow = row;
    pointName = m_rows[row].name;
    advance = 1;
    return row;
}

// Appends without clearing, so the caller passes an empty array. The keys follow the rows, which
// are sorted by name, and among equally good candidates the earlier one is preferred.
void KxPointStackCalc::TickedKeys(KxIntArray& keys) const
{
    for (const Row& row : m_rows)
        if (row.ticked) keys.Add(row.key);
}

// ---- Tables and tolerances --------------------------------------------------------------------------------

int KxPointStackCalc::PrepareTables()
{
    // Fresh tables for every computation, so that no observation of the previous point gets into
    // the next one. References from PlainTable and WorkingTable are stale after this.
    m_plain = std::make_unique<KxObsTable>();
    m_working = std::make_unique<KxObsTable>();
    return 1;
}

KxObsTable& KxPointStackCalc::PlainTable()
{
    if (!m_plain) m_plain = std::make_unique<KxObsTable>();
    return *m_plain;
}

KxObsTable& KxPointStackCalc::WorkingTable()
{
    if (!m_working) m_working = std::make_unique<KxObsTable>();
    return *m_working;
}

void KxPointStackCalc::Tolerances(double pair[2]) const
{
    int error = 0;
    const double position = GetDouble(positionTolerance.trimmed(), 0, 0, 0, &error);
    // Only an unreadable or non-finite value is replaced. A readable one that is too small is
    // returned as it is; ValidateTolerances turns it down.
    pair[0] = error == 1 || !std::isfinite(position) ? kxpointstackcalc::kDefaultPosition : position;
    // Cleared so that an unreadable position tolerance does not throw the height tolerance back to
    // its default as well.
    error = 0;
    const double height = GetDouble(heightTolerance.trimmed(), 0, 0, 0, &error);
    pair[1] = error == 1 || !std::isfinite(height) ? kxpointstackcalc::kDefaultHeight : height;
}

int KxPointStackCalc::ValidateTolerances()
{
    double pair[2];
    Tolerances(pair);
    const bool position = mode == kModePosition || mode == kModeBoth;
    const bool height = mode == kModeHeight || mode == kModeBoth;
    // Only what the mode computes is tested: in the position mode a height tolerance that is too
    // small passes. The negated >= also turns down a comparison with NaN, which a plain < would
    // let through.
    if ((position && !(pair[0] >= m_services.GetTolerance(0, 0))) ||
        (height && !(pair[1] >= m_services.GetTolerance(1, 0)))) {
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1085, 1, unsigned(kTolerancesSmall));
        return 0;
    }
    return 1;
}

// ---- Data kinds -------------------------------------------------------------------------------------------

int KxPointStackCalc::HasTerrestrialStations() const
{
    const KxObsData* obs = Obs();
    return obs && obs->GetStationCount() > 0 ? 1 : 0;
}

int KxPointStackCalc::HasOneDataKind() const
{
    const bool gnss = m_useGnss && m_geo.HasData(3);
    const bool obs = Obs() != nullptr;
    if (obs && !gnss) return 1;
    // GNSS data counts as the only kind even when an observation object exists, as long as it
    // holds no station. With both kinds, or with neither, the result is 0.
    return gnss && (!obs || !HasTerrestrialStations()) ? 1 : 0;
}

// ---- Rows -------------------------------------------------------------------------------------------------

qsizetype KxPointStackCalc::RowOfKey(std::int64_t key) const
{
    return m_rowOfKey.value(key, -1);
}

qsizetype KxPointStackCalc::RowOf(const QString& name) const
{
    return m_rowOfName.value(kxpointstackcalc::Key(name), -1);
}

// ---- Filing -----------------------------------------------------------------------------------------------

std::int64_t KxPointStackCalc::FileResult(const QString& name, double x, double y, double z, std::uint32_t validity,
                                          std::uint64_t origin, bool updateRow)
{
    KxPointArray& working = Working();
    tagPTITEM item = kxpointstackcalc::Item(KxPointArray::TrimName(name).toString());
    item.validity = validity & 7;
    item.x = x, item.y = y, item.z = z;
    const std::int64_t old = kxpointstackcalc::IndexIn(working, name);
    if (old >= 0) {
        tagPTITEM before;
        working.GetPoint(old, &before);
        // A component that the new result does not have is taken from the old entry. Filing a
        // height (validity 4) over a known position (validity 3) gives validity 7 with the old x
        // and y and the new z; without this the position would be lost to later points.
        if ((item.validity & 3) != 3 && (before.validity & 3)) {
            item.x = before.x, item.y = before.y;
            item.validity |= before.validity & 3;
        }
        if (!(item.validity & 4) && (before.validity & 4)) {
            item.z = before.z;
            item.validity |= 4;
        }
        // The old information is the fallback; the call of InfoOf below overwrites it only when it
        // finds a text.
        item.info = before.info;
        working.DeletePoint(old);
    }
    kxpointstackcalc::InfoOf(m_services.GetObjectTypes(), m_geo, NamingStations(name), name, item.info);
    item.userSlots[0] = origin;
    const std::int64_t index = working.AddPoint(&item, -1, nullptr, 1);
    // The view's remembered look-ups stay good for every other name; without this word the next filing would
    // have the array search all the names of its stations again.
    if (m_view) m_view->PointFiled(name);
    if (!updateRow) return index;
    const qsizetype row = RowOf(name);
    if (row < 0) return index;
    Row& r = m_rows[row];
    // Goes by the validity of the result, not by the merged one, so that a component kept from the
    // old entry does not count as written. ReportComparison lists nothing unless one of these two
    // flags is set.
    if ((validity & 3) == 3)
        r.east = kxpointstackcalc::Coord(x), r.north = kxpointstackcalc::Coord(y), positionWritten = 1;
    if (validity & 4) r.height = kxpointstackcalc::Height(z), heightWritten = 1;
    // Unticked even when just a part was computed. Rows still ticked after a run are therefore
    // those that were not computed, which is what ReportNotComputed counts.
    r.ticked = false;
    return index;
}

// ---- One point interactively ------------------------------------------------------------------------------

void KxPointStackCalc::BeginComputation()
{
    const KxDatum* datum = m_project.GetDatum();
    if (m_reports && datum && datum->IsValid(1)) m_merge.ReportDatumOnce(true, reduce != 0, *m_reports);
    m_merge.CheckObsOnce(Obs());
}

int KxPointStackCalc::CalculateCurrent(PTSTACKPOS& result, PTSTACKSTAT& stat)
{
    if (currentRow < 0 || currentRow >= m_rows.size()) return 0;
    pointName = m_rows[currentRow].name;
    UpdateMergeMode();
    PrepareTables();
    double pair[2];
    Tolerances(pair);
    const unsigned mask = MergeMode();
    // The result is only returned, not filed: it may hold two solutions, and the caller first has
    // to settle on one. A result of 0 means that the point cannot be computed in the asked
    // components.
    const int found = PtStack::Calculate(pointName, Working(), EngineObs(), Gnss(), *m_plain, *m_working, reduce, geoid,
                                         result, mask, stat, 1, nullptr, pair, m_feedback,
                                         KxPtCalcTolerances::Of(m_services));
    if (found) return found;
    const unsigned text = mask == 3 ? kNoPosition : mask == 4 ? kNoHeight : kNoPositionHeight;
    m_feedback.Ask(QString::fromLatin1(kModule), 0, 1090, 0, text, pointName.trimmed());
    SelectNextPoint(nullptr);
    return 0;
}

QString KxPointStackCalc::SolutionText(double x, double y, double z) const
{
    QString text;
    const unsigned mask = MergeMode();
    if (mask & 3)
        text += kxpointstackcalc::Coord(x) + QStringLiteral("   ") + kxpointstackcalc::Coord(y) + QStringLiteral("   ");
    if (mask & 4) text += kxpointstackcalc::Height(z);
    return text;
}

int KxPointStackCalc::AskSolution(PTSTACKPOS& result)
{
    const std::int64_t answer =
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1080, 0, unsigned(kTwoSolutions),
                       SolutionText(result.x1, result.y1, result.z1), SolutionText(result.x2, result.y2, result.z2));
    // The second solution is copied over the first, so that callers can go on with x1, y1, z1
    // whichever was chosen. Any other answer returns 0 and leaves the result unchanged.
    if (answer == -2) result.x1 = result.x2, result.y1 = result.y2, result.z1 = result.z2;
    return answer == 1 || answer == -2 ? 1 : 0;
}

// ---- Several points ---------------------------------------------------------------------------------------

int KxPointStackCalc::CountSelected(qsizetype& lastRow)
{
    UpdateMergeMode();
    int count = 0;
    lastRow = -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        if (!row.ticked) continue;
        // Counting also tidies up: a ticked row whose point has meanwhile got what the mode asks
        // loses its tick and is not counted. When the count is 1, lastRow is that single row.
        if (!LacksForMode(row, mode)) {
            row.ticked = false;
            continue;
        }
        ++count;
        lastRow = i;
    }
    return count;
}

QList<std::int64_t> KxPointStackCalc::SetAsidePolarRows()
{
    QList<std::int64_t> keys;
    for (Row& row : m_rows) {
        // Includes polar points that the project already has, unlike SelectPolarPoints. The keys
        // are returned so that TickKeys can set these ticks again later.
        if (!row.ticked || row.category != 3) continue;
        row.ticked = false;
        keys << row.key;
    }
    return keys;
}

void KxPointStackCalc::TickKeys(const QList<std::int64_t>& keys)
{
    for (std::int64_t key : keys)
        if (const qsizetype row = RowOfKey(key); row >= 0) m_rows[row].ticked = true;
}

int KxPointStackCalc::TickedCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.ticked; }));
}

void KxPointStackCalc::ReportNotComputed(int selected)
{
    const int remaining = TickedCount();
    if (remaining > 0)
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1090, 0, unsigned(kNotComputed), selected, remaining);
}

void KxPointStackCalc::SelectPolarPoints(bool tick)
{
    // Touches only polar points that the project does not have yet; the ticks of other rows stay
    // as they are.
    for (Row& row : m_rows)
        if (row.category == 3 && !row.inProject) row.ticked = tick;
}

// ---- OK ---------------------------------------------------------------------------------------------------

KxPointStackCalc::Moved KxPointStackCalc::CountMoved() const
{
    Moved moved;
    const double planTolerance = m_services.GetTolerance(2, 0);
    const double heightTolerance = m_services.GetTolerance(4, 0);
    const KxPointArray& working = Working();
    for (std::int64_t i = 0; i < working.GetCount(); ++i) {
        tagPTITEM entry;
        if (!working.GetPoint(i, &entry)) continue;
        const std::int64_t index = m_project.GetPointIndex(QString::fromUtf16(entry.name).trimmed(), nullptr);
        if (index < 0) continue;
        const std::uint32_t validity = m_project.GetPointValidity(index);
        const KxPoint3D p = m_project.GetPoint3D(index);
        // Compared only where both sides have the component. Differences of 0.03 and 0.04 make a
        // distance of 0.05, and a point exactly at the tolerance does not count. Given points
        // entered the array with the project's own coordinates, so recomputed ones are what shows
        // up here. CorrectMoved uses the same tests and must stay in step, or the question would
        // announce other numbers.
        if ((validity & 3) == 3 && (entry.validity & 3) == 3 &&
            std::hypot(entry.x - p.x, entry.y - p.y) > planTolerance)
            ++moved.positions;
        if ((validity & 4) && (entry.validity & 4) && std::fabs(entry.z - p.z) > heightTolerance) ++moved.heights;
    }
    return moved;
}

bool KxPointStackCalc::AskMoved(const Moved& moved, int& change)
{
    change = 0;
    if (!moved.positions && !moved.heights) return true;
    const std::int64_t answer = m_feedback.Ask(QString::fromLatin1(kModule), 0, 1090, 0, unsigned(kExistingMoved),
                                               moved.positions, moved.heights);
    // False stands for cancelling and stops Finish. Keeping and changing both return true and
    // differ only in change.
    if (answer != 1 && answer != -2) return false;
    change = answer == -2 ? 1 : 0;
    return true;
}

KxPointStackCalc::FinishResult KxPointStackCalc::Finish(bool listMeasured)
{
    int change = 0;
    // Asked before anything is listed or changed, so that cancelling leaves the project and the
    // working array as they were.
    if (!AskMoved(CountMoved(), change)) return FinishResult::Returned;
    ReportSummary(listMeasured);
    // Position and height are both taken over, whatever the mode is now, because results may have
    // been filed in different modes.
    m_merge.mergeMode = 7;
    m_merge.hzTolerance = kFinalPosition;
    m_merge.vtTolerance = kFinalHeight;
    // Must come before ReportNewPoints, since the corrections are worked out from the working
    // array, which the report replaces.
    if (change && !CorrectMoved()) return FinishResult::Returned;
    // The report replaces the working array by the listed results; a take-over that fails must leave the
    // dialog with its given and computed points, so the entries are kept until the take-over succeeded.
    const std::vector<tagPTITEM> kept = kxpointstackcalc::Entries(Working());
    m_merge.ReportNewPoints(Working(), false, m_reports);
    if (m_merge.reportPending) {
        const double tolerances[2] = {kFinalPosition, kFinalHeight};
        if (!m_merge.ApplyNewArray(tolerances)) {
            kxpointstackcalc::Restore(m_merge, kept);
            return FinishResult::Returned;
        }
        ReportComparison();
    } else if (!change) {
        // Reached when there is no new point and no existing one was changed. If existing points
        // were corrected above, that counts as a result and the method goes on to Done.
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1050, 0, unsigned(kNothingDone));
        return FinishResult::NothingDone;
    }
    // Comes after the take-over because the list reads the coordinates from the project.
    if (geoid) ReportGeoidHeights();
    return FinishResult::Done;
}

void KxPointStackCalc::ReportSummary(bool listMeasured)
{
    if (!m_reports) return;
    m_reports->OpenTmpList(1, 0);
    if (m_reports->LoadTemplate(QStringLiteral("Geo.CalcPointStack"), 1)) m_reports->OutputList(1);
    if (listMeasured) ReportMeasuredPoints();
    m_reports->CloseAllTmpLists(1);
}

void KxPointStackCalc::ReportMeasuredPoints()
{
    if (!m_reports || !m_reports->LoadTemplate(QStringLiteral("Geo.CalcPointStack1"), 0)) return;
    // Two passes over the rows: first the points that are in the project or seen from several
    // places, then those that are merely polar targets and new. Within a pass the order by name is
    // kept.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row& row : m_rows) {
            const bool polarOnly = row.category == 3 && !row.inProject;
            if (polarOnly != (pass == 1)) continue;
            // The coordinates are those of the project before the take-over, so a point computed
            // in this run but unknown to the project is listed with empty cells.
            const std::int64_t index = row.inProject ? m_project.GetPointIndex(row.name, nullptr) : -1;
            const std::uint32_t validity = index >= 0 ? m_project.GetPointValidity(index) : 0;
            const KxPoint3D p = index >= 0 ? m_project.GetPoint3D(index) : KxPoint3D();
            m_reports->SetListValue(QStringLiteral("$NAME"), row.name);
            m_reports->SetListValue(QStringLiteral("EAST"),
                                    (validity & 3) == 3 ? kxpointstackcalc::Coord(p.x) : QString());
            m_reports->SetListValue(QStringLiteral("NORTH"),
                                    (validity & 3) == 3 ? kxpointstackcalc::Coord(p.y) : QString());
            m_reports->SetListValue(QStringLiteral("HEIGHT"),
                                    (validity & 4) ? kxpointstackcalc::Height(p.z) : QString());
            m_reports->SetListValue(QStringLiteral("$TYPE"), row.categoryText);
        }
    }
    m_reports->OutputList(1);
}

bool KxPointStackCalc::CorrectMoved()
{
    const double planTolerance = m_services.GetTolerance(2, 0);
    const double heightTolerance = m_services.GetTolerance(4, 0);
    std::vector<double> east, north;
    std::vector<std::int64_t> raised;
    std::vector<double> rises;
    const KxPointArray& working = Working();
    for (std::int64_t i = 0; i < working.GetCount(); ++i) {
        tagPTITEM entry;
        if (!working.GetPoint(i, &entry)) continue;
        const std::int64_t index = m_project.GetPointIndex(QString::fromUtf16(entry.name).trimmed(), nullptr);
        if (index < 0) continue;
        const std::uint32_t validity = m_project.GetPointValidity(index);
        const KxPoint3D p = m_project.GetPoint3D(index);
        if ((validity & 3) == 3 && (entry.validity & 3) == 3 &&
            std::hypot(entry.x - p.x, entry.y - p.y) > planTolerance) {
            // The position shifts are indexed by the project's point index and filled with zeros.
            // If point 5 is the first to move, both arrays grow to 6 entries and 0 to 4 stay at
            // zero shift. North takes its size from east, which has just grown. The heights
            // instead use a list of indices with a parallel list of rises.
            if (std::size_t(index) >= east.size())
                east.resize(std::size_t(index) + 1, 0.0), north.resize(east.size(), 0.0);
            east[std::size_t(index)] = entry.x - p.x;
            north[std::size_t(index)] = entry.y - p.y;
        }
        if ((validity & 4) && (entry.validity & 4) && std::fabs(entry.z - p.z) > heightTolerance) {
            raised.push_back(index);
            rises.push_back(entry.z - p.z);
        }
    }
    // The size is an upper estimate, as the zero shifts are counted too. Nothing has been changed
    // up to here, so a refusal can simply return.
    if (!m_project.StartUndoGroup(std::int64_t(east.size() + raised.size()), 0)) return false;
    // The previous lock state is kept and set again below. Neither step after this returns early,
    // so the lock is restored and the group closed on failure as well.
    const int locked = m_project.LockEdit(0);
    bool done = true;
    if (!east.empty()) done = m_project.CorrectTaskPoints(east, north, m_feedback) != 0;
    // Heights are corrected only if the position step succeeded or was not needed.
    if (done && !raised.empty())
        done = m_project.CorrectZvalues(raised.data(), rises.data(), std::int64_t(raised.size()), 1, 1) != 0;
    m_project.LockEdit(locked);
    m_project.CloseUndoGroup();
    return done;
}

void KxPointStackCalc::ReportComparison()
{
    KxObsData* obs = m_geo.GetObsData(0);
    if (!obs || !m_reports || (!positionWritten && !heightWritten)) return;
    // The list is made with a changed station selection, so the user's own is kept and put back
    // afterwards. The comparison uses the project's points, which is why Finish calls this after
    // the take-over.
    const QList<bool> selection = obs->GetSelection();
    obs->SelectStations(true, 0);
    KxProjectObsPoints points(m_project);
    KxObsCompareList::List(*obs, points, reduce != 0, heightWritten != 0, *m_reports);
    obs->SetSelection(selection);
}

void KxPointStackCalc::ReportGeoidHeights()
{
    const KxDatum* datum = m_project.GetDatum();
    if (!m_reports || !datum || !datum->IsValidGeoid()) return;
    if (!m_reports->LoadTemplate(QStringLiteral("Geo.CalcPointStack8"), 0)) return;
    for (const Row& row : m_rows) {
        const std::int64_t index = m_project.GetPointIndex(row.name, nullptr);
        const std::uint32_t validity = index >= 0 ? m_project.GetPointValidity(index) & 7 : 0;
        if (!validity) continue;
        const KxPoint3D p = m_project.GetPoint3D(index);
        const bool position = (validity & 3) == 3;
        // The geoid height depends on the place, so it needs a position. The 0.0 is never shown:
        // both cells that use it stay empty without a position.
        const double geoidHeight = position ? datum->GetGeoidHeight(p.x, p.y) : 0.0;
        const QString info = m_geo.GetPointInfo(row.name).value_or(QString());
        m_reports->SetListValue(QStringLiteral("$NAME"), row.name);
        m_reports->SetListValue(QStringLiteral("EAST"), position ? kxpointstackcalc::Coord(p.x) : QString());
        m_reports->SetListValue(QStringLiteral("NORTH"), position ? kxpointstackcalc::Coord(p.y) : QString());
        m_reports->SetListValue(QStringLiteral("HEIGHT"), (validity & 4) ? kxpointstackcalc::Height(p.z) : QString());
        // The sum of height and geoid height: 100.0000 and 47.2500 give 147.2500. It needs both
        // components, while the plain height above is listed without a position too.
        m_reports->SetListValue(QStringLiteral("HEIGHTE"),
                                (validity & 4) && position ? kxpointstackcalc::Height(p.z + geoidHeight) : QString());
        m_reports->SetListValue(QStringLiteral("HGEOID"), position ? kxpointstackcalc::Height(geoidHeight) : QString());
        // Only the text before the first | is listed: "a|b" gives "a", and a text without a bar is
        // listed whole.
        m_reports->SetListValue(QStringLiteral("$INFO"), info.section(u'|', 0, 0));
    }
    m_reports->OutputList(1);
}
