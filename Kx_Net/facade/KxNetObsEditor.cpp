/*
 * Presents the observation table entry by entry for editing and writes an edited form back through
 * the network. Reading runs from Kinds and Marks through GroupEntries to Rows. Writing runs
 * through Apply, which checks the names, builds complete records, compares them with the table,
 * asks about implausible values and only then stores. Entry numbers are one-based while the table
 * calls take zero-based indices, hence the many steps of one. No table data is cached, so entry
 * numbers held by the caller can be out of date after a store or delete that changes the record
 * count.
 */
#include "facade/KxNetObsEditor.h"

#include "api/KxNetObs.h"
#include "app/KxCoreServices.h"
#include "network/KxNetwork.h"
#include "network/KxNetworkTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kxnetobseditor
{
// Indexed by kind, entry 0 unused, and split at the bars by KindTexts. Control coordinates have
// six parts with the label at index 5, the other kinds four with the label at index 3; EntryLabel
// relies on these positions.
const char* const kKindTexts[] = {
    "",
    "Anschlusspunkte|Anschlusskoordinaten|Ostwerte|Nordwerte|Höhen|Punkt %s",
    "Schrägstrecken|Schrägstrecke|Gruppe %d|%s - %s",
    "Horizontalstrecken|Horizontalstrecke|Gruppe %d|%s - %s",
    "Richtungen|Richtungssätze|Gruppe %d|Standpunkt %s",
    "Kreiselazimute|Kreiselazimut|Gruppe %d|%s - %s",
    "DH (nivelliert)|DH (nivelliert)|Gruppe %d|%s - %s",
    "DH (sonstige)|Höhenunterschied|Gruppe %d|%s - %s",
    "Zenitwinkel|Zenitwinkel|Gruppe %d|%s - %s",
    "GNSS-Basislinien|GNSS-Basislinie|Gruppe %d|%s - %s",
};
const char* const kTitles[] = {
    "",
    "Std.abw. (m)",
    "Strecke (m)     |Std.abw. (m)   ",
    "Strecke (m)     |Std.abw. (m)   ",
    "Zielpunkt       |Richtung       |Std.abw.       ",
    "Richtung        |Std.abw.       ",
    "Niv.-DH (m)     |Std.abw. (m)   ",
    "Höhenunt. (m)   |Std.abw. (m)   ",
    "Winkel          |Std.abw.       ",
    "DX, DY, DZ (m)  |Std.abw. (m)   ",
};
const QString kModule = QStringLiteral("EditDlg");
constexpr unsigned kWarning = 1090;
// Multiple of the standard error that a deviation may reach before the user is asked, for single
// records and for directions.
constexpr double kCheckFactor = 20.0;

bool ValidKind(int kind)
{
    return kind >= 1 && kind <= 9;
}

/// An angle difference brought into (-200, 200] gon.
double Centred(double gon)
{
    // fmod keeps the sign of its argument, so both ends need a correction: 350 becomes -50, -350
    // becomes 50, and -200 is mapped to 200.
    double d = std::fmod(gon, 400.0);
    if (d > 200.0) d -= 400.0;
    if (d <= -200.0) d += 400.0;
    return d;
}
} // namespace kxnetobseditor

using namespace kxnetobseditor;

// Network, feedback and services are not owned and must outlive the editor. The feedback is held
// as a pointer so that SetFeedback can exchange it.
KxNetObsEditor::KxNetObsEditor(KxNetwork& network, KxUndoMemory* undo, KxFeedback& feedback, KxCoreServices& services,
                               unsigned helpId, AngleText angle)
    : m_network(network), m_undo(undo), m_feedback(&feedback), m_services(services), m_helpId(helpId),
      m_angle(std::move(angle))
{}

// Number 12, group 3 and kind 4 give 12034. The group runs to 10, so group and kind together reach
// at most 109 and stay within the three digits that NumberOf divides away.
std::uint64_t KxNetObsEditor::EntryData(std::int64_t number, int group, int kind)
{
    return static_cast<std::uint64_t>(number) * 1000u + static_cast<std::uint64_t>(group) * 10u +
           static_cast<std::uint64_t>(kind);
}

QStringList KxNetObsEditor::KindTexts(int kind)
{
    return ValidKind(kind) ? QString::fromUtf8(kKindTexts[kind]).split(u'|') : QStringList();
}

QString KxNetObsEditor::Titles(int kind)
{
    return ValidKind(kind) ? QString::fromUtf8(kTitles[kind]) : QString();
}

QString KxNetObsEditor::FirstLabel(int kind)
{
    if (kind == kxNetFixed) return QStringLiteral("&Punktname");
    if (kind == kxNetDirection) return QStringLiteral("&Standpunkt");
    if (kind == kxNetBaseline) return QStringLiteral("&Bezugspunkt");
    return QStringLiteral("&Von Punkt");
}

// The tolerance class follows what is measured: 3 for the three angle kinds, 5 for baselines, 2
// for the rest. Build raises smaller standard errors to this value, except for control
// coordinates.
double KxNetObsEditor::MinimumSigma(int kind) const
{
    unsigned quantity = 2;
    if (kind == kxNetDirection || kind == kxNetBearing || kind == kxNetZenith) quantity = 3;
    if (kind == kxNetBaseline) quantity = 5;
    return m_services.GetTolerance(quantity, 1);
}

std::vector<int> KxNetObsEditor::Kinds() const
{
    std::vector<int> kinds;
    for (int kind = 1; kind <= 9; ++kind)
        if (m_network.IsObsTypeOfKind(kind, m_network.GetType())) kinds.push_back(kind);
    return kinds;
}

std::vector<int> KxNetObsEditor::Marks() const
{
    switch (m_network.GetType()) {
    case KxNetwork::kVertical:
        return {3};
    case KxNetwork::kPlan:
        return {1, 2};
    default:
        return {1, 2, 3};
    }
}

QString KxNetObsEditor::Name(std::int64_t oneBased) const
{
    if (oneBased < 1 || oneBased > m_network.GetNetPointCount()) return QString();
    return m_network.GetNetPointName(oneBased - 1).trimmed();
}

// A block that starts at index 20 with 5 records holds the numbers 21 to 25, so the new entry gets
// 26. IsNew compares with this value, which moves once a record of the kind is inserted or
// deleted.
std::int64_t KxNetObsEditor::NewNumber(int kind) const
{
    std::int64_t count = 0;
    const std::int64_t first = m_network.GetObsBlock(kind, &count);
    return first + count + 1;
}

std::int64_t KxNetObsEditor::SetOf(std::int64_t number) const
{
    return m_network.GetSetOfObs(number - 1);
}

QString KxNetObsEditor::EntryLabel(int kind, std::int64_t number) const
{
    if (IsNew(kind, number)) return QStringLiteral("Neu");
    const KxNetObs& obs = m_network.GetObs(number - 1);
    const QStringList texts = KindTexts(kind);
    if (kind == kxNetFixed) return kxw::Format(texts.value(5), Name(obs.from));
    return kxw::Format(texts.value(3), Name(obs.from), Name(obs.to));
}

std::vector<KxNetObsEditor::Entry> KxNetObsEditor::GroupEntries(int kind, int group) const
{
    std::vector<Entry> entries;
    std::int64_t count = 0;
    const std::int64_t first = m_network.GetObsBlock(kind, &count);
    const auto add = [&](std::int64_t index) {
        entries.push_back({EntryData(index + 1, group, kind), EntryLabel(kind, index + 1)});
    };
    // A direction set is one entry, named by its first direction, whose group decides for the
    // whole set. Empty sets are passed over.
    if (kind == kxNetDirection) {
        for (std::int64_t s = 0; s < m_network.GetSetCount(); ++s) {
            std::int64_t size = 0;
            const std::int64_t start = m_network.GetSetStart(s, &size);
            if (size > 0 && start >= first && start < first + count && m_network.GetObs(start).group == group - 1)
                add(start);
        }
    } else {
        // A baseline takes three consecutive records, so a step of 3 lands on each first
        // component. Control records carry the mark in their to field; for the other kinds the
        // record's zero-based group is compared with the entry's group minus one.
        const std::int64_t step = kind == kxNetBaseline ? 3 : 1;
        for (std::int64_t i = first; i < first + count; i += step) {
            const KxNetObs& obs = m_network.GetObs(i);
            if (kind == kxNetFixed ? obs.to == group : obs.group == group - 1) add(i);
        }
    }
    entries.push_back({EntryData(first + count + 1, group, kind), QStringLiteral("Neu")});
    return entries;
}

std::int64_t KxNetObsEditor::Station(int kind, std::int64_t number) const
{
    if (number < 1 || IsNew(kind, number)) return -1;
    return m_network.GetObs(number - 1).from - 1;
}

QString KxNetObsEditor::StationName(int kind, std::int64_t number) const
{
    return Station(kind, number) < 0 ? QString() : Name(m_network.GetObs(number - 1).from);
}

// Empty for control coordinates, whose to field is a mark, and for directions, whose targets stand
// in the rows.
QString KxNetObsEditor::TargetName(int kind, std::int64_t number) const
{
    if (Station(kind, number) < 0 || kind == kxNetFixed || kind == kxNetDirection) return QString();
    return Name(m_network.GetObs(number - 1).to);
}

std::vector<KxNetObsEditor::Row> KxNetObsEditor::Rows(int kind, std::int64_t number) const
{
    std::vector<Row> rows;
    if (number < 1) return rows;
    if (IsNew(kind, number)) {
        rows.resize(kind == kxNetDirection ? 9 : kind == kxNetBaseline ? 3 : 1);
        return rows;
    }
    const auto row = [&](std::int64_t index, std::uint64_t key) {
        const KxNetObs& obs = m_network.GetObs(index);
        rows.push_back({kind == kxNetDirection ? Name(obs.to) : QString(), obs.value, obs.sigma, key});
    };
    // The keys of a set start at number + 1, and Build takes the same offset off to find each
    // row's place: for number 31 the first three rows have the keys 32, 33 and 34, meaning places
    // 0, 1 and 2.
    if (kind == kxNetDirection) {
        std::int64_t size = 0;
        const std::int64_t start = m_network.GetSetStart(SetOf(number), &size);
        for (std::int64_t j = 0; j < size; ++j)
            row(start + j, static_cast<std::uint64_t>(number + 1 + j));
    } else if (kind == kxNetBaseline) {
        for (std::int64_t c = 0; c < 3; ++c)
            row(number - 1 + c, static_cast<std::uint64_t>(number + c));
    } else {
        row(number - 1, static_cast<std::uint64_t>(number));
    }
    return rows;
}

// ---- storing ------------------------------------------------------------------------------------------------

bool KxNetObsEditor::Refuse(Outcome& outcome, Focus focus, int row, const QString& text, const QString& name) const
{
    // A null name marks a message without a placeholder. The result is false either way, so a
    // check can report, fill the outcome and leave in one return statement.
    if (name.isNull())
        m_feedback->Ask(kModule, m_helpId, kWarning, 0, text);
    else
        m_feedback->Ask(kModule, m_helpId, kWarning, 0, text, name);
    outcome.ok = false;
    outcome.focus = focus;
    outcome.row = row;
    return false;
}

// Returns true only when storing may go on. False follows a refusal, but also ends an unfinished
// new direction set, then with ok true. The zero-based indices are handed out for Build; target is
// not set for directions and control coordinates.
bool KxNetObsEditor::CheckNames(const Form& form, std::int64_t& station, std::int64_t& target, Outcome& outcome) const
{
    const QString notMember = QStringLiteral("Der Punkt %s gehört nicht zum Netz");
    const QString identical = QStringLiteral("Ziel- und Standpunkt haben denselben Namen");
    station = m_network.GetNetIndex(form.from);
    if (station < 0) return Refuse(outcome, Focus::kFirst, 0, notMember, form.from.trimmed());
    if (form.kind == kxNetDirection) {
        int targets = 0;
        for (std::size_t r = 0; r < form.rows.size(); ++r) {
            const QString& name = form.rows[r].target;
            if (name.trimmed().isEmpty()) continue;
            const std::int64_t index = m_network.GetNetIndex(name);
            if (index < 0) return Refuse(outcome, Focus::kRow, int(r), notMember, name.trimmed());
            if (index == station) return Refuse(outcome, Focus::kRow, int(r), identical);
            ++targets;
        }
        // A set needs two targets. With fewer, a new set is dropped without a message, while an
        // existing one is refused, so clearing rows cannot shrink it to a single direction.
        if (targets >= 2) return true;
        if (IsNew(form.kind, form.number)) {
            outcome.ok = true;
            return false;
        }
        return Refuse(outcome, Focus::kRow, 0, kxnetwork::Text(29453));
    }
    if (form.kind == kxNetFixed) return true;
    target = m_network.GetNetIndex(form.to);
    if (target < 0) return Refuse(outcome, Focus::kSecond, 0, notMember, form.to.trimmed());
    if (target == station && form.kind != kxNetHeight) return Refuse(outcome, Focus::kSecond, 0, identical);
    return true;
}

// Relies on CheckNames having passed, as the point indices are not tested again before they go
// into the records.
KxNetObsEditor::Built KxNetObsEditor::Build(const Form& form, std::int64_t station, std::int64_t target) const
{
    Built built;
    const int group = std::clamp(form.groupField, 0, 9);
    const double minimum = MinimumSigma(form.kind);
    const auto record = [&](std::int64_t to, const Row& row) {
        return KxNetObs{form.kind, group, station + 1, to + 1, row.value, std::max(row.sigma, minimum)};
    };
    // Control records put the mark in the to field and have group 0 and value 0. Their standard
    // error is only kept from going negative, so 0 stays 0 instead of being raised to the minimum.
    if (form.kind == kxNetFixed) {
        const double sigma = form.rows.empty() ? 0.0 : std::max(form.rows.front().sigma, 0.0);
        built.records.push_back({kxNetFixed, 0, station + 1, form.group, 0.0, sigma});
        return built;
    }
    if (form.kind == kxNetBaseline) {
        for (std::size_t c = 0; c < 3; ++c)
            built.records.push_back(record(target, c < form.rows.size() ? form.rows[c] : Row()));
        return built;
    }
    if (form.kind != kxNetDirection) {
        built.records.push_back(record(target, form.rows.empty() ? Row() : form.rows.front()));
        return built;
    }
    std::vector<const Row*> used;
    for (const Row& row : form.rows)
        if (!row.target.trimmed().isEmpty()) used.push_back(&row);
    std::int64_t size = 0;
    if (!IsNew(form.kind, form.number)) m_network.GetSetStart(SetOf(form.number), &size);
    // The rows still stand one-to-one for the set's directions when each row comes from a different one of them.
    built.oneToOne = !IsNew(form.kind, form.number) && static_cast<std::int64_t>(used.size()) == size;
    std::vector<std::size_t> places(used.size());
    std::vector<bool> taken(used.size(), false);
    // Each key must lead to a different place within the set. With number 31 and three directions,
    // the keys 33, 32, 34 give the places 1, 0, 2 and stay one-to-one; an inserted row with key 0
    // or a key met twice ends the matching.
    for (std::size_t r = 0; r < used.size() && built.oneToOne; ++r) {
        const std::int64_t place = static_cast<std::int64_t>(used[r]->key) - form.number - 1;
        built.oneToOne = used[r]->key != 0 && place >= 0 && place < size && !taken[std::size_t(place)];
        if (!built.oneToOne) break;
        places[r] = static_cast<std::size_t>(place);
        taken[places[r]] = true;
    }
    built.records.resize(used.size());
    // Matched rows return to their old places, so another row order alone is not a change.
    // Otherwise the records follow the form's order.
    for (std::size_t r = 0; r < used.size(); ++r)
        built.records[built.oneToOne ? places[r] : r] = record(m_network.GetNetIndex(used[r]->target), *used[r]);
    return built;
}

// A new entry, or a set whose rows no longer match its directions, counts as changed without a
// comparison, since the table may not hold a counterpart for each record.
bool KxNetObsEditor::Changed(const Form& form, const Built& built) const
{
    if (IsNew(form.kind, form.number)) return true;
    if (form.kind == kxNetDirection && !built.oneToOne) return true;
    std::int64_t start = form.number - 1;
    if (form.kind == kxNetDirection) start = m_network.GetSetStart(SetOf(form.number), nullptr);
    for (std::size_t i = 0; i < built.records.size(); ++i)
        if (!m_network.IsSameObs(start + static_cast<std::int64_t>(i), built.records[i])) return true;
    return false;
}

QString KxNetObsEditor::FormatDeviation(int kind, double deviation) const
{
    if (kind == kxNetDirection || kind == kxNetBearing || kind == kxNetZenith)
        return m_angle ? m_angle(deviation, m_services.GetDecimals(3) - 1) : FormatDouble(deviation, 4);
    return FormatDouble(deviation, m_services.GetDecimals(2) - 1) + QStringLiteral(" m");
}

bool KxNetObsEditor::Plausible(const Form& form, const Built& built, Outcome& outcome) const
{
    // Control records hold no measured value to test. Directions are judged as a set, because a
    // single one says nothing without the set's orientation.
    if (form.kind == kxNetFixed || built.records.empty()) return true;
    if (form.kind == kxNetDirection) return CheckDirections(built.records, outcome);
    double difference = 0;
    if (m_network.CheckObs(built.records.front(), &difference, kCheckFactor)) return true;
    const std::int64_t answer = m_feedback->Ask(kModule, m_helpId, kWarning, 0, kxnetwork::Text(29454),
                                                FormatDeviation(form.kind, std::fabs(difference)));
    // The answer -2 sends the user back to the form; after any other the values are stored despite
    // the doubt.
    if (answer != -2) return true;
    outcome = Outcome{};
    outcome.focus = Focus::kRow;
    return false;
}

// The orientation of the set is the mean of bearing minus direction over the targets with a position; the
// target that misses it by most, beyond 20 times its standard error, is asked about.
bool KxNetObsEditor::CheckDirections(const std::vector<KxNetObs>& records, Outcome& outcome) const
{
    std::vector<std::pair<std::size_t, double>> offsets;
    for (std::size_t i = 0; i < records.size(); ++i) {
        double bearing = 0;
        if (m_network.ComputedValue(records[i], bearing)) offsets.push_back({i, bearing - records[i].value});
    }
    // A single offset would fit its own orientation exactly and leave nothing to compare.
    if (offsets.size() < 2) return true;
    // Averaging differences from one offset avoids the jump at 400 gon. Offsets 399.9 and 0.1 have
    // the plain mean 200; here the second differs from the first by 0.2, which gives 400.0 and a
    // miss of 0.1 for both.
    const double reference = offsets.front().second;
    double sum = 0;
    for (const auto& o : offsets)
        sum += Centred(o.second - reference);
    const double orientation = reference + sum / static_cast<double>(offsets.size());
    std::size_t worst = records.size();
    double largest = 0;
    // Each target is held to its own limit before the misses are compared. With a standard error
    // of 0.001 a miss of 0.03 exceeds 0.02 and is a candidate, while a miss of 0.05 with 0.01
    // stays below 0.2 and is passed over.
    for (const auto& o : offsets) {
        const double miss = std::fabs(Centred(o.second - orientation));
        if (miss > kCheckFactor * std::fabs(records[o.first].sigma) && miss > largest) {
            largest = miss;
            worst = o.first;
        }
    }
    if (worst == records.size()) return true;
    const QString angle = m_angle ? m_angle(largest, 4) : FormatDouble(largest, 4);
    const std::int64_t answer =
        m_feedback->Ask(kModule, m_helpId, kWarning, 0, kxnetwork::Text(29455), Name(records[worst].to), angle);
    if (answer != -2) return true;
    outcome = Outcome{};
    outcome.focus = Focus::kRow;
    outcome.row = static_cast<int>(worst);
    return false;
}

// The table is touched last, so a refusal leaves it as it was. An invalid kind or number, a new
// entry without a first point and an unchanged form end with ok true and stored 0.
KxNetObsEditor::Outcome KxNetObsEditor::Apply(const Form& form)
{
    Outcome outcome;
    if (!ValidKind(form.kind) || form.number < 1) {
        outcome.ok = true;
        return outcome;
    }
    const bool isNew = IsNew(form.kind, form.number);
    if (isNew && form.from.trimmed().isEmpty()) {
        outcome.ok = true;
        return outcome;
    }
    std::int64_t station = -1, target = -1;
    if (!CheckNames(form, station, target, outcome)) return outcome;
    Built built = Build(form, station, target);
    if (!Changed(form, built)) {
        outcome.ok = true;
        return outcome;
    }
    if (!Plausible(form, built, outcome)) return outcome;
    Store(form, built, outcome);
    return outcome;
}

void KxNetObsEditor::Store(const Form& form, Built& built, Outcome& outcome)
{
    // Asked once before the loop, because the first insertion moves the block's end and the same
    // number would then look like an existing record.
    const bool isNew = IsNew(form.kind, form.number);
    const int group = form.kind == kxNetFixed ? form.group : std::clamp(form.groupField, 0, 9) + 1;
    outcome.ok = true;
    // Carries the new group: number 31 of kind 2 with group field 4 becomes 31052.
    outcome.entry = EntryData(form.number, group, form.kind);
    outcome.movedGroup = !isNew && form.kind != kxNetFixed && group != form.group;
    if (form.kind == kxNetDirection) {
        StoreDirections(form, built.records, outcome);
        return;
    }
    const std::int64_t start = form.number - 1;
    for (std::size_t i = 0; i < built.records.size(); ++i) {
        const std::int64_t at = start + static_cast<std::int64_t>(i);
        const bool done = isNew ? m_network.InsertObs(at, built.records[i], 0, m_undo)
                                : m_network.ReplaceObs(at, built.records[i], m_undo, false);
        if (done) ++outcome.stored;
    }
    if (isNew) outcome.shift = outcome.stored;
}

void KxNetObsEditor::StoreDirections(const Form& form, std::vector<KxNetObs>& records, Outcome& outcome)
{
    std::int64_t set = m_network.GetSetCount();
    std::int64_t start = form.number - 1;
    std::int64_t before = 0;
    // An existing set is deleted and written anew, since its number of directions may differ.
    // Start and size are read first, while the set can still be looked up.
    if (!IsNew(form.kind, form.number)) {
        set = SetOf(form.number);
        start = m_network.GetSetStart(set, &before);
        if (set < 0 || !m_network.DeleteSet(set, m_undo)) {
            outcome.ok = false;
            return;
        }
    }
    // The first record passes the set's one-based number, the following ones the same number
    // negated: 5, then -5, for set index 4.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::int64_t setArg = i == 0 ? set + 1 : -(set + 1);
        if (m_network.InsertObs(start + static_cast<std::int64_t>(i), records[i], setArg, m_undo)) ++outcome.stored;
    }
    // Five directions replaced by six give 1; for a new set before is 0.
    outcome.shift = outcome.stored - before;
}

bool KxNetObsEditor::Delete(int kind, std::int64_t number)
{
    if (!ValidKind(kind) || number < 1 || IsNew(kind, number)) return false;
    if (kind == kxNetDirection) return m_network.DeleteSet(SetOf(number), m_undo);
    const int records = kind == kxNetBaseline ? 3 : 1;
    // The index stays the same for a baseline's three records, because the next component moves up
    // into the freed place.
    for (int c = 0; c < records; ++c)
        if (!m_network.DeleteObs(number - 1, 0, m_undo)) return false;
    return true;
}
