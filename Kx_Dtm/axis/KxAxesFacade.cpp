// KxAxesFacade: the list of alignments, its names and its lookups.

#include "axis/KxAxesFacade.h"

#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "files/KxFileName.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxRect.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <QHash>
#include <QStringList>

#include <cmath>

namespace kxaxesfacade
{
/// The strings of the collection.
constexpr unsigned kNoNameText = 18408;
constexpr unsigned kDuplicateNamesText = 18409;
/// The item kind of an alignment among the project's active items.
constexpr unsigned kActiveAxisItem = 3;
/// The field of a proposed name.
constexpr int kNameField = 16;
/// The margin of the extents of the element iteration and of the collection (m).
constexpr double kExtentTolerance = 0.001;
/// The separator of the combo-box name lists.
constexpr QChar kNameSeparator = QChar(127);

// One pointer for all collections of the process. It is null until SetFormats is called, and
// nothing here deletes it, so the caller keeps the object alive.
KxAxisFormats* g_formats = nullptr;

// Unlike trimmed(), this keeps leading blanks: " A1  " becomes " A1".
QString TrimmedRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace())
        --n;
    return text.left(n);
}

/// The station and offset of the point on the alignment within its stations widened by the tolerance and within the
/// tolerance of offset: the result code of KxAxis::GetStation, result (offset, station).
int StationWithin(const KxAxis& axis, double x, double y, double tolerance, double result[2])
{
    double first = 0.0;
    double last = 0.0;
    if (!axis.GetMinMaxStation(&first, &last, 1)) return 0;
    // For stations 100 to 250 and a tolerance of 2, the search covers stations 98 to 252 and
    // offsets -2 to 2.
    return axis.GetStation(x, y, first - tolerance, last + tolerance, -tolerance, tolerance, result, nullptr);
}
} // namespace kxaxesfacade

KXW_REGISTER_RESOURCES(KxAxesFacade)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The ids 18408 and 18409 must stay equal to kNoNameText and kDuplicateNamesText, through
    // which the code below loads these strings.
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {18000, "Achsen laden"},
        {18002, "&Nur selektierte Achsen (%Id) speichern"},
        {18003, "&Nur aktivierte Achse speichern"},
        {18408, "Achse 00"},
        {18409, "Es wurden gleiche Achsnamen %s gefunden.\n\nZur Berechnung von Profilen und Achskleinpunkten sind "
                "eindeutige Achsnamen Voraussetzung. Geben Sie in eigenem Ermessen den genannten Achsen neue Namen "
                "oder löschen Sie nicht mehr benötigte Achsen."},
        {18410, "Verschiedene Achsen mit gleichem Namen können nicht gespeichert werden, da die Achsen nicht mehr "
                "trennbar sind.\n\nBitte benennen Sie die Achsen um (F2)."},
        {18413, "In Datei %s wurde kein Achsname gefunden.\n\nMöglicherweise hat die Datei ein anderes Format.\n\nAls "
                "Achsname wird %s verwendet."},
        {18415, "Das ausgewählte Achsformat kann nur zum Laden benutzt werden."},
        {18416, "Es wird ein Längsprofil zur Achse %s benötigt."},
        {18429, "Beim Laden der Achse(n) sind Fehler aufgetreten."},
        {18439, "Mehrere Dateien in diesem Format können nicht gleichzeitig geladen werden. Daher wird nur die Datei "
                "%s geladen."},
        {18445, "Die Achse %s kann nicht in der Datei %s gespeichert werden: ein Wert passt nicht in seine Spalten.\n\n"
                "Das Speichern wurde abgebrochen."},
        {18446, "Die Achsen wurden nicht in der Datei %s gespeichert. Eine vorhandene Datei bleibt unverändert."},
    };
    // The texts contain umlauts, so the literals must reach fromUtf8 as UTF-8.
    for (const auto& s : strings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

const QString& KxAxesFacade::Module()
{
    static const QString module = QStringLiteral("Axes");
    return module;
}

KxAxesFacade::KxAxesFacade(KxProject* project) : m_pProject(project) {}

KxAxesFacade::~KxAxesFacade()
{
    DeleteContents();
}

KxCoreServices& KxAxesFacade::Services()
{
    return KxCoreServices::Get();
}

std::unique_ptr<KxCoorFacade> KxAxesFacade::Make(KxProject& project)
{
    return std::make_unique<KxAxesFacade>(&project);
}

void KxAxesFacade::SetFormats(KxAxisFormats* formats)
{
    kxaxesfacade::g_formats = formats;
}

KxAxisFormats* KxAxesFacade::GetFormats()
{
    return kxaxesfacade::g_formats;
}

KxUndoMemory* KxAxesFacade::GetUndo() const
{
    return m_pProject ? m_pProject->GetUndoMemory() : nullptr;
}

// Null without a project, and also when the project's facade of this kind is missing or is not a
// KxProfiles.
KxProfiles* KxAxesFacade::GetProfiles() const
{
    return m_pProject ? dynamic_cast<KxProfiles*>(m_pProject->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}

// The name counts and the iteration position are derived from the entries, so they are reset with
// them. Pointers handed out by GetAxis or GetEntry must not be used after this.
int KxAxesFacade::DeleteContents()
{
    m_entries.clear();
    m_nameCounts.clear();
    m_repeatedNames = 0;
    ResetNextElement();
    return 1;
}

// ---- Modified state -------------------------------------------------------------------------------------

int KxAxesFacade::GetModified() const
{
    // The collection keeps no flag of its own: the state is that of its kind in the project's undo
    // memory, and counts as unmodified where there is none.
    const int kinds[] = {kUndoKind};
    const KxUndoMemory* undo = GetUndo();
    return undo ? undo->GetModified(kinds, 1) : 0;
}

void KxAxesFacade::SetModified(int modified)
{
    const int kinds[] = {kUndoKind};
    if (m_pProject && GetUndo()) m_pProject->SetModified(modified, kinds, 1);
}

// ---- The list -----------------------------------------------------------------------------------------------

KxAxis* KxAxesFacade::GetAxis(std::int64_t index) const
{
    const KxAxesEntry* entry = GetEntry(index);
    return entry ? entry->axis.get() : nullptr;
}

// Compares addresses, not names; a null or foreign alignment gives -1.
std::int64_t KxAxesFacade::GetAxis(const KxAxis* axis) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (axis && m_entries[i]->axis.get() == axis) return static_cast<std::int64_t>(i);
    return -1;
}

// The comparison is exact, blanks and case included. Where several alignments share the name, the
// first in list order is returned.
KxAxis* KxAxesFacade::GetAxis(const QString& name) const
{
    for (const auto& entry : m_entries)
        if (entry->axis->GetName() == name) return entry->axis.get();
    return nullptr;
}

// The range is checked on the signed value, before the cast, so that -1 as "not found" gives null
// and not a huge index.
KxAxesEntry* KxAxesFacade::GetEntry(std::int64_t index)
{
    return index >= 0 && index < GetCount() ? m_entries[static_cast<std::size_t>(index)].get() : nullptr;
}

const KxAxesEntry* KxAxesFacade::GetEntry(std::int64_t index) const
{
    return index >= 0 && index < GetCount() ? m_entries[static_cast<std::size_t>(index)].get() : nullptr;
}

QString KxAxesFacade::GetName(std::int64_t index) const
{
    const KxAxis* axis = GetAxis(index);
    return axis ? axis->GetName() : QString();
}

// A negative index asks whether any alignment of the list has a gradient; an index past the end
// gives 0.
int KxAxesFacade::HasGradient(std::int64_t index) const
{
    for (std::int64_t i = 0; i < GetCount(); ++i) {
        if (index >= 0 && i != index) continue;
        double first = 0.0;
        double last = 0.0;
        if (GetAxis(i)->GetMinMaxStation(&first, &last, 0)) return 1;
    }
    return 0;
}

QString KxAxesFacade::GetInfo(std::int64_t index, int kind) const
{
    return kind == 0 ? GetName(index) : QString();
}

int KxAxesFacade::GetStartPosition(std::int64_t index, double position[2]) const
{
    const KxAxis* axis = GetAxis(index);
    double first = 0.0;
    double last = 0.0;
    if (!axis || !axis->GetMinMaxStation(&first, &last, 1)) return 0;
    double direction[4] = {};
    // Result codes down to -2 count as a position; lower ones are a failure.
    return axis->GetPosition(first, 0.0, position, direction, 1) >= -2 ? 1 : 0;
}

// ---- Selection -------------------------------------------------------------------------------------------

void KxAxesFacade::ClearSel()
{
    for (auto& entry : m_entries)
        entry->axis->Select(0);
}

std::int64_t KxAxesFacade::GetSelCount() const
{
    std::int64_t count = 0;
    for (const auto& entry : m_entries)
        count += entry->axis->IsSelected() ? 1 : 0;
    return count;
}

void KxAxesFacade::Select(std::int64_t index, int selected)
{
    if (KxAxis* axis = GetAxis(index)) axis->Select(selected ? 1 : 0);
}

int KxAxesFacade::IsSelected(std::int64_t index) const
{
    const KxAxis* axis = GetAxis(index);
    return axis && axis->IsSelected() ? 1 : 0;
}

// ---- Lookups ----------------------------------------------------------------------------------------------

std::int64_t KxAxesFacade::AlignmentWithFoot(double x, double y, double tolerance, std::int64_t first, bool footOnly,
                                             double result[2]) const
{
    // Alignments that are not shown are passed over, so the lookups built on this never find them.
    // A negative first starts at the beginning.
    for (std::int64_t i = std::max<std::int64_t>(first, 0); i < GetCount(); ++i) {
        const KxAxesEntry& entry = *m_entries[static_cast<std::size_t>(i)];
        if (!entry.draw.GetViewParameters().shown) continue;
        const int code = kxaxesfacade::StationWithin(*entry.axis, x, y, tolerance, result);
        // With footOnly just the positive codes count; otherwise a negative code is a hit as well.
        // On a hit, result holds the values of that alignment.
        if (footOnly ? code > 0 : code != 0) return i;
    }
    return -1;
}

// Returns the first hit in list order, which need not be the nearest; GetNearestAxis compares
// offsets. Both outputs may be null, and they stay untouched when nothing is found.
std::int64_t KxAxesFacade::GetStation(double x, double y, double tolerance, double* station, double* offset) const
{
    double result[2] = {0.0, 0.0};
    const std::int64_t index = AlignmentWithFoot(x, y, tolerance, 0, false, result);
    if (index < 0) return -1;
    // The array holds the offset first and the station second.
    if (station) *station = result[1];
    if (offset) *offset = result[0];
    return index;
}

std::int64_t KxAxesFacade::GetNearestAxis(double x, double y, double tolerance, std::int64_t start) const
{
    double result[2] = {0.0, 0.0};
    // With a start index this only steps to the next hit from there on, without comparing; calling
    // again with the returned index plus 1 walks through all hits.
    if (start >= 0) return AlignmentWithFoot(x, y, tolerance, start, true, result);
    std::int64_t best = -1;
    double bestOffset = 1e20;
    for (std::int64_t i = AlignmentWithFoot(x, y, tolerance, 0, true, result); i >= 0;
         i = AlignmentWithFoot(x, y, tolerance, i + 1, true, result)) {
        // Offsets carry a sign, so their amounts are compared: of -0.4 and 0.3 the second wins. At
        // equal amounts the earlier alignment stays.
        if (std::fabs(result[0]) < bestOffset) {
            bestOffset = std::fabs(result[0]);
            best = i;
        }
    }
    return best;
}

// Each call continues where the last one stopped, and null marks the end. The position is shared
// by all callers of the collection, so ResetNextElement must come before a new pass, and two
// passes cannot be interleaved.
const KxHzElement* KxAxesFacade::GetNextAxisElement(const KxRect* rect, int clip)
{
    while (m_nextAxis < m_entries.size()) {
        const KxAxis& axis = *m_entries[m_nextAxis]->axis;
        // Tested before the element is fetched, which also carries the loop over alignments
        // without elements.
        if (static_cast<std::int64_t>(m_nextElement) >= axis.GetHzElementCount()) {
            m_nextElement = 0;
            ++m_nextAxis;
            continue;
        }
        // The position moves on before the clip test, so an element outside the rectangle is not
        // met again by the loop.
        const KxHzElement* element = axis.GetHzElement(static_cast<std::int64_t>(m_nextElement++));
        if (!clip || !rect) return element;
        KxRect extent;
        element->GetExtent(extent, kxaxesfacade::kExtentTolerance, 0.0);
        if (rect->IsOverlappedBy(extent)) return element;
    }
    return nullptr;
}

void KxAxesFacade::ResetNextElement()
{
    m_nextAxis = 0;
    m_nextElement = 0;
}

// The result tells whether the list has alignments, not whether the box has a size: if all their
// extents are empty, it returns 1 with an empty rectangle.
int KxAxesFacade::GetMinMaxBox(KxRect& rect) const
{
    rect.SetRectEmpty();
    for (const auto& entry : m_entries) {
        KxRect extent;
        entry->axis->GetMinMaxBox(extent, kxaxesfacade::kExtentTolerance, 0.0, -1e100, 1e100);
        if (!extent.IsRectEmpty()) rect.AddRect(extent);
    }
    return m_entries.empty() ? 0 : 1;
}

// ---- Names ----------------------------------------------------------------------------------------------

std::int64_t KxAxesFacade::GetMultipleNames(int selectedOnly) const
{
    // Every pair of equal names: n alignments of a name make n (n - 1) / 2 pairs.
    QHash<QString, std::int64_t> counts;
    std::int64_t pairs = 0;
    for (const auto& entry : m_entries) {
        if (selectedOnly && !entry->axis->IsSelected()) continue;
        // Adds the number of earlier alignments with this name, then counts this one: three equal
        // names add 0, 1 and 2, which makes 3 pairs.
        pairs += counts[entry->axis->GetName()]++;
    }
    return pairs;
}

// Keeps m_repeatedNames equal to the sum of (count - 1) over all names: three alignments "A" make
// 2, and taking one away makes 1. It reads the current name, so an alignment must be counted out
// before it is renamed or removed, and counted in again afterwards.
void KxAxesFacade::CountName(const KxAxesEntry* entry, int step)
{
    if (!entry || !entry->axis) return;
    const QString& name = entry->axis->GetName();
    if (step > 0) {
        if (++m_nameCounts[name] > 1) ++m_repeatedNames;
        return;
    }
    const auto found = m_nameCounts.find(name);
    if (found == m_nameCounts.end()) return;
    if (--found.value() > 0)
        --m_repeatedNames;
    else
        m_nameCounts.erase(found);
}

void KxAxesFacade::RecountNames()
{
    m_nameCounts.clear();
    m_repeatedNames = 0;
    for (const auto& entry : m_entries)
        CountName(entry.get(), 1);
}

// Returns true for repeated names whatever the answer to the message; with report 0 it only tests.
// The running count m_repeatedNames spares the scan in the usual case without duplicates, so it
// has to be kept up to date.
bool KxAxesFacade::CheckNames(int report, KxFeedback& feedback) const
{
    if (m_repeatedNames == 0) return false;
    // An alignment is listed when a later one has its name: a name of n alignments is listed n - 1 times.
    QHash<QString, std::int64_t> later;
    for (const auto& entry : m_entries)
        ++later[entry->axis->GetName()];
    QStringList twice;
    for (const auto& entry : m_entries) {
        const QString& name = entry->axis->GetName();
        // For A, B, A the counts start at A 2 and B 1. The first A drops to 1 and is listed; B and
        // the last A drop to 0 and are not.
        if (--later[name] > 0) twice.append(name.trimmed());
    }
    if (twice.isEmpty()) return false;
    if (report)
        feedback.Ask(Module(), 16940, 1050, 0, kxaxesfacade::kDuplicateNamesText, twice.join(QStringLiteral(", ")));
    return true;
}

// Greatest means by character code, not by number: "Achse 9" is above "Achse 10". A name that does
// not compare above eight blanks is not considered, and an empty list gives the default name.
QString KxAxesFacade::GetAxisMaxName() const
{
    if (m_entries.empty()) return kxw::LoadString(kxaxesfacade::kNoNameText).trimmed();
    QString greatest(8, QLatin1Char(' '));
    for (const auto& entry : m_entries)
        if (entry->axis->GetName() > greatest) greatest = entry->axis->GetName();
    return greatest.trimmed();
}

QString KxAxesFacade::GetNextAxisName() const
{
    QString name = GetAxisMaxName();
    GetNextAxisName(name);
    return name;
}

// Works on a field of fixed width padded with blanks, and replaces the name passed in.
void KxAxesFacade::GetNextAxisName(QString& name)
{
    QChar field[kxaxesfacade::kNameField + 1];
    for (QChar& c : field)
        c = QLatin1Char(' ');
    int positions = 1;
    // At most 15 characters are taken, so the last place of the 16 stays blank. Positions ends
    // just after the last visible character: "Achse 07" gives 8, the blank inside included.
    for (int i = 0; i < name.size() && i + 1 < kxaxesfacade::kNameField; ++i) {
        if (name[i].unicode() <= 32) continue;
        field[i] = name[i];
        positions = i + 1;
    }
    IncrementName(field, positions);
    name = QString(field, kxaxesfacade::kNameField).trimmed();
}

// The active alignment comes first, then the others in list order, then the names from the given
// list that no alignment has. With A and B, B active, and a given list of B and X, the result is
// B, A, X.
QString KxAxesFacade::CompleteNames(const QString& names) const
{
    const KxAxis* active = ActiveAxis();
    QString list;
    QStringList own;
    if (active) list += kxaxesfacade::TrimmedRight(active->GetName()) + kxaxesfacade::kNameSeparator;
    for (const auto& entry : m_entries) {
        own.append(kxaxesfacade::TrimmedRight(entry->axis->GetName()));
        if (entry->axis.get() != active) list += own.back() + kxaxesfacade::kNameSeparator;
    }
    for (const QString& part : names.split(kxaxesfacade::kNameSeparator)) {
        // Each name ends with the separator, so the split yields an empty last part; reading stops
        // at the first empty one.
        if (part.isEmpty()) break;
        if (!own.contains(part)) list += part + kxaxesfacade::kNameSeparator;
    }
    return list;
}

// The project's active index counts within the active kind, so it is used only when that kind is
// the alignments; otherwise it could pick an unrelated alignment.
const KxAxis* KxAxesFacade::ActiveAxis() const
{
    if (!m_pProject) return nullptr;
    unsigned kind = 0;
    const std::int64_t index = m_pProject->GetActiveItem(&kind);
    return kind == kxaxesfacade::kActiveAxisItem ? GetAxis(index) : nullptr;
}
