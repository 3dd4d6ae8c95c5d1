/*
 * Numbers the unknowns of a network adjustment and decides which observation groups get a
 * constant, a scale or rotations of their own. Reset lays out the slots of the coordinates and
 * direction sets and notes the control records. SetAdditionalUnknown then stores what is wanted,
 * and SetupAdditionalUnknowns turns those settings into group tables and counts, asking through
 * the feedback where the control or the distances are too weak. The slot and name lookups read
 * these counts and the sorted fixed slots, so slots behind the coordinates can move with each
 * set-up. The set-up steps share the group tables: a check writes 0 into a table and sets the kind
 * to per-group decisions, and the next round asks again from there.
 */
#include "adjust/KxNetUnknowns.h"

#include "adjust/KxNetAdjustTexts.h"
#include "adjust/KxNetInput.h"
#include "adjust/KxNetUnknownDecision.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxnetunknowns
{
const QString kModule = QStringLiteral("Network");
constexpr unsigned kHelpId = KxNetUnknownDecision::kDialogId;
constexpr unsigned kInfoPicture = 1055;
constexpr unsigned kQuestionPicture = 1075;
const QString kDistancesPlural = QStringLiteral("Horizontalstrecken");
const QString kSlopePlural = QStringLiteral("Schrägstrecken");

// The texts of the unknowns by kind index: three coordinate components, three WGS components, then the
// additional kinds in slot order.
const char* const kUnknownTexts[] = {
    "Ostwert von %s",
    "Nordwert von %s",
    "Höhe von Punkt %s",
    "X-Koordinate von %s",
    "Y-Koordinate von %s",
    "Z-Koordinate von %s",
    "Additionskonstante in Gruppe %d",
    "Streckenmaßstab in E-Gruppe %d",
    "Orientierung des Richtungssatzes %d",
    "Maßstab in GNSS-Gruppe %d",
    "WGS-X-Drehung in GNSS-Gruppe %d",
    "WGS-Y-Drehung in GNSS-Gruppe %d",
    "WGS-Z-Drehung in GNSS-Gruppe %d",
    "Streckenmaßstab in D-Gruppe %d",
};

// Serves as the count of unknowns in a table, since groups share numbers that run from 1. A table
// 1, 1, 2, 0, ... gives 2, and an all-zero table gives 0, so loops from 1 to the count do nothing.
std::int64_t LargestNumber(const KxNetUnknowns::GroupTable& table)
{
    return *std::max_element(table.begin(), table.end());
}

// The lowest group that uses unknown k of a table, -1 when none does.
int LowestGroupOf(const KxNetUnknowns::GroupTable& table, std::int64_t k)
{
    // The lowest group stands for unknown k in the messages, and its entry is the one the checks
    // clear. A result of -1 means that an earlier clearing or decision left number k without a
    // group.
    for (int g = 0; g < 10; ++g)
        if (table[static_cast<std::size_t>(g)] == k) return g;
    return -1;
}
} // namespace kxnetunknowns

// Has to run before the lookups, and SetupAdditionalUnknowns after it: the group tables and all
// counts but that of the orientations go back to 0, while m_settings is kept.
void KxNetUnknowns::Reset(const KxNetInput& input)
{
    m_dimension = input.dimension;
    m_points = input.PointCount();
    m_counts.fill(0);
    // Orientations exist only in 2D and 3D, one for each direction set. Their count comes from the
    // input alone, and the set-up of the other kinds leaves it untouched.
    m_counts[kOrientation] = m_dimension > 1 ? static_cast<std::int64_t>(input.setSizes.size()) : 0;
    m_constants.fill(0);
    m_scales.fill(0);
    m_slopeScales.fill(0);
    for (GroupTable& table : m_gnss)
        table.fill(0);
    m_fixedSlots.clear();
    m_assigned = false;
    // One element more than there are coordinate slots, because slots count from 1 and 0 means "no
    // slot".
    m_controlOfSlot.assign(static_cast<std::size_t>(m_dimension * m_points + 1), 0);
    m_controlsPerMark.fill(0);
    // In temporary mode no control is taken over: no component is fixed, FindControlRecord gives 0
    // and the counts per mark stay 0.
    if (input.temporary) return;
    const std::span<const KxNetObs> controls = input.Block(kxNetFixed);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const std::int64_t slot = SlotOfControlRecord(input, static_cast<std::int64_t>(i));
        // Records that point outside the coordinate slots are passed over, which also keeps the
        // index into m_controlOfSlot in range.
        if (slot < 1 || slot > m_dimension * m_points) continue;
        if (std::fabs(controls[i].sigma) < 1e-6) m_fixedSlots.push_back(slot);
        std::int64_t& first = m_controlOfSlot[static_cast<std::size_t>(slot)];
        // Only the first record of a slot is kept, as index + 1 so that 0 can mean "none".
        if (first == 0) first = static_cast<std::int64_t>(i) + 1;
        // In 1D a record has no component to choose, so it counts as a height, mark 3.
        const std::int64_t mark = m_dimension == 1 ? 3 : controls[i].to;
        if (mark >= 1 && mark <= 3) ++m_controlsPerMark[static_cast<std::size_t>(mark)];
    }
    // UnknownOfSlot searches this list by bisection and UnknownName walks it upwards; both need
    // ascending order.
    std::sort(m_fixedSlots.begin(), m_fixedSlots.end());
}

// The setting kinds leave out the orientations: 7 and 8 are kConstant and kDistanceScale plus 7,
// while 9 to 13 are kGnssScale to kSlopeScale plus 6. Mode 0 is stored as 1 (one common unknown)
// and mode 1 as 2 (decided per group). Without observations of the needed type the setting becomes
// 0 even when switched on.
double KxNetUnknowns::SetAdditionalUnknown(const KxNetInput& input, bool on, int mode, int kind)
{
    if (kind < 7 || kind > 13) return 0;
    int needs = kxNetDistance;
    if (kind >= 9 && kind <= 12) needs = kxNetBaseline;
    if (kind == 13) needs = kxNetSlopeDistance;
    const double value = on && input.Count(needs) > 0 ? mode + 1 : 0;
    m_settings[static_cast<std::size_t>(kind)] = value;
    // The group tables no longer match the settings, so ScaleInEveryGroup goes by the settings
    // until the next completed set-up.
    m_assigned = false;
    return value;
}

double KxNetUnknowns::GetSetting(int kind) const
{
    return kind >= 7 && kind <= 13 ? m_settings[static_cast<std::size_t>(kind)] : 0;
}

std::int64_t KxNetUnknowns::GnssOfGroup(Additional kind, int group) const
{
    if (kind < kGnssScale || kind > kRotationZ || group < 0 || group > 9) return 0;
    return m_gnss[static_cast<std::size_t>(kind - kGnssScale)][static_cast<std::size_t>(group)];
}

std::int64_t KxNetUnknowns::SlotCount() const
{
    std::int64_t slotNumbers = m_dimension * m_points;
    for (const std::int64_t count : m_counts)
        slotNumbers += count;
    return slotNumbers;
}

// Takes off the fixed slots that lie before this one. With slots 2 and 5 fixed, slot 4 has one
// before it and gets unknown 3, slot 5 gets 0 and slot 6 gets unknown 4.
std::int64_t KxNetUnknowns::UnknownOfSlot(std::int64_t slot) const
{
    if (slot <= 0) return 0;
    const auto first = std::lower_bound(m_fixedSlots.begin(), m_fixedSlots.end(), slot);
    if (first != m_fixedSlots.end() && *first == slot) return 0;
    return slot - (first - m_fixedSlots.begin());
}

std::int64_t KxNetUnknowns::FindControlRecord(std::int64_t slot) const
{
    // The table covers coordinate slots only, so a slot of an additional unknown gives 0 here as
    // well.
    if (slot < 1 || slot >= static_cast<std::int64_t>(m_controlOfSlot.size())) return 0;
    return m_controlOfSlot[static_cast<std::size_t>(slot)];
}

// The caller must keep n inside the control block, as it is not checked. The slot may still lie
// outside the coordinates, so Reset and MarkedControls test it before use. In 2D, point 3 with
// component 2 gives 2 * 2 + 2 = 6.
std::int64_t KxNetUnknowns::SlotOfControlRecord(const KxNetInput& input, std::int64_t n) const
{
    const KxNetObs& record = input.Block(kxNetFixed)[static_cast<std::size_t>(n)];
    if (m_dimension == 1) return record.from;
    return m_dimension * (record.from - 1) + record.to;
}

// Skips the counts of all kinds before this one, so the result holds only for the current set-up.
// In 2D with 4 points, one constant and one distance scale, the first orientation is slot 8 + 1 +
// 1 + 1 = 11; without those two it is slot 9.
std::int64_t KxNetUnknowns::AdditionalSlot(Additional kind, std::int64_t number) const
{
    std::int64_t slot = m_dimension * m_points;
    for (int k = 0; k < kind; ++k)
        slot += m_counts[static_cast<std::size_t>(k)];
    return slot + number;
}

// Depends only on the dimension, the points and the direction sets, so it is known after Reset and
// does not change with the assignment of the additional unknowns.
std::int64_t KxNetUnknowns::Capacity() const
{
    const std::int64_t sets = m_counts[kOrientation];
    if (m_dimension == 1) return m_points + 1;
    if (m_dimension == 2) return 2 * m_points + sets + 14;
    return 3 * m_points + sets + 67;
}

QString KxNetUnknowns::UnknownName(const KxNetInput& input, std::int64_t n, int* kind) const
{
    if (kind) *kind = -1;
    if (n <= 0) return QString();
    // Unknown n is slot n plus the fixed slotNumbers at or before it.
    std::int64_t slot = n;
    // The order matters, as each step can bring the next fixed slot into reach. With slots 2 and 5
    // fixed, unknown 4 starts at slot 4, moves to 5 because of slot 2 and to 6 because of slot 5.
    for (const std::int64_t fixed : m_fixedSlots)
        if (fixed <= slot) ++slot;
    // Numbers beyond the last slot, or that do not lead back to n, give an empty name and leave
    // kind at -1.
    if (slot > SlotCount() || UnknownOfSlot(slot) != n) return QString();
    const std::int64_t coordinates = m_dimension * m_points;
    if (slot <= coordinates) {
        // In 1D the only component is the height, text 2. Otherwise the remainder picks the
        // component: in 3D slot 6 gives index 2, the height, of the second point.
        const int index = m_dimension == 1 ? 2 : static_cast<int>((slot - 1) % m_dimension);
        const std::size_t point = static_cast<std::size_t>((slot - 1) / m_dimension);
        if (kind) *kind = index;
        const QString name = point < input.names.size() ? input.names[point].trimmed().left(16) : QString();
        return kxw::Format(QString::fromUtf8(kxnetunknowns::kUnknownTexts[index]), name);
    }
    std::int64_t within = slot - coordinates;
    int additional = 0;
    // Takes off whole kinds until the rest falls inside one; the check against SlotCount above
    // makes sure that it does. With counts 1, 0 and 3 for the first three kinds, the third
    // additional slot leaves 2 after the constant and passes the empty scale kind, so it is the
    // second orientation.
    while (additional < kAdditionalKinds && within > m_counts[static_cast<std::size_t>(additional)])
        within -= m_counts[static_cast<std::size_t>(additional++)];
    // This index counts the orientations too, so constants are 6 and distance scales 7, one less
    // than their setting kinds. From the GNSS scale (9) on the two agree.
    if (kind) *kind = 6 + additional;
    // Orientations count the direction sets from 1, the others their unknowns from 0.
    const std::int64_t position = additional == kOrientation ? within : within - 1;
    return kxw::Format(QString::fromUtf8(kxnetunknowns::kUnknownTexts[6 + additional]), position);
}

// Starts from empty tables, then runs distances, GNSS and slope distances in this order. Each step
// gives 1 to go on, 0 to end the set-up as cancelled, or -1 to begin again at the distances.
int KxNetUnknowns::SetupAdditionalUnknowns(const KxNetInput& input, KxFeedback& feedback)
{
    m_constants.fill(0);
    m_scales.fill(0);
    m_slopeScales.fill(0);
    m_counts[kConstant] = 0;
    m_counts[kDistanceScale] = 0;
    m_counts[kSlopeScale] = 0;
    for (int kind = kGnssScale; kind <= kRotationZ; ++kind) {
        m_gnss[static_cast<std::size_t>(kind - kGnssScale)].fill(0);
        m_counts[static_cast<std::size_t>(kind)] = 0;
    }
    const bool distances = input.Count(kxNetDistance) > 0 && m_dimension > 1;
    // Stands outside the loop so that the user's decisions on distances survive a restart.
    if (distances) AssignDistanceUnknowns(input);
    // A decision cancelled after a confirmed one starts the set-up over at the distances' round: their assignments
    // stay, the GNSS and slope-distance ones are made anew.
    for (;;) {
        // Handed on to the GNSS step, so that a cancel there after a confirmed distance decision
        // restarts the rounds instead of ending the set-up.
        bool confirmed = false; // since the distances' current round began
        if (distances && !SetupDistanceUnknowns(input, feedback, confirmed)) return 0;
        const bool gnss = m_settings[9] > 0 || m_settings[10] > 0 || m_settings[11] > 0 || m_settings[12] > 0;
        // A kind that is skipped counts as done; without this start value a network without GNSS
        // unknowns could not leave the loop.
        int step = 1;
        if (input.Count(kxNetBaseline) > 0 && m_dimension == 3 && gnss)
            step = SetupGnssUnknowns(input, feedback, confirmed);
        if (step > 0 && input.Count(kxNetSlopeDistance) > 0 && m_dimension == 3 && m_settings[13] > 0)
            step = SetupSlopeUnknowns(input, feedback);
        if (step == 0) return 0;
        if (step > 0) break;
    }
    m_assigned = true;
    return 1;
}

// A kind other than horizontal or slope distances is taken as baselines. After a set-up, a single
// group whose scale was cleared makes the result false, while records with a group outside 0 to 9
// do not count against it and a kind without records gives true.
bool KxNetUnknowns::ScaleInEveryGroup(const KxNetInput& input, int kind) const
{
    const int setting = kind == kxNetDistance ? 8 : (kind == kxNetSlopeDistance ? 13 : 9);
    if (!m_assigned) return m_settings[static_cast<std::size_t>(setting)] > 0;
    const GroupTable& table =
        kind == kxNetDistance ? m_scales : (kind == kxNetSlopeDistance ? m_slopeScales : m_gnss[0]);
    return std::all_of(input.Block(kind).begin(), input.Block(kind).end(), [&table](const KxNetObs& record) {
        return record.group < 0 || record.group > 9 || table[static_cast<std::size_t>(record.group)] > 0;
    });
}

// The scales of slope distances: one common unknown, or per group; determinable with two control records of each
// component among the ends of its distances.
int KxNetUnknowns::SetupSlopeUnknowns(const KxNetInput& input, KxFeedback& feedback)
{
    // Built anew at each call, so a restart drops earlier slope decisions. Between the rounds of
    // one call the table keeps its numbers and its cleared groups.
    m_slopeScales.fill(0);
    for (const KxNetObs& record : input.Block(kxNetSlopeDistance))
        if (record.group >= 0 && record.group <= 9) m_slopeScales[static_cast<std::size_t>(record.group)] = 1;
    for (;;) {
        // Counts only the decisions of this round: a cancel at its first question ends the whole
        // set-up, even if distances or baselines were confirmed before.
        bool confirmed = false;
        if (AskGroups(input, feedback, kxNetSlopeDistance, {{13, &m_slopeScales}}, confirmed) < 0)
            return confirmed ? -1 : 0;
        if (input.temporary ||
            !CheckScales(input, feedback, kxNetSlopeDistance, m_slopeScales, 3, kxnetunknowns::kSlopePlural))
            break;
        // Once a scale was given up the common unknown no longer holds for all groups, so the next
        // round asks for each group.
        m_settings[13] = 2;
    }
    m_counts[kSlopeScale] = kxnetunknowns::LargestNumber(m_slopeScales);
    return 1;
}

void KxNetUnknowns::AssignGnssUnknowns(const KxNetInput& input)
{
    for (std::size_t k = 0; k < m_gnss.size(); ++k) {
        m_gnss[k].fill(0);
        // Table k belongs to setting 9 + k; a kind that is off keeps its zeros and so causes
        // neither checks nor unknowns.
        if (m_settings[9 + k] <= 0) continue;
        for (const KxNetObs& record : input.Block(kxNetBaseline))
            if (record.group >= 0 && record.group <= 9) m_gnss[k][static_cast<std::size_t>(record.group)] = 1;
    }
}

// The GNSS scales and rotations: rounds of per-group decisions (kinds set to 2) and checks until nothing more is
// given up.
int KxNetUnknowns::SetupGnssUnknowns(const KxNetInput& input, KxFeedback& feedback, bool& confirmed)
{
    AssignGnssUnknowns(input);
    for (;;) {
        // The flag is never set back here, so a decision confirmed in the distances' round or in
        // an earlier GNSS round turns a later cancel into a restart.
        if (AskGroups(input, feedback, kxNetBaseline,
                      {{9, &m_gnss[0]}, {10, &m_gnss[1]}, {11, &m_gnss[2]}, {12, &m_gnss[3]}}, confirmed) < 0)
            return confirmed ? -1 : 0;
        const bool scaleCleared = CheckGnss(input, feedback, false);
        // Run as a statement of its own, so that the rotations are checked in the same round even
        // when a scale was cleared.
        const bool rotationCleared = CheckGnss(input, feedback, true);
        if (!scaleCleared && !rotationCleared) break;
    }
    // The counts are taken only after the last round, when decisions and checks no longer change
    // the tables.
    for (int kind = kGnssScale; kind <= kRotationZ; ++kind)
        m_counts[static_cast<std::size_t>(kind)] =
            kxnetunknowns::LargestNumber(m_gnss[static_cast<std::size_t>(kind - kGnssScale)]);
    return 1;
}

// Works on table 0 for the scale or on tables 1 to 3 for the rotations. The first undeterminable
// unknown brings a message: plain information when the whole network lacks the control, otherwise
// a question where answer 1 keeps the unknown. After one was given up, the others of the family
// that lack control are cleared without a further message.
bool KxNetUnknowns::CheckGnss(const KxNetInput& input, KxFeedback& feedback, bool rotations)
{
    using namespace kxnetunknowns;
    const std::int64_t need = rotations ? 3 : 2;
    const QString what = rotations ? QStringLiteral("Die Drehung") : QStringLiteral("Der Maßstab");
    auto tooFew = [need](const std::array<std::int64_t, 4>& perMark) {
        return perMark[1] < need || perMark[2] < need || perMark[3] < need;
    };
    bool givenUp = false;
    bool cleared = false;
    for (std::size_t kind = rotations ? 1 : 0; kind < (rotations ? 4u : 1u); ++kind) {
        GroupTable& table = m_gnss[kind];
        const std::int64_t count = LargestNumber(table);
        for (std::int64_t k = 1; k <= count; ++k) {
            const int lowest = LowestGroupOf(table, k);
            if (lowest < 0 || !tooFew(MarkedControls(input, kxNetBaseline, table, k, 3))) continue;
            if (!givenUp && tooFew(m_controlsPerMark)) {
                feedback.Ask(kModule, kHelpId, kInfoPicture, 0, kxnetadjust::Text(29418), what, lowest);
                givenUp = true;
            } else if (!givenUp && feedback.Ask(kModule, kHelpId, kQuestionPicture, 0, kxnetadjust::Text(29419), what,
                                                lowest) == 1) {
                continue;
            }
            givenUp = true;
            cleared = true;
            // Only the lowest group loses the unknown. Other groups with number k keep it and are
            // checked again in the next round, which the setting 2 makes a round of per-group
            // decisions.
            table[static_cast<std::size_t>(lowest)] = 0;
            m_settings[9 + kind] = 2;
        }
    }
    return cleared;
}

// Marks the coordinate slots at both ends of the observations that use unknown k, then counts the
// control records on marked slots. A point met by several observations is marked once, but each
// control record counts. In 3D, one baseline between points 1 and 2, with control in all
// components of point 1 and in easting and northing of point 2, gives 2, 2 and 1 for marks 1 to 3.
// components must not exceed the dimension, or the marks would run into the next point.
std::array<std::int64_t, 4> KxNetUnknowns::MarkedControls(const KxNetInput& input, int kind, const GroupTable& table,
                                                          std::int64_t k, int components) const
{
    std::vector<char> marked(static_cast<std::size_t>(m_dimension * m_points + 1), 0);
    for (const KxNetObs& record : input.Block(kind)) {
        if (record.group < 0 || record.group > 9 || table[static_cast<std::size_t>(record.group)] != k) continue;
        for (const std::int64_t point : {record.from, record.to})
            if (point >= 1 && point <= m_points)
                for (std::int64_t c = 1; c <= components; ++c)
                    marked[static_cast<std::size_t>(m_dimension * (point - 1) + c)] = 1;
    }
    std::array<std::int64_t, 4> perMark{};
    if (input.temporary) return perMark;
    const std::span<const KxNetObs> controls = input.Block(kxNetFixed);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const std::int64_t slot = SlotOfControlRecord(input, static_cast<std::int64_t>(i));
        if (controls[i].to >= 1 && controls[i].to <= components && slot >= 1 &&
            slot < static_cast<std::int64_t>(marked.size()) && marked[static_cast<std::size_t>(slot)])
            ++perMark[static_cast<std::size_t>(controls[i].to)];
    }
    return perMark;
}

// Only sets entries to 1 and never clears any, so it relies on the tables having been emptied by
// SetupAdditionalUnknowns.
void KxNetUnknowns::AssignDistanceUnknowns(const KxNetInput& input)
{
    for (const KxNetObs& record : input.Block(kxNetDistance)) {
        if (record.group < 0 || record.group > 9) continue;
        if (m_settings[7] > 0) m_constants[static_cast<std::size_t>(record.group)] = 1;
        if (m_settings[8] > 0) m_scales[static_cast<std::size_t>(record.group)] = 1;
    }
}

int KxNetUnknowns::SetupDistanceUnknowns(const KxNetInput& input, KxFeedback& feedback, bool& confirmed)
{
    for (;;) {
        confirmed = false;
        const int asked = AskGroups(input, feedback, kxNetDistance, {{7, &m_constants}, {8, &m_scales}}, confirmed);
        if (asked < 0 && !confirmed) return 0;
        // A cancel after a confirmed decision repeats the round; the answers given so far stay in
        // the tables and are offered as the current numbers.
        if (asked < 0) continue;
        const bool constantCleared = CheckConstants(input, feedback);
        // Temporary mode has no control records to judge the scales by, so it ends after the check
        // of the constants.
        if (input.temporary) break;
        const bool scaleGivenUp =
            CheckScales(input, feedback, kxNetDistance, m_scales, 2, kxnetunknowns::kDistancesPlural);
        // Setting 2 makes the next round ask for each group of the kind that lost an unknown. The
        // rounds end when neither check gives anything up.
        if (constantCleared) {
            m_settings[7] = 2;
            if (scaleGivenUp) m_settings[8] = 2;
            continue;
        }
        if (!scaleGivenUp) break;
        m_settings[8] = 2;
    }
    m_counts[kConstant] = kxnetunknowns::LargestNumber(m_constants);
    m_counts[kDistanceScale] = kxnetunknowns::LargestNumber(m_scales);
    return 1;
}

// The per-group decisions of a round: 1 done (or nothing to ask), -1 cancelled; confirmed tells whether a decision
// of this round was confirmed before.
int KxNetUnknowns::AskGroups(const KxNetInput& input, KxFeedback& feedback, int kind,
                             std::initializer_list<std::pair<int, GroupTable*>> kinds, bool& confirmed)
{
    bool any = false;
    for (const auto& [setting, table] : kinds)
        any = any || m_settings[static_cast<std::size_t>(setting)] == 2;
    // Nothing is asked unless one of the kinds is set to per-group decisions; common unknowns stay
    // as assigned.
    if (!any) return 1;
    std::array<bool, 10> hasDistances{};
    for (const KxNetObs& record : input.Block(kind))
        if (record.group >= 0 && record.group <= 9) hasDistances[static_cast<std::size_t>(record.group)] = true;
    for (int group = 0; group < 10; ++group) {
        if (!hasDistances[static_cast<std::size_t>(group)]) continue;
        for (const auto& [setting, table] : kinds) {
            if (m_settings[static_cast<std::size_t>(setting)] != 2) continue;
            // Turns the setting into the decision's kind: 7 to 12 become 0 to 5 and 13 becomes 6.
            // The decision gets the table as it stands now, so each question already shows the
            // answers to the earlier ones.
            KxNetUnknownDecision decision(setting == 13 ? 6 : setting - 7, group, *table);
            // Answers stored before a cancel are not taken back; the caller decides by confirmed
            // whether to repeat or to end.
            if (!feedback.Decide(decision)) return -1;
            (*table)[static_cast<std::size_t>(group)] = decision.result;
            confirmed = true;
        }
    }
    return 1;
}

// Clears the constants whose groups hold fewer than 3 distances; true when one was cleared.
bool KxNetUnknowns::CheckConstants(const KxNetInput& input, KxFeedback& feedback)
{
    // The distances of all groups that share a constant count together: two groups with 2 and 1
    // distances on the same unknown reach the needed 3. Only the first clearing of a call shows
    // the message.
    bool cleared = false;
    const std::int64_t count = kxnetunknowns::LargestNumber(m_constants);
    for (std::int64_t k = 1; k <= count; ++k) {
        const int lowest = kxnetunknowns::LowestGroupOf(m_constants, k);
        if (lowest < 0) continue;
        std::int64_t distances = 0;
        for (const KxNetObs& record : input.Block(kxNetDistance))
            if (record.group >= 0 && record.group <= 9 && m_constants[static_cast<std::size_t>(record.group)] == k)
                ++distances;
        if (distances >= 3) continue;
        if (!cleared)
            feedback.Ask(kxnetunknowns::kModule, kxnetunknowns::kHelpId, kxnetunknowns::kInfoPicture, 0,
                         kxnetadjust::Text(29420), kxnetunknowns::kDistancesPlural, lowest);
        // Takes the constant from the lowest group only; the other groups that share it come up in
        // the next round.
        m_constants[static_cast<std::size_t>(lowest)] = 0;
        cleared = true;
    }
    return cleared;
}

// Gives up the horizontal-distance scales that the control cannot determine; true when the kind was given up.
bool KxNetUnknowns::CheckScales(const KxNetInput& input, KxFeedback& feedback, int kind, GroupTable& scales,
                                int components, const QString& plural)
{
    using namespace kxnetunknowns;
    // Serves horizontal distances with 2 components and slope distances with 3. Each scale passes
    // two tests: at least two control records of each component at the ends of its distances, and
    // at least one distance with a value above 100.
    bool givenUp = false;
    const std::int64_t count = LargestNumber(scales);
    for (std::int64_t k = 1; k <= count; ++k) {
        const int lowest = LowestGroupOf(scales, k);
        if (lowest < 0) continue;
        std::int64_t longDistances = 0;
        for (const KxNetObs& record : input.Block(kind))
            if (record.group >= 0 && record.group <= 9 && scales[static_cast<std::size_t>(record.group)] == k &&
                record.value > 100)
                ++longDistances;
        const std::array<std::int64_t, 4> markedControls = MarkedControls(input, kind, scales, k, components);
        // A reference into the table, so setting it to 0 clears the lowest group at once and the
        // second test below can see it.
        std::int64_t& scale = scales[static_cast<std::size_t>(lowest)];
        auto tooFew = [components](const std::array<std::int64_t, 4>& perMark) {
            return perMark[1] < 2 || perMark[2] < 2 || (components == 3 && perMark[3] < 2);
        };
        if (tooFew(markedControls)) {
            // After one scale was given up, further scales without enough control are cleared
            // silently. Before that, the user is only informed if the whole network lacks control,
            // and otherwise may keep the scale with answer 1.
            if (givenUp) {
                scale = 0;
            } else if (tooFew(m_controlsPerMark)) {
                feedback.Ask(kModule, kHelpId, kInfoPicture, 0, kxnetadjust::Text(29421), plural, lowest);
                givenUp = true;
                scale = 0;
            } else if (feedback.Ask(kModule, kHelpId, kQuestionPicture, 0, kxnetadjust::Text(29422), plural, lowest) !=
                       1) {
                givenUp = true;
                scale = 0;
            }
        }
        // A scale that the first test cleared needs no second question.
        if (scale == 0 || longDistances > 0) continue;
        // Remembers the state before this question: if a scale was already given up in this call,
        // this one is cleared whatever the answer.
        const bool wasGivenUp = givenUp;
        const std::int64_t answer =
            feedback.Ask(kModule, kHelpId, kQuestionPicture, 0, kxnetadjust::Text(29423), plural, lowest);
        if (answer != 1) givenUp = true;
        if (answer != 1 || wasGivenUp) scale = 0;
    }
    return givenUp;
}
