/*
 * Presents a run of sections as one levelling line: totals are summed over the sections, settings
 * are passed down to them, and the end names come from the outermost two. Settings reach only the
 * sections present at the time of the call, so a section added afterwards has to be given them
 * separately. A line without sections is valid and answers with empty names, zero sums or null.
 */
#include "niv/KxNivLine.h"

#include "niv/KxNivContextMemo.h"

#include <stdexcept>

KxNivLine::KxNivLine(const QString& name, const std::vector<std::int64_t>& boundaries, const std::vector<int>* kinds,
                     const std::vector<std::int64_t>* lines)
{
    // Boundaries 10, 20, 35 give the sections 10 to 20 and 21 to 35, so no record is read twice.
    // Fewer than two boundaries give a line without sections.
    for (std::size_t i = 1; i < boundaries.size(); ++i) {
        const std::int64_t first = i == 1 ? boundaries[0] : boundaries[i - 1] + 1;
        auto part = std::make_unique<KxNivPart>(first, boundaries[i], kinds, lines);
        part->SetName(name);
        // Only the first section is flagged as the line's start; the height computation sets the
        // same flag again through SetHeights.
        part->SetFirstOfLine(i == 1);
        m_parts.push_back(std::move(part));
    }
}

KxNivLine::KxNivLine(const QString& name, std::int64_t count)
{
    for (std::int64_t i = 0; i < count; ++i) {
        auto part = std::make_unique<KxNivPart>();
        part->SetName(name);
        part->SetFirstOfLine(i == 0);
        m_parts.push_back(std::move(part));
    }
}

KxNivPart* KxNivLine::GetPart(std::int64_t n) const
{
    // The range test covers negative numbers too, so callers such as InsertSight need only test
    // for null.
    return n >= 0 && n < GetPartCount() ? m_parts[std::size_t(n)].get() : nullptr;
}

QString KxNivLine::GetName() const
{
    return m_parts.empty() ? QString() : m_parts.front()->GetName();
}

void KxNivLine::SetName(const QString& name)
{
    for (auto& part : m_parts)
        part->SetName(name);
}

QString KxNivLine::GetFirstName() const
{
    // This name and the last one are the ends by which the height rounds look up known heights and
    // connect lines.
    return m_parts.empty() ? QString() : m_parts.front()->GetFirstName();
}

QString KxNivLine::GetLastName() const
{
    return m_parts.empty() ? QString() : m_parts.back()->GetLastName();
}

std::int64_t KxNivLine::GetSightCount() const
{
    std::int64_t count = 0;
    for (const auto& part : m_parts)
        count += part->GetSightCount();
    return count;
}

NIVSIGHT* KxNivLine::GetSight(std::int64_t i) const
{
    if (i < 0) return nullptr;
    for (const auto& part : m_parts) {
        if (i < part->GetSightCount()) return part->GetSightPtr(i);
        // What remains of i is the position within the next section: with 3 and 4 sights, i = 5
        // becomes 2, the third sight of the second section. Empty sections are passed over.
        i -= part->GetSightCount();
    }
    return nullptr;
}

bool KxNivLine::InsertSight(std::int64_t i, const NIVSIGHT& sight, std::int64_t n)
{
    KxNivPart* part = GetPart(n);
    // Here i counts within section n, unlike in GetSight, where it runs over the whole line. A
    // wrong section throws before anything is changed.
    if (!part) throw std::invalid_argument("KxNivLine: section index");
    return part->InsertSight(i, sight);
}

double KxNivLine::GetDistanceSum() const
{
    // This total is the divisor when the misclosure is distributed and the length for which the
    // tolerance is taken, so both depend on the back and fore sums alone.
    return GetBackDistanceSum() + GetForeDistanceSum();
}

double KxNivLine::GetBackDistanceSum() const
{
    double sum = 0;
    for (const auto& part : m_parts)
        sum += part->GetBackDistanceSum();
    return sum;
}

double KxNivLine::GetForeDistanceSum() const
{
    double sum = 0;
    for (const auto& part : m_parts)
        sum += part->GetForeDistanceSum();
    return sum;
}

QString KxNivLine::GetInstrument() const
{
    return m_parts.empty() ? QString() : m_parts.front()->GetInstrument();
}

void KxNivLine::AppendInstrument(const QString& text)
{
    for (auto& part : m_parts)
        part->AppendInstrument(text);
}

void KxNivLine::AssignStaves(int staff1, int staff2)
{
    for (auto& part : m_parts)
        part->AssignStaves(staff1, staff2);
}

int KxNivLine::GetState() const
{
    // The first section speaks for the line; a differing state in a later section does not show
    // here.
    return m_parts.empty() ? KxNivPart::kNotLoaded : m_parts.front()->GetState();
}

void KxNivLine::SetState(int state)
{
    for (auto& part : m_parts)
        part->SetState(state);
}

bool KxNivLine::IsEqual(const KxNivLine& line, double heightTolerance) const
{
    // The equal count makes the indexing of the other line below valid. Two lines without sections
    // are equal, and the marks and limits held by the lines themselves are not compared.
    if (GetPartCount() != line.GetPartCount()) return false;
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        if (!m_parts[i]->IsEqual(*line.m_parts[i], heightTolerance)) return false;
    return true;
}

std::int64_t KxNivLine::GetProfileSightCount() const
{
    std::int64_t count = 0;
    for (const auto& part : m_parts)
        count += part->GetProfileSightCount();
    return count;
}

int KxNivLine::GetMaxUsedAttribs() const
{
    // Starting from 0 makes this the answer for a line without sections.
    int most = 0;
    for (const auto& part : m_parts)
        most = std::max(most, part->GetMaxUsedAttribs());
    return most;
}

void KxNivLine::SetStaves(KxStaves* staves, KxIntArray* usedStaves)
{
    for (auto& part : m_parts)
        part->SetStaves(staves, usedStaves);
}

void KxNivLine::SetParameters(const NIVPARAMS& params)
{
    // The line keeps its own copy so that GetParameters can answer without asking a section.
    m_params = params;
    for (auto& part : m_parts)
        part->SetParameters(params);
}

void KxNivLine::SetReports(KxReports* reports)
{
    for (auto& part : m_parts)
        part->SetReports(reports);
}

void KxNivLine::SetServices(const KxNivServices& services)
{
    // Kept in the line as well, for GetServices; the pass to the sections matters for the heights,
    // where a section takes its object types from its own copy.
    m_services = services;
    for (auto& part : m_parts)
        part->SetServices(services);
}

void KxNivLine::SetRecordIndex(const KxNivRecordIndex* index)
{
    for (auto& part : m_parts)
        part->SetRecordIndex(index);
}

void KxNivLine::SetFileName(const QString& fileName)
{
    for (auto& part : m_parts)
        part->SetFileName(fileName);
}

bool KxNivLine::SetStartListed(bool listed)
{
    // The test for sections comes first, as front() on an empty vector is undefined.
    return !m_parts.empty() && m_parts.front()->SetStartListed(listed);
}

int KxNivLine::Load(KxNivFile& file, KxFeedback* dialog, double progStart, double progRange, int checkStaves,
                    KxNivContextMemo* memo)
{
    // A range of 60 from 20 over three sections gives each 20, starting at 20, 40 and 60. The test
    // avoids dividing by zero.
    const double share = m_parts.empty() ? 0.0 : progRange / double(m_parts.size());
    KxNivContextMemo own;
    // The local memo lives until the call returns, so even without a memo from the caller the
    // sections share what was worked out.
    if (!memo) memo = &own;
    // On a failure the sections before it stay loaded and those after it are not attempted, so a 0
    // can leave the line partly read.
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        if (!m_parts[i]->Load(file, dialog, progStart + share * double(i), share, checkStaves, memo)) return 0;
    return 1;
}
