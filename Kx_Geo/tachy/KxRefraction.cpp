#include "tachy/KxRefraction.h"

#include "app/KxReports.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxFeedback.h"
#include "files/KxPersistence.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
/// Entries of a table file closer than this (days, about 6 seconds) to the entry before them are dropped.
constexpr double kRefraTimeGap = 7e-5;
} // namespace

namespace
{
const QString kRefractionSection = QStringLiteral("Refraction");
const QString kRefractionFileKey = QStringLiteral("FILENAME");
} // namespace

KxRefraction::KxRefraction(double constant, KxPersistence* settings) : m_constant(constant), m_settings(settings)
{
    if (m_settings)
        m_settings->LoadKey(2, kRefractionSection, kRefractionFileKey, &m_fileName);
}

KxRefraction::~KxRefraction()
{
    if (m_settings)
        m_settings->SaveKey(2, kRefractionSection, kRefractionFileKey, &m_fileName, KxFeedback::Silent());
}

double KxRefraction::GetCoefficient(double time) const
{
    if (m_mode != 1 || m_entries.size() < 2)
        return m_constant;
    if (time <= m_entries.front().first)
        return m_entries.front().second;
    if (time >= m_entries.back().first)
        return m_entries.back().second;
    size_t i = m_entries.size() - 2;
    while (i > 0 && time < m_entries[i].first)
        --i;
    const auto& [t0, v0] = m_entries[i];
    const auto& [t1, v1] = m_entries[i + 1];
    return v0 + (v1 - v0) * (time - t0) / (t1 - t0);
}

bool KxRefraction::SetConstant(double k, KxFeedback& feedback)
{
    m_constant = k;
    if (m_projectLink)
        return m_projectLink(k, feedback);
    if (k >= -2 && k <= 2)
        return true;
    const QString text = kxw::Format(QStringLiteral("Der Refraktionskoeffizient scheint mit %.2f außerhalb des "
                                                    "üblichen Wertebereiches (der Refraktionskoeffizient beträgt "
                                                    "etwa 0.13).\n\nSoll der angegebene Wert trotzdem verwendet "
                                                    "werden?|&Ja|&Nein"),
                                     k);
    return feedback.Ask(QStringLiteral("Refract"), 0, 1080, 0, text) == 1;
}

QString KxRefraction::GetDescription() const
{
    return m_mode == 0 ? kxw::Format(kxtachy::Text(22053), m_constant) : kxtachy::Text(22054);
}

void KxRefraction::GetValueRange(double& min, double& max) const
{
    min = max = 0;
    if (m_entries.empty())
        return;
    const auto [low, high] = std::minmax_element(m_entries.begin(), m_entries.end(),
                                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    min = low->second;
    max = high->second;
}

int64_t KxRefraction::Insert(double time, double value)
{
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), time,
                                     [](double t, const auto& entry) { return t < entry.first; });
    const auto inserted = m_entries.emplace(at, time, value);
    return static_cast<int64_t>(inserted - m_entries.begin());
}

bool KxRefraction::IsEqual(const KxRefraction* other) const
{
    if (!other || other->m_entries.size() != m_entries.size())
        return false;
    return std::memcmp(m_entries.data(), other->m_entries.data(), m_entries.size() * sizeof(m_entries[0])) == 0;
}

void KxRefraction::Copy(const KxRefraction& other)
{
    m_mode = other.m_mode;
    m_constant = other.m_constant;
    m_fileName = other.m_fileName;
    m_entries = other.m_entries;
}

bool KxRefraction::LoadTable(const QString& path, KxReports* reports)
{
    KxFile file;
    if (!file.Open(path, 1))
        return false;
    QString line;
    for (uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number) {
        line.truncate(47);
        if (line.startsWith(u'!'))
            continue;
        KxTime time;
        if (line.size() < 16 || !time.SetTime(line.left(16), QStringLiteral("dmyHM"))) {
            if (reports)
                kxtachy::Report(*reports, 2, QStringLiteral("Refract"), 22062u, path, static_cast<int64_t>(number));
            continue;
        }
        Insert(time.GetTime(0), GetDouble(line.mid(16, 8).trimmed(), 0, 0, 1));
    }
    file.Close();
    RemoveNearDuplicates();
    m_fileName = path;
    return true;
}

void KxRefraction::RemoveNearDuplicates()
{
    // Each entry is measured against its neighbour in the sorted table, not against the last one kept: a run of
    // entries a few seconds apart collapses into its first one however long it is.
    std::vector<std::pair<double, double>> kept;
    kept.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (i == 0 || m_entries[i].first - m_entries[i - 1].first >= kRefraTimeGap)
            kept.push_back(m_entries[i]);
    }
    m_entries = std::move(kept);
}

bool KxRefraction::SaveTable(const QString& path, int mode)
{
    KxFile file;
    if (!file.Open(path, mode == 5 ? 5 : 4))
        return false;
    file.Write(QStringLiteral("! ") + kxtachy::Text(22055));
    for (const auto& [t, value] : m_entries) {
        KxTime time;
        time.SetTime(t, 0);
        const QString text = time.Format(QStringLiteral("%2d-%2m-%2y   %2H:%2M")) +
                             QString::number(value, 'f', 2).rightJustified(6, u' ');
        if (!file.Write(text))
            break;
    }
    if (!file.Close(1))
        return false;
    m_fileName = path;
    return true;
}

void KxRefraction::ListRefraction(KxReports& reports, double earthRadius) const
{
    const QString radius = earthRadius > 0 ? QString::number(earthRadius, 'f', 8) : QString();
    if (m_mode == 0) {
        if (!reports.LoadTemplate(QStringLiteral("Raw.ListRefraction1"), 0))
            return;
        reports.SetListValue(QStringLiteral("CONST"), m_constant);
        reports.SetListValue(QStringLiteral("EARTHRAD"), radius);
        reports.OutputList(1);
        return;
    }
    if (!reports.LoadTemplate(QStringLiteral("Raw.ListRefraction2"), 0))
        return;
    reports.SetListValue(QStringLiteral("$FILE"), m_fileName);
    reports.SetListValue(QStringLiteral("EARTHRAD"), radius);
    for (const auto& [t, value] : m_entries) {
        KxTime time;
        time.SetTime(t, 0);
        reports.SetListValue(QStringLiteral("$DATE"), time.FormatDate());
        reports.SetListValue(QStringLiteral("$TIME"), time.FormatTime());
        reports.SetListValue(QStringLiteral("VALUE"), value);
    }
    reports.OutputList(1);
}
