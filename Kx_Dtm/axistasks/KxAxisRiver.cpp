/*
 * Derives a river axis from cross sections whose end points are recognised by name, and writes or
 * stores the result. FindCrossSections fills the section list that Compute's indices refer to;
 * Compute keeps the chosen nominal stations and the new axis side by side as the current result.
 * StationPairLines and WriteStationFile read that result, while Store moves the axis out of the
 * object, so the station file has to be written before storing. Compute discards the previous
 * result first, even when it then fails.
 */
#include "axistasks/KxAxisRiver.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kxaxisriver
{
const QString kModule = QStringLiteral("AxisDlg");
// Both bits are required: the tests compare the masked value with the whole mask, so a validity of
// 1 or 2 alone does not count as a position, while 7 does.
constexpr std::uint32_t kPositionBits = 3;
/// The standard data-file type of the station-pair file.
constexpr int kFileType = -1;
constexpr int kOverwrite = 4;
constexpr int kAppend = 5;
/// The last character before the side digit.
constexpr int kLastStationChar = 14;

/// The station of the characters: digits with at most one decimal point.
bool ReadStation(const QString& text, double* station)
{
    int digits = 0, points = 0;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (c == u'.')
            ++points;
        else
            return false;
    }
    if (digits == 0 || points > 1) return false;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return false;
    if (station) *station = value;
    return true;
}

/// The end points read from the names of one station: the first point of each side in point order.
struct ReadEnds
{
    std::int64_t left = -1;
    std::int64_t right = -1;
};

/// The point of the name with a position; -1 when there is none.
std::int64_t PointOfName(const KxProject& project, const QString& name)
{
    const std::int64_t index = project.GetPointIndex(name, nullptr);
    if (index < 0) return -1;
    return (project.GetPointValidity(index) & kPositionBits) == kPositionBits ? index : -1;
}
} // namespace kxaxisriver

KXW_REGISTER_RESOURCES(KxAxisRiver)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxAxisRiver::kTooFewText,
                QString::fromUtf8("Es wurden weniger als 2 Querprofile gefunden!\n\nDie Endpunkte eines Querprofiles "
                                  "haben den Namen 'HMsssssX' mit sssss=Station und X=1 für linkes Ufer sowie X=2 "
                                  "für rechtes Ufer"));
    r.AddString(module, KxAxisRiver::kListTitleText, QStringLiteral("Beteiligte Querprofile"));
    r.AddString(module, KxAxisRiver::kFileNameText, QStringLiteral("Flussprofile.DAT"));
    r.AddString(module, KxAxisRiver::kSpacingText,
                QString::fromUtf8("Die tatsächlichen Stationen weichen von den Nennstationen erheblich ab."));
    r.AddString(module, KxAxisRiver::kSwappedText,
                QString::fromUtf8("Anfangs- und Endpunkte der Querprofile (links und rechts der Flussachse) sind "
                                  "wahrscheinlich vertauscht."));
}

KxAxisRiver::KxAxisRiver(KxFeedback& feedback) : m_feedback(feedback) {}

// Defined here, where KxAxis is a complete type, as destroying a std::unique_ptr to it requires.
KxAxisRiver::~KxAxisRiver() = default;

// ---- Names ----------------------------------------------------------------------------------------------------

int KxAxisRiver::ReadRiverPointName(const QString& name, double* station)
{
    using namespace kxaxisriver;
    // Shorter names are padded on the left and longer ones lose their front, so the side digit
    // sits in the last position either way.
    const QString field = name.rightJustified(kNameLength, u' ').right(kNameLength);
    const QChar side = field[kNameLength - 1];
    if (side != u'1' && side != u'2') return 0;
    // Each HM is tried from the left until everything between it and the side digit reads as a
    // station. HMHM1002 fails at the first HM, since HM100 is no number, and yields station 100,
    // side 2, at the second.
    for (qsizetype at = field.indexOf(QLatin1String("HM")); at >= 0 && at <= kLastStationChar;
         at = field.indexOf(QLatin1String("HM"), at + 1)) {
        if (ReadStation(field.mid(at + 2, kLastStationChar + 1 - (at + 2)), station)) return side == u'1' ? 1 : 2;
    }
    return 0;
}

int KxAxisRiver::MakeRiverPointName(double station, QString& name, int side)
{
    name.clear();
    if ((side != 1 && side != 2) || !std::isfinite(station) || station < 0.0 || station >= 1e12) return 0;
    QString text = QString::number(std::round(station * 1000.0) / 1000.0, 'f', 3);
    // Three decimals guarantee a point that stops the loop, so 100.000 becomes 100 and not 1;
    // 125.500 on side 1 ends as HM125.51.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    const QString made = QStringLiteral("HM") + text + QString::number(side);
    if (made.size() > kNameLength) return 0;
    name = made.rightJustified(kNameLength, u' ');
    return 1;
}

// ---- Finding the cross sections ---------------------------------------------------------------------------------

std::int64_t KxAxisRiver::FindCrossSections(const KxProject& project)
{
    using namespace kxaxisriver;
    m_sections.clear();
    // The stations ascending, each with the end points its names gave first.
    std::map<double, ReadEnds> stations;
    const std::int64_t count = project.GetPointCount();
    for (std::int64_t i = 0; i < count; ++i) {
        if ((project.GetPointValidity(i) & kPositionBits) != kPositionBits) continue;
        double station = 0.0;
        const int side = ReadRiverPointName(project.GetPointName(i, 1), &station);
        if (side == 0) continue;
        // Finds the first key not below station - kSameStation; if it is also not above station +
        // kSameStation the point joins that entry, whose key stays the station read first.
        auto near = stations.lower_bound(station - kSameStation);
        if (near == stations.end() || near->first > station + kSameStation)
            near = stations.emplace(station, ReadEnds()).first;
        std::int64_t& end = side == 1 ? near->second.left : near->second.right;
        if (end < 0) end = i;
    }
    if (stations.size() < 2) return 0;
    for (const auto& [station, ends] : stations) {
        QString leftName, rightName;
        // The point bearing the name MakeRiverPointName produces wins over the one the scan met
        // first. If HM100.01 comes before HM1001, both read as station 100 on side 1, and HM1001
        // is taken.
        std::int64_t left = MakeRiverPointName(station, leftName, 1) ? PointOfName(project, leftName) : -1;
        std::int64_t right = MakeRiverPointName(station, rightName, 2) ? PointOfName(project, rightName) : -1;
        if (left < 0) left = ends.left;
        if (right < 0) right = ends.right;
        // A section needs both banks; stations with a single side are dropped, which is why the
        // count is tested again after the loop.
        if (left < 0 || right < 0) continue;
        const KxPoint3D a = project.GetPoint3D(left), b = project.GetPoint3D(right);
        KxRiverSection section;
        section.station = station;
        section.line = KxLine(a.x, a.y, b.x, b.y);
        section.left = left;
        section.right = right;
        m_sections.push_back(section);
    }
    if (m_sections.size() < 2) m_sections.clear();
    return static_cast<std::int64_t>(m_sections.size());
}

void KxAxisRiver::TellTooFew()
{
    m_feedback.Ask(kxaxisriver::kModule, kHelpId, kStopPicture, 0, kTooFewText);
}

// ---- The computation ------------------------------------------------------------------------------------------

void KxAxisRiver::DropResult()
{
    m_result.reset();
    m_chosen.clear();
    m_warning = 0;
    m_meanDifference = 0.0;
}

int KxAxisRiver::Compute(const std::vector<std::int64_t>& chosen, double crossing, const QString& name,
                         KxReports* reports)
{
    DropResult();
    std::vector<KxLine> lines;
    for (const std::int64_t index : chosen) {
        // Out-of-range indices are skipped. m_chosen and lines grow together, so entry i of both
        // belongs to the same section, and the count below sees valid sections only.
        if (index < 0 || index >= static_cast<std::int64_t>(m_sections.size())) continue;
        m_chosen.push_back(m_sections[std::size_t(index)].station);
        lines.push_back(m_sections[std::size_t(index)].line);
    }
    if (m_chosen.size() < 2) {
        m_chosen.clear();
        TellTooFew();
        return 0;
    }
    m_result = std::make_unique<KxAxis>(name);
    m_meanDifference = m_result->CreateFromCrossLines(lines, m_chosen, m_chosen.front(), crossing, &m_warning, reports);
    // A warning is told to the user but does not discard the axis; the return value stays 1 and
    // m_warning keeps the code.
    if (m_warning == kSwappedWarning)
        m_feedback.Ask(kxaxisriver::kModule, kHelpId, kStopPicture, 0, kSwappedText);
    else if (m_warning != 0)
        m_feedback.Ask(kxaxisriver::kModule, kHelpId, kStopPicture, 0, kSpacingText);
    return 1;
}

// ---- The station-pair file ------------------------------------------------------------------------------------

std::vector<QString> KxAxisRiver::StationPairLines() const
{
    std::vector<QString> lines;
    if (!m_result) return lines;
    const std::int64_t n = m_result->GetHzElementCount();
    const auto line = [](double station, double nominal) { return QString::asprintf("%.4f  %.4f", station, nominal); };
    // Element i is taken to begin at chosen section i. Three sections with two elements give the
    // starts of elements 0 and 1 here, and the end of element 1 is paired with the third station
    // after the loop.
    for (std::int64_t i = 0; i < n && std::size_t(i) < m_chosen.size(); ++i) {
        double s1 = 0.0, s2 = 0.0;
        m_result->GetElementMinMaxStation(i, &s1, &s2);
        lines.push_back(line(s1, m_chosen[std::size_t(i)]));
    }
    if (n > 0 && std::size_t(n) < m_chosen.size()) {
        double s1 = 0.0, s2 = 0.0;
        m_result->GetElementMinMaxStation(n - 1, &s1, &s2);
        lines.push_back(line(s2, m_chosen[std::size_t(n)]));
    }
    return lines;
}

bool KxAxisRiver::WriteStationFile(const QString& path, int mode) const
{
    using namespace kxaxisriver;
    const std::vector<QString> lines = StationPairLines();
    // Returns before Open, so without a result an existing file at the path is left alone.
    if (lines.empty()) return false;
    KxStdFile file;
    file.SetType(kFileType);
    file.SetFeedback(&m_feedback);
    // The qualified call reaches KxFile's own SetFeedback, which the unqualified call above need
    // not do.
    file.KxFile::SetFeedback(&m_feedback);
    file.SetAppendSafely(true);
    file.SetWriteBuffered(true);
    if (!file.Open(path, mode == kAppend ? kAppend : kOverwrite)) return false;
    bool written = file.SetComment(QString(), 1, 1) != 0;
    for (std::size_t i = 0; written && i < lines.size(); ++i)
        written = file.KxFile::Write(lines[i], 0) != 0;
    // A failed write is not renamed over the old file.
    const bool closed = file.Close(1) != 0;
    return written && closed;
}

// ---- Storing --------------------------------------------------------------------------------------------------

std::int64_t KxAxisRiver::Store(KxProject& project, KxAxesFacade& axes)
{
    if (!m_result) return -1;
    project.StartUndoGroup(0, 0);
    const int lock = project.LockEdit(0);
    // Kept for the lookup after the move, which leaves m_result null; a second Store therefore
    // returns -1.
    const KxAxis* stored = m_result.get();
    axes.ReplaceAxis(-1, std::move(m_result), -1, 1, nullptr, nullptr, m_feedback);
    const std::int64_t index = axes.GetAxis(stored);
    project.CloseUndoGroup();
    // Hands back the value the first LockEdit returned, and does so only after the undo group is
    // closed.
    project.LockEdit(lock);
    return index;
}
