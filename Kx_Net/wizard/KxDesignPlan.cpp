/*
 * Converts between the text rows of a network design, the planned targets with their standard
 * deviations, and the observations of an existing network. ReadRules must succeed first, since it
 * sets the network type and the weight rules the other steps work with. ParseTarget and
 * FormatTarget translate single rows, Recalculate refills them from the rules through Sigma, and
 * BuildStation gathers checked rows into a station. ImportNetwork takes the opposite way and
 * builds stations from a network's records. Refusals are reported through Ask.
 */
#include "wizard/KxDesignPlan.h"

#include "api/KxDatum.h"
#include "api/KxNetObs.h"
#include "api/KxProject.h"
#include "network/KxNetwork.h"
#include "points/KxPointArray.h"
#include "rules/KxNetRuleSigma.h"
#include "rules/KxNetWeightRule.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "wizard/KxDesignTexts.h"

#include <algorithm>
#include <cmath>

namespace kxdesignplan
{
// Point name, group and room for ten slots. ParseTarget reads cell i + 2 for slot i, so kRowSlots
// may not grow past ten entries without raising this.
constexpr int kCells = 12;
/// The warning picture of the messages.
constexpr unsigned kWarning = 1085;

QStringList Cells(const QString& row)
{
    QStringList cells = row.split(u'|');
    // Short rows are padded so that callers can index up to cell 11 without a check: "A|1" becomes
    // twelve cells, ten of them empty.
    while (cells.size() < kCells)
        cells << QString();
    return cells;
}

bool IsAngle(KxDesignTarget::Planned slot)
{
    return KxDesignTarget::Quantity(slot) == 3;
}

bool IsBaseline(KxDesignTarget::Planned slot)
{
    return KxDesignTarget::Quantity(slot) == 5;
}

/// The rule of the slot (its KxNetObs kind); 0 for the two slots without one.
int RuleKind(KxDesignTarget::Planned slot)
{
    switch (slot) {
    case KxDesignTarget::kDistance:
        return kxNetDistance;
    case KxDesignTarget::kDirection:
        return kxNetDirection;
    case KxDesignTarget::kLevelled:
        return kxNetLevelled;
    case KxDesignTarget::kHeight:
        return kxNetHeight;
    case KxDesignTarget::kZenith:
        return kxNetZenith;
    default:
        return 0;
    }
}

/// The angle of a field in the suite's unit (mgon, or arc seconds as D.MMSS x 10000) in gon.
double AngleOfField(double number)
{
    // An entry of 5 mgon becomes 0.005 gon. In the other unit an entry of 10 becomes 0.0010 in
    // D.MMSS, which is 10 arc seconds or about 0.0031 gon.
    return KxNetWeightRule::AngleUnit() == 2 ? number * 0.001 : HexToDec(number * 0.0001, 1);
}
} // namespace kxdesignplan

KxDesignPlan::KxDesignPlan(KxProject& project, KxFeedback& feedback) : m_project(project), m_feedback(feedback) {}

const QString& KxDesignPlan::Module()
{
    static const QString module = QStringLiteral("Design");
    return module;
}

std::uint32_t KxDesignPlan::Mask(unsigned type)
{
    // The bits a point needs: 4 for the height in type 1, 3 for the position in type 2, and 7 for
    // both together.
    return type == 1 ? 4u : type == 2 ? 3u : 7u;
}

std::uint32_t KxDesignPlan::Validity(std::int64_t point) const
{
    // An unknown point yields 0, which fails each mask of Mask(), so callers may pass the -1 of
    // PointOf.
    if (point < 0 || point >= PointCount()) return 0;
    return m_project.GetPointValidity(point);
}

bool KxDesignPlan::IsPossible(unsigned type) const
{
    std::int64_t counts[3] = {0, 0, 0}; // position only, height only, both
    m_project.GetPointArray()->GetCount(counts);
    // Points with both parts count for either type. Two points with position only and one with
    // both allow type 2 (3 > 1) but not type 1 (1 > 1 fails); type 3 needs three complete points.
    if (type == 1) return counts[1] + counts[2] > 1;
    if (type == 2) return counts[0] + counts[2] > 1;
    return type == 3 && counts[2] > 2;
}

std::int64_t KxDesignPlan::PointCount() const
{
    return m_project.GetPointArray()->GetCount();
}

bool KxDesignPlan::HasValidDatum() const
{
    const KxDatum* datum = m_project.GetDatum();
    return datum && datum->IsValid(1);
}

void KxDesignPlan::Ask(const QString& text, const QString& argument) const
{
    // Tests for null and not for empty: a blank point name is still passed on as the argument, and
    // QString() alone stands for a text without one.
    if (argument.isNull())
        m_feedback.Ask(Module(), 0, kxdesignplan::kWarning, 0, text);
    else
        m_feedback.Ask(Module(), 0, kxdesignplan::kWarning, 0, text, argument);
}

bool KxDesignPlan::ReadRules(unsigned type, const QString& gyroText, const QString& slopeText)
{
    // Checked before anything is changed, so a refused type leaves the earlier type and rules in
    // place.
    if (!IsPossible(type)) {
        Ask(kxdesign::Text(29490), QString());
        return false;
    }
    m_type = type;
    for (int kind : {kxNetDistance, kxNetDirection, kxNetLevelled, kxNetHeight, kxNetZenith, kxNetBaseline}) {
        KxNetWeightRule rule(kind, false);
        Rule& r = m_rules[static_cast<std::size_t>(kind)];
        // Cleared first, so that values the rule does not fill are 0 and not left from an earlier
        // call.
        std::fill(std::begin(r.values), std::end(r.values), 0.0);
        r.mode = rule.GetRule(r.values, nullptr);
    }
    // Lengths are entered as thousandths: 3 becomes 0.003. CellText multiplies by 1000 on the way
    // back.
    m_slope = GetDouble(slopeText.trimmed()) * 0.001;
    m_gyro = kxdesignplan::AngleOfField(GetDouble(gyroText.trimmed()));
    return true;
}

std::optional<double> KxDesignPlan::BaselineSigma(const double station[3], const double delta[3], int component) const
{
    const KxDatum* datum = m_project.GetDatum();
    // This also covers a missing datum, so the pointer must not be used before this line.
    if (!HasValidDatum()) return std::nullopt;
    double from[3] = {0, 0, 0}, to[3] = {0, 0, 0};
    double grid[3] = {station[0], station[1], station[2]};
    double target[3] = {station[0] + delta[0], station[1] + delta[1], station[2] + delta[2]};
    if (!datum->TerrestrialToWgs(grid, from, 1, 0, nullptr) || !datum->TerrestrialToWgs(target, to, 1, 0, nullptr))
        return std::nullopt;
    // Works on a copy, because the values are filled in below and the rule is shared by later
    // calls.
    Rule rule = m_rules[kxNetBaseline];
    for (int i = 0; i < 3; ++i) {
        // Layout of the baseline rule's values: 6 to 8 take the station in WGS 84, 9 to 11 the
        // baseline as target minus station, and 12 to 14 receive the three standard deviations.
        // The result is therefore read at 12 + component, with component from 0 to 2.
        rule.values[6 + i] = from[i];
        rule.values[9 + i] = to[i] - from[i];
        rule.values[12 + i] = 0.0;
    }
    KxNetRuleSigma::Get(kxNetBaseline, rule.values, 0.0, rule.mode, 0.0);
    return rule.values[12 + component];
}

std::optional<double> KxDesignPlan::Sigma(std::int64_t station, std::int64_t target, KxDesignTarget::Planned slot) const
{
    const std::int64_t count = PointCount();
    // Both indices must exist and differ; a point observed from itself has no standard deviation.
    if (station < 0 || station >= count || target < 0 || target >= count || station == target) return std::nullopt;
    KxPointArray& points = *m_project.GetPointArray();
    double s[3] = {0, 0, 0}, t[3] = {0, 0, 0};
    points.GetPoint(station, &s[0], &s[1], &s[2]);
    points.GetPoint(target, &t[0], &t[1], &t[2]);
    const double delta[3] = {t[0] - s[0], t[1] - s[1], t[2] - s[2]};
    // The horizontal distance, without the height difference: 3 and 4 in the plane give 5 whatever
    // the heights.
    const double distance = std::sqrt(delta[0] * delta[0] + delta[1] * delta[1]);
    // Slope distance and bearing have one fixed value from ReadRules, whatever the distance. They
    // must be handled before RuleKind, which has no rule for them and would return 0.
    if (slot == KxDesignTarget::kSlopeDistance) return m_slope;
    if (slot == KxDesignTarget::kBearing) return m_gyro;
    if (kxdesignplan::IsBaseline(slot)) return BaselineSigma(s, delta, slot - KxDesignTarget::kBaselineX);
    const int kind = kxdesignplan::RuleKind(slot);
    Rule rule = m_rules[static_cast<std::size_t>(kind)];
    return KxNetRuleSigma::Get(static_cast<unsigned>(kind), rule.values, distance, rule.mode,
                               KxNetRuleSigma::kEarthRadius);
}

QString KxDesignPlan::SigmaText(std::int64_t station, std::int64_t target, KxDesignTarget::Planned slot) const
{
    const std::optional<double> sigma = Sigma(station, target, slot);
    // No standard deviation gives an empty cell, not a zero.
    return sigma ? CellText(*sigma, slot, false) : QString();
}

QString KxDesignPlan::CellText(double sigma, KxDesignTarget::Planned slot, bool stored)
{
    const unsigned quantity = KxDesignTarget::Quantity(slot);
    // The reverse of AngleOfField: 0.0015 gon is shown as 1.5 in mgon, otherwise the angle is
    // turned into D.MMSS and multiplied by 10000. The text is rounded, so reading it back can
    // differ slightly from the value passed in.
    if (kxdesignplan::IsAngle(slot)) {
        if (KxNetWeightRule::AngleUnit() == 2) return FormatDouble(sigma * 1000, KxNetWeightRule::Decimals(3, 3));
        return FormatDouble(DecToHex(sigma, 1, 9, 360) * 10000, KxNetWeightRule::Decimals(3, 4));
    }
    const int less = kxdesignplan::IsBaseline(slot) && stored ? 2 : 3;
    return FormatDouble(sigma * 1000, KxNetWeightRule::Decimals(quantity, less));
}

double KxDesignPlan::CellValue(const QString& text, KxDesignTarget::Planned slot)
{
    const double number = GetDouble(text.trimmed());
    return kxdesignplan::IsAngle(slot) ? kxdesignplan::AngleOfField(number) : number * 0.001;
}

std::int64_t KxDesignPlan::PointOf(const QString& name) const
{
    const QString trimmed = name.trimmed();
    // A blank name is answered here without a lookup; callers test for a negative index.
    if (trimmed.isEmpty()) return -1;
    return m_project.GetPointIndex(trimmed, nullptr);
}

QString KxDesignPlan::NameOf(std::int64_t point) const
{
    return m_project.GetPointName(point, 1).left(16).trimmed();
}

QString KxDesignPlan::FormatTarget(const KxDesignTarget& target) const
{
    QString row = NameOf(target.point) + u'|' + QString::number(target.group) + u'|';
    for (KxDesignTarget::Planned slot : kRowSlots) {
        // A value below the slot's tolerance leaves its cell empty, but the bar after it is still
        // written, so the later cells keep their columns.
        if (target.sigmas[slot] >= KxDesignTarget::Tolerance(slot, m_services))
            row += CellText(target.sigmas[slot], slot, true);
        row += u'|';
    }
    return row;
}

KxDesignTarget KxDesignPlan::ParseTarget(const QString& row) const
{
    const QStringList cells = kxdesignplan::Cells(row);
    KxDesignTarget target;
    target.point = PointOf(cells[0]);
    target.group = static_cast<int>(GetInt(cells[1].trimmed()));
    for (std::size_t i = 0; i < kRowSlots.size(); ++i) {
        const QString& cell = cells[static_cast<qsizetype>(i) + 2];
        // Cells follow the order of kRowSlots, while sigmas is indexed by the slot itself. An
        // empty cell becomes 0.0, meaning not planned.
        target.sigmas[kRowSlots[i]] = cell.trimmed().isEmpty() ? 0.0 : CellValue(cell, kRowSlots[i]);
    }
    return target;
}

bool KxDesignPlan::IsValidRow(const QString& row) const
{
    const KxDesignTarget target = ParseTarget(row);
    // Groups are single digits, which BuildStation relies on for its ten counters.
    if (target.point < 0 || target.group < 0 || target.group > 9) return false;
    const auto& s = target.sigmas;
    double sum = 0;
    // Just the quantities that fit the network type count: in type 1 a row with nothing but a
    // distance sums to 0 and is not valid.
    if (m_type == 1)
        sum = s[KxDesignTarget::kLevelled] + s[KxDesignTarget::kHeight];
    else if (m_type == 2)
        sum = s[KxDesignTarget::kDistance] + s[KxDesignTarget::kDirection] + s[KxDesignTarget::kBearing];
    else
        for (double v : s)
            sum += v;
    // Whatever the type, the sum is held against the tolerance of height differences.
    return sum > KxDesignTarget::Tolerance(KxDesignTarget::kLevelled, m_services);
}

bool KxDesignPlan::IsEmptyRow(const QString& row)
{
    // The group alone plans nothing: the row ">>" appends keeps the group of the row before it.
    const QStringList cells = kxdesignplan::Cells(row);
    for (int i = 0; i < kxdesignplan::kCells; ++i)
        if (i != 1 && !cells[i].trimmed().isEmpty()) return false;
    return true;
}

QString KxDesignPlan::Recalculate(const QString& row, std::int64_t station) const
{
    const QStringList cells = kxdesignplan::Cells(row);
    const std::int64_t target = PointOf(cells[0]);
    QString text = cells[0] + u'|' + cells[1] + u'|';
    for (std::size_t i = 0; i < kRowSlots.size(); ++i) {
        // A filled cell marks a planned observation, and its old number is replaced by the one
        // from the rules. Empty cells stay empty, so the choice of observations survives; an
        // unknown target empties the row's values.
        if (!cells[static_cast<qsizetype>(i) + 2].isEmpty() && target >= 0)
            text += SigmaText(station, target, kRowSlots[i]);
        text += u'|';
    }
    return text;
}

bool KxDesignPlan::CheckPoint(std::int64_t point, const QString& text, bool station, bool messages) const
{
    const std::uint32_t mask = Mask(m_type);
    const bool exists = point >= 0 && point < PointCount();
    // The whole mask must be present: a point with a height only has 4, and 4 & 3 is 0, so it
    // fails in type 2.
    if (exists && (Validity(point) & mask) == mask) return true;
    if (!messages) return false;
    const QString name = text.left(16).trimmed();
    if (!exists)
        Ask(station ? kxdesign::Text(29491) : kxdesign::Text(29496), name);
    else
        Ask(station ? kxdesign::Text(29492) : kxdesign::Text(29497), name);
    return false;
}

KxDesignPlan::Built KxDesignPlan::BuildStation(const QString& stationText, const QStringList& rows, bool checks) const
{
    // The result has three forms: a station, a failure with its message, or neither when there was
    // nothing to build. Callers must tell the last two apart by the failed flag.
    Built built;
    if (rows.isEmpty()) return built;
    const std::int64_t point = PointOf(stationText);
    if (point < 0 || !CheckPoint(point, stationText, true, checks)) return built;
    KxDesignStation station;
    station.point = point;
    std::array<int, 10> directions{};
    for (int row = 0; row < rows.size(); ++row) {
        if (IsEmptyRow(rows[row])) continue;
        const KxDesignTarget target = ParseTarget(rows[row]);
        // Without checks a row may carry some other group, so the range is tested here to protect
        // the array index.
        if (std::abs(target.sigmas[KxDesignTarget::kDirection]) > 1e-10 && target.group >= 0 && target.group <= 9)
            ++directions[static_cast<std::size_t>(target.group)];
        // The checks build on one another, so a row gets one message at most: first the point,
        // then that it is not the station itself, then that something is planned. The first bad
        // row ends the build.
        if (checks) {
            const QString name = kxdesignplan::Cells(rows[row])[0];
            bool ok = CheckPoint(target.point, name, false, true);
            if (ok && target.point == point) {
                Ask(kxdesign::Text(29493), stationText.left(16).trimmed());
                ok = false;
            }
            if (ok && !KxDesignStation::IsPlanned(target, m_services)) {
                Ask(kxdesign::Text(29494), name.left(16).trimmed());
                ok = false;
            }
            if (!ok) {
                built.failed = true;
                built.failedRow = row;
                return built;
            }
        }
        station.targets.push_back(target);
    }
    // Directions of one station must share a group. Directions in groups 1 and 2 leave two
    // counters above 0 and are refused; no row is named, as the fault lies between rows.
    if (checks && std::count_if(directions.begin(), directions.end(), [](int n) { return n > 0; }) > 1) {
        Ask(kxdesign::Text(29495), stationText.left(16).trimmed());
        built.failed = true;
        return built;
    }
    // Rows that were all empty give no station and no failure.
    if (!station.targets.empty()) built.station = std::move(station);
    return built;
}

void KxDesignPlan::ImportObservation(std::vector<KxDesignStation>& stations, const KxNetwork& network,
                                     std::int64_t first, int components) const
{
    const KxNetObs& obs = network.GetObs(first);
    const std::uint32_t mask = Mask(m_type);
    // Observations number their points from 1, hence the - 1; the result is the index in the
    // project.
    const std::int64_t from = network.GetPointIndex(obs.from - 1);
    const std::int64_t to = network.GetPointIndex(obs.to - 1);
    if ((Validity(from) & mask) != mask || (Validity(to) & mask) != mask) return;
    KxDesignStation* station = nullptr;
    for (KxDesignStation& s : stations) {
        // A station may occur several times, one per direction set. The record joins the first
        // entry whose leading target has no direction or carries the record's group, so a distance
        // of group 2 skips the entry with the directions of group 1. The test for empty targets
        // must precede front().
        if (s.point != from || s.targets.empty()) continue;
        const KxDesignTarget& head = s.targets.front();
        if (head.sigmas[KxDesignTarget::kDirection] < 1e-6 || head.group == obs.group) {
            station = &s;
            break;
        }
    }
    if (!station) {
        station = &stations.emplace_back();
        station->point = from;
    }
    double sigma[3] = {obs.sigma, 0, 0};
    // The components of a baseline lie in consecutive records, so first must be the record of the
    // X component.
    for (int i = 1; i < components; ++i)
        sigma[i] = network.GetObs(first + i).sigma;
    station->AddObservation(obs.type, to, obs.group, sigma, m_services);
}

std::vector<KxDesignStation> KxDesignPlan::ImportNetwork(const KxNetwork& network) const
{
    std::vector<KxDesignStation> stations;
    const unsigned kind = network.GetType();
    // A vertical network holds nothing for a plan design and the other way round, so the list
    // stays empty.
    if ((kind == 1 && m_type == 2) || (kind == 2 && m_type == 1)) return stations;
    const std::uint32_t mask = Mask(m_type);
    auto qualifies = [&](std::int64_t netIndex) { return (Validity(network.GetPointIndex(netIndex)) & mask) == mask; };
    // Direction sets come first, because ImportObservation matches the later records against the
    // groups of the stations made here.
    if (m_type != 1) {
        for (std::int64_t n = 0; n < network.GetSetCount(); ++n) {
            std::int64_t size = 0;
            const std::int64_t start = network.GetSetStart(n, &size);
            // The start is tested before the record is read. A set with a single direction fixes
            // no angle and is passed over.
            if (start < 0 || size < 2 || !qualifies(network.GetObs(start).from - 1)) continue;
            KxDesignStation station;
            station.point = network.GetPointIndex(network.GetObs(start).from - 1);
            for (std::int64_t k = start; k < start + size; ++k) {
                const KxNetObs& obs = network.GetObs(k);
                if (!qualifies(obs.to - 1)) continue;
                KxDesignTarget& target = station.targets.emplace_back();
                target.point = network.GetPointIndex(obs.to - 1);
                target.group = obs.group;
                target.sigmas[KxDesignTarget::kDirection] = obs.sigma;
            }
            // Targets that lack the needed coordinates were dropped above, so the size is tested
            // again: a set of three with two unusable targets is left out.
            if (station.targets.size() > 1) stations.push_back(std::move(station));
        }
    }
    std::vector<int> kinds;
    if (m_type != 1) kinds.insert(kinds.end(), {kxNetDistance, kxNetBearing});
    if (m_type != 2) kinds.insert(kinds.end(), {kxNetLevelled, kxNetHeight});
    if (m_type == 3) kinds.insert(kinds.end(), {kxNetSlopeDistance, kxNetZenith});
    // Without a valid datum BaselineSigma has no values to give, so baselines are not taken over
    // either.
    if (m_type == 3 && HasValidDatum()) kinds.push_back(kxNetBaseline);
    for (int type : kinds) {
        std::int64_t count = 0;
        const std::int64_t first = network.GetObsBlock(type, &count);
        const int components = type == kxNetBaseline ? 3 : 1;
        // Steps over whole observations and leaves an incomplete rest: 7 baseline records give i =
        // 0 and 3, and at 6 the sum 9 exceeds 7.
        for (std::int64_t i = 0; i + components <= count; i += components)
            ImportObservation(stations, network, first + i, components);
    }
    return stations;
}
