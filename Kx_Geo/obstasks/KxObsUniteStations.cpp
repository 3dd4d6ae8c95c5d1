/*
 * Works through the selected station names one by one: the direction sets of a name are united
 * first, then its targets are averaged if a tolerance is positive. Both steps change the store
 * directly and record into the same undo group. What they did is collected in blocks and merge
 * rows, which are listed after both steps and only for names that changed. The list functions
 * write one template each and skip their part when it does not load, without affecting the changes
 * to the data.
 */
#include "obstasks/KxObsUniteStations.h"

#include "app/KxReports.h"
#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "obsanalysis/KxObsUnite.h"
#include "obsmodel/KxObsStation.h"
#include "points/KxPointArray.h"

#include <QStringList>
#include <optional>

namespace
{
/// The merge report of one station.
struct UniteMerged
{
    QString station;
    QList<KxObsStation::MergeRow> rows;
};

/// The names of the selected stations, each once, in store order (namesakes follow each other in a sorted store).
QStringList UniteStationNames(const KxObsData& data)
{
    // The names are copied before anything is changed, so the main loop does not depend on
    // stations that uniting replaces or removes. Only the last name is compared: A, A, B gives A,
    // B, but an unsorted A, B, A would give A twice.
    QStringList names;
    for (const KxObsStationRecord& station : data.GetStations()) {
        if (station.selected && (names.isEmpty() || KxPointArray::CompareName(names.last(), station.name) != 0))
            names.append(station.name);
    }
    return names;
}

bool MergeNamedTargets(KxObsData& data, const KxObsPoints* points, const QString& name,
                       const KxObsUniteStations::Tolerances& tolerances, KxObsUndoLog* undo,
                       QList<UniteMerged>* merged)
{
    bool changed = false;
    for (std::int64_t i = 0; i < data.GetStationCount(); ++i) {
        const KxObsStationRecord& record = *data.GetStation(i);
        // Several selected stations can still bear the name after uniting, so the loop goes
        // through the whole store instead of stopping at the first.
        if (!record.selected || KxPointArray::CompareName(record.name, name) != 0) continue;
        UniteMerged report{record.name, {}};
        // Merge fills the rows only when a list is wanted; the averaging itself is the same either
        // way.
        const std::unique_ptr<KxObsStation> result = KxObsStation(points, record).Merge(
            {tolerances.distance, tolerances.direction, tolerances.height, tolerances.zenith},
            merged ? &report.rows : nullptr);
        // No result means nothing to replace: the station stays as it is, gets no report and does
        // not count as a change.
        if (!result) continue;
        data.ReplaceStation(i, result->Record(), -1, undo);
        if (merged) merged->append(std::move(report));
        changed = true;
    }
    return changed;
}

/// A number field, or empty without a value.
void SetUniteNumber(KxReports& list, const QString& field, std::optional<double> value)
{
    if (value) list.SetListValue(field, *value);
    else list.SetListValue(field, QString());
}

/// A tolerance that is used (positive), else empty.
std::optional<double> UniteTolerance(double tolerance)
{
    return tolerance > 0 ? std::optional(tolerance) : std::nullopt;
}

void ListUniteHead(KxReports& list, const KxObsUniteStations::Tolerances& t)
{
    // A single positive tolerance selects the template with the tolerance fields; unused ones in
    // it stay empty. With none, only uniting took place and Obs.Unite1a needs no values.
    const bool any = t.distance > 0 || t.direction > 0 || t.height > 0 || t.zenith > 0;
    if (!list.LoadTemplate(any ? QStringLiteral("Obs.Unite1") : QStringLiteral("Obs.Unite1a"), 1)) return;
    if (any) {
        SetUniteNumber(list, QStringLiteral("TOLD"), UniteTolerance(t.distance));
        SetUniteNumber(list, QStringLiteral("TOLA"), UniteTolerance(t.direction));
        SetUniteNumber(list, QStringLiteral("TOLH"), UniteTolerance(t.height));
        SetUniteNumber(list, QStringLiteral("TOLZ"), UniteTolerance(t.zenith));
    }
    list.OutputList(1);
}

void ListUniteBlock(KxReports& list, const KxUniteBlock& block)
{
    if (!list.LoadTemplate(QStringLiteral("Obs.Unite3"), 0)) return;
    for (const KxUniteBlock::Row& row : block.rows) {
        list.SetListValue(QStringLiteral("$NAME2"), row.target);
        // All columns are written for every target; value(c) gives a default where a row is
        // shorter than the block.
        for (int c = 0; c < KxObsUnite::kBlockColumns; ++c) {
            const QString n = QString::number(c + 1);
            SetUniteNumber(list, QStringLiteral("AZIM") + n, row.observed.value(c));
            SetUniteNumber(list, QStringLiteral("AZOR") + n, row.oriented.value(c));
        }
    }
    list.SetListValue(QStringLiteral("$NAMES"), block.name);
    for (int c = 0; c < KxObsUnite::kBlockColumns; ++c) {
        const QString n = QString::number(c + 1);
        // The numbers decide how many columns are in use, and orientations and sigmas must be at
        // least as long. With two set-ups, columns 1 and 2 are filled and the others get empty
        // fields.
        const bool used = c < block.numbers.size();
        list.SetListValue(QStringLiteral("$NO") + n, used ? QString::number(block.numbers[c]) : QString());
        SetUniteNumber(list, QStringLiteral("ORIENT") + n, used ? std::optional(block.orientations[c]) : std::nullopt);
        SetUniteNumber(list, QStringLiteral("SIGMA") + n, used ? std::optional(block.sigmas[c]) : std::nullopt);
    }
    list.OutputList(1);
}

void ListUniteMerged(KxReports& list, const UniteMerged& merged)
{
    if (!list.LoadTemplate(QStringLiteral("Obs.Unite4"), 0)) return;
    list.SetListValue(QStringLiteral("$NAMES"), merged.station);
    const char* values[] = {"DIST", "AZIMUTH", "HDIFF", "ZENITH"};
    const char* sigmas[] = {"SIGDI", "SIGAZ", "SIGDH", "SIGZA"};
    const std::uint32_t flags[] = {kxObsDistance, kxObsDirection, kxObsHeight, kxObsZenith};
    bool rows = false;
    for (const KxObsStation::MergeRow& row : merged.rows) {
        const KxObsTarget& t = row.target;
        // Targets without any measured value are left out, and they do not count as rows for the
        // output below.
        if ((t.flags & kxObsValueFlags) == 0) continue;
        rows = true;
        const double numbers[] = {t.e, t.hz, t.dH, t.dH};
        list.SetListValue(QStringLiteral("$NAME2"), t.name);
        for (int k = 0; k < 4; ++k) {
            // dH holds either the height difference or the zenith angle, which is why it appears
            // twice in numbers. When kxObsZenith is set the value goes to ZENITH and HDIFF stays
            // empty, even if kxObsHeight is set as well.
            const bool has = t.Has(flags[k]) && (k != 2 || !t.Has(kxObsZenith));
            SetUniteNumber(list, QString::fromLatin1(values[k]), has ? std::optional(numbers[k]) : std::nullopt);
            // A negative sigma stands for none and leaves the field empty; 0 is a valid value and
            // is listed.
            SetUniteNumber(list, QString::fromLatin1(sigmas[k]),
                           row.sigmas[k] >= 0 ? std::optional(row.sigmas[k]) : std::nullopt);
        }
        // Only the part before the first '|' is shown; a text without one is shown whole.
        list.SetListValue(QStringLiteral("$INFO"), t.objInfo.section(u'|', 0, 0));
        list.SetListValue(QStringLiteral("$REMARK"), row.remark);
    }
    list.OutputList(rows ? 1 : 0);
}
} // namespace

bool KxObsUniteStations::Unite(KxObsData& data, const KxObsPoints* points, const Tolerances& tolerances,
                               KxObsUndoLog* undo, KxReports* list)
{
    const bool average =
        tolerances.distance > 0 || tolerances.direction > 0 || tolerances.height > 0 || tolerances.zenith > 0;
    // The group spans all names, so both steps for every station are undone together; CloseGroup
    // must be reached on every path, which is why the loop has no early return.
    if (undo) undo->StartGroup();
    bool changed = false;
    bool headListed = false;
    for (const QString& name : UniteStationNames(data)) {
        QList<KxUniteBlock> blocks;
        QList<UniteMerged> merged;
        bool nameChanged = KxObsUnite::UniteStationSets(data, name, undo, list ? &blocks : nullptr) != 0;
        // The merge stands on the left of || so that it runs even when uniting has already changed
        // the name; the other way round it would be skipped then.
        if (average) nameChanged = MergeNamedTargets(data, points, name, tolerances, undo, list ? &merged : nullptr) ||
                                   nameChanged;
        changed = changed || nameChanged;
        if (!list || !nameChanged) continue;
        // The head waits for the first name that changed, so a run without changes lists nothing.
        if (!headListed) ListUniteHead(*list, tolerances);
        headListed = true;
        if (list->LoadTemplate(QStringLiteral("Obs.Unite2"), 0)) {
            list->SetListValue(QStringLiteral("$NAMES"), name);
            list->OutputList(1);
        }
        for (const KxUniteBlock& block : blocks)
            ListUniteBlock(*list, block);
        for (const UniteMerged& station : merged)
            ListUniteMerged(*list, station);
    }
    if (undo) undo->CloseGroup();
    return changed;
}
