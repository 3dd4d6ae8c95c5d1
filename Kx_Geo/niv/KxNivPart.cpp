#include "niv/KxNivPart.h"

#include "objects/KxObjectTypes.h"
#include "rawfile/KxNivFile.h"

namespace kxnivpart
{
constexpr int kLineRecord = 15;
constexpr int kInvertedShift = 10;
/// A sight distance under this counts as kUnknownDistance.
constexpr double kShortestDistance = 0.001;
constexpr double kUnknownDistance = 20.0;

/// A record not taken that breaks the section it stands in: a sight or a line record, or a line whose code cannot
/// be read. The section is not bridged over the gap; the next back sight on a named point starts anew.
bool BreaksSection(const KxNivRecord& record)
{
    return record.damaged && (record.code < 0 || record.code == kLineRecord || record.code >= 20);
}

bool IsNamed(const KxNivPart::Sight& sight)
{
    return !KxNivFile::IsChangePoint(sight.name);
}

KxObsTarget LevelledTarget(const KxNivPart::Sight& sight, double distance, double dH, int setUps)
{
    KxObsTarget t;
    t.name = sight.name.trimmed();
    t.flags = kxObsDistance | kxObsHeight;
    t.e = distance;
    t.dH = dH;
    t.sigmaE = -double(setUps);
    t.objInfo = sight.info;
    return t;
}
} // namespace kxnivpart

QString KxNivPart::GetFirstName() const
{
    return m_sights.isEmpty() ? QString() : m_sights.front().name.trimmed();
}

QString KxNivPart::GetLastName() const
{
    return m_sights.isEmpty() ? QString() : m_sights.back().name.trimmed();
}

double KxNivPart::GetDistanceSum() const
{
    double sum = 0;
    for (const Sight& s : m_sights) {
        if (s.kind != kBack && s.kind != kFore) continue;
        sum += s.distance < kxnivpart::kShortestDistance ? kxnivpart::kUnknownDistance : s.distance;
    }
    return sum;
}

double KxNivPart::GetHeightDifference() const
{
    double dH = 0;
    for (const Sight& s : m_sights) {
        if (s.kind == kBack) dH += s.reading;
        else if (s.kind == kFore) dH -= s.reading;
    }
    return dH;
}

bool KxNivPart::BuildTargets()
{
    m_record.targets.clear();
    ReleaseSort();
    if (m_sights.isEmpty()) return false;
    const Sight& first = m_sights.front();
    SetName(first.name.trimmed());
    SetInfo(first.info);
    double distance = first.distance;
    double dH = first.reading;
    int setUps = 1;
    for (qsizetype i = 1; i < m_sights.size(); ++i) {
        const Sight& s = m_sights[i];
        switch (s.kind) {
        case kBack:
            distance += s.distance;
            dH += s.reading;
            ++setUps;
            break;
        case kFore:
            distance += s.distance;
            dH -= s.reading;
            if (kxnivpart::IsNamed(s)) m_record.targets.append(kxnivpart::LevelledTarget(s, distance, dH, setUps));
            break;
        case kSide:
            if (kxnivpart::IsNamed(s))
                m_record.targets.append(kxnivpart::LevelledTarget(s, distance + s.distance, dH - s.reading, setUps));
            break;
        default:
            break;
        }
    }
    return !m_record.targets.isEmpty();
}

std::vector<std::unique_ptr<KxNivPart>> KxNivPart::ReadSections(KxNivFile& file)
{
    std::vector<std::unique_ptr<KxNivPart>> sections;
    std::unique_ptr<KxNivPart> current;
    KxNivRecord record;
    for (uint64_t line = 1;; ++line) {
        const int code = file.Read(record, line);
        if (code < 0) break;
        if (code == kxnivpart::kLineRecord || kxnivpart::BreaksSection(record)) current.reset();
        const bool inverted = code >= kBack + kxnivpart::kInvertedShift && code <= kProfile + kxnivpart::kInvertedShift;
        const int kind = inverted ? code - kxnivpart::kInvertedShift : code;
        if (kind < kBack || kind > kProfile) continue;
        const Sight sight{kind,
                          record.name,
                          record.values[0],
                          inverted ? -record.values[1] : record.values[1],
                          KxObjectTypes::ObjInfoToString(record.info),
                          std::int64_t(line)};
        if (!current && (kind != kBack || !kxnivpart::IsNamed(sight))) continue;
        if (!current) current = std::make_unique<KxNivPart>();
        current->AddSight(sight);
        if (kind == kFore && kxnivpart::IsNamed(sight)) {
            current->BuildTargets();
            sections.push_back(std::move(current));
        }
    }
    return sections;
}
