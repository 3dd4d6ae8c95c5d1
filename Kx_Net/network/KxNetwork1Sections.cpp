// KxNetwork1: the section lines of the levelling network and the section file that the section plans read.

#include "network/KxNetwork1.h"

#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"

#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <span>

namespace kxnetwork1sections
{
// Pads on the left but never cuts: a number wider than its column makes the record longer and
// shifts the columns after it.
QString Number(double value, int width, int decimals)
{
    return QString::number(value, 'f', decimals).rightJustified(width);
}
} // namespace kxnetwork1sections

bool KxNetwork1::PrepareSectionData()
{
    const std::size_t n = static_cast<std::size_t>(GetNetPointCount());
    const std::vector<double>& adjusted = ProvisionalCoordinates();
    // Cleared before the test, so a false result leaves no lines or heights of an earlier
    // adjustment behind.
    FreeSectionLines();
    if (n == 0 || adjusted.size() != 3 * n) return false;
    m_storeHeights.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        GetNetPointCoords(static_cast<std::int64_t>(i), nullptr, nullptr, &m_storeHeights[i]);
    m_adjustedHeights.assign(adjusted.begin() + static_cast<std::ptrdiff_t>(2 * n), adjusted.end());
    std::vector<KxNetSectionLines::Leg> legs;
    for (const int type : {kxNetLevelled, kxNetHeight}) {
        std::int64_t count = 0;
        const std::int64_t start = GetObsBlock(type, &count);
        for (std::int64_t k = start; k < start + count; ++k) {
            const KxNetObs& obs = GetObs(k);
            // Observations count network points from 1, while the legs count from 0. An end
            // outside 1 to n drops the observation.
            if (obs.from >= 1 && obs.to >= 1 && obs.from <= GetNetPointCount() && obs.to <= GetNetPointCount())
                legs.push_back({obs.from - 1, obs.to - 1});
        }
    }
    const std::span<const double> east(adjusted.data(), n);
    const std::span<const double> north(adjusted.data() + n, n);
    m_sectionLines = KxNetSectionLines::Build(legs, east, north, [this](std::int64_t a, std::int64_t b) {
        return KxPointArray::CompareName(GetNetPointName(a), GetNetPointName(b));
    });
    return true;
}

// Leaves the folder, the section list and the count alone, so a file already written can still be
// plotted.
void KxNetwork1::FreeSectionLines()
{
    m_loadedLines = false;
    m_sectionLines.clear();
    m_storeHeights.clear();
    m_adjustedHeights.clear();
}

QString KxNetwork1::GetSectionFile() const
{
    return m_sectionFolder ? m_sectionFolder->filePath(QStringLiteral("!DA!.TMP")) : QString();
}

// Measures with the point store's positions, as the running distances in the file do, whereas
// GetSectionLengths uses the adjusted ones.
double KxNetwork1::ProposeSectionScale() const
{
    const std::size_t n = static_cast<std::size_t>(GetNetPointCount());
    std::vector<double> east(n), north(n);
    for (std::size_t i = 0; i < n; ++i)
        GetNetPointCoords(static_cast<std::int64_t>(i), &east[i], &north[i], nullptr);
    double longest = 0;
    for (const KxNetSectionLines::Line& line : m_sectionLines)
        longest = std::max(longest, KxNetSectionLines::Length(line, east, north));
    return KxNetSectionLines::ProposeScale(longest);
}

std::int64_t KxNetwork1::PrepareSectionPlan(const std::vector<bool>* pointMarks, const std::vector<bool>* legMarks)
{
    m_sectionList.clear();
    m_sectionCount = 0;
    // Lines loaded from polylines are kept together with the heights prepared for them. Otherwise
    // the lines are rebuilt from the observations.
    if (!m_loadedLines) PrepareSectionData();
    std::size_t entries = 0;
    for (const KxNetSectionLines::Line& line : m_sectionLines)
        entries += line.size();
    if (entries < 2) return -1;
    m_sectionScale = ProposeSectionScale();
    // A folder of this network's own: no other session or planted link shares the fixed file name.
    if (!m_sectionFolder || !m_sectionFolder->isValid()) m_sectionFolder = std::make_unique<QTemporaryDir>();
    if (!m_sectionFolder->isValid() || !WriteSectionFile(GetSectionFile(), pointMarks, legMarks)) {
        // WriteSectionFile fills the list and the count while it composes the text, so a failed
        // write has to undo both.
        m_sectionList.clear();
        m_sectionCount = 0;
        return 0;
    }
    return m_sectionCount;
}

bool KxNetwork1::WriteSectionFile(const QString& path, const std::vector<bool>* pointMarks,
                                  const std::vector<bool>* legMarks)
{
    using kxnetwork1sections::Number;
    const int decimals = Services().GetDecimals(1);
    // A null list, or one too short for the index, counts as unmarked.
    const auto marked = [](const std::vector<bool>* marks, std::size_t k) {
        return marks && k < marks->size() && (*marks)[k] ? u'+' : u' ';
    };
    QString text;
    // Runs on across the lines and indexes the leg marks, while point marks go by network index.
    // After a first line of 3 points, the second point of the next line has position 4.
    std::size_t position = 0;
    for (const KxNetSectionLines::Line& line : m_sectionLines) {
        const QString header = GetNetPointName(line.front()) + u'-' + GetNetPointName(line.back());
        text += header + QStringLiteral("\r\n");
        // The leading "-" is the slot in which BuildPlot looks for "+".
        m_sectionList += u'-' + header;
        ++m_sectionCount;
        double distance = 0, lastX = 0, lastY = 0;
        for (std::size_t k = 0; k < line.size(); ++k, ++position) {
            const auto i = static_cast<std::size_t>(line[k]);
            double x = 0, y = 0;
            GetNetPointCoords(line[k], &x, &y, nullptr);
            if (k > 0) {
                const double leg = std::hypot(x - lastX, y - lastY);
                // Points closer than 1 mm are set 100 m apart so that they do not coincide in the
                // section: legs of 50 m and 0 m give the distances 0, 50 and 150.
                distance += leg < 0.001 ? 100.0 : leg;
            }
            lastX = x;
            lastY = y;
            // With 16-character names the columns add up to 16 + 1 + 9 + 1 + 11 + 1 + 11 + 12 + 12
            // = 74.
            text += GetNetPointName(line[k]) + marked(pointMarks, i) + Number(distance, 9, 3) +
                    marked(legMarks, position) + Number(m_storeHeights[i], 11, decimals) + u' ' +
                    Number(m_adjustedHeights[i], 11, decimals) + Number(x, 12, 3) + Number(y, 12, 3) +
                    QStringLiteral("\r\n");
        }
    }
    text += QChar(26);
    // QSaveFile replaces the target only on commit, which also reports an earlier write error, so
    // a failure leaves the previous file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    return file.commit();
}
