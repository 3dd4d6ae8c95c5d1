/*
 * Reads a levelling file into lines and sections and keeps the objects those lines share: the
 * staff table, the used staff numbers, the record index, the reports and the services. PreloadFile
 * clears the former lines and lets KxNivPreload form new ones, LoadParts then loads the marked
 * lines, and Read finally turns their sights into plain targets. Lines hold plain pointers to the
 * shared objects, so replacing the staff table or the reports here means passing the new pointer
 * to every line. Sorting leaves the lines in place and only builds an index, which must be dropped
 * whenever lines are added, replaced or removed.
 */
#include "niv/KxNivData.h"

#include "api/KxProject.h"
#include "niv/KxNivContextMemo.h"
#include "niv/KxNivPreload.h"
#include "niv/KxNivRecordIndex.h"
#include "niv/KxNivSelectDecision.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "rawfile/KxNivFile.h"
#include "staves/KxStaves.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <stdexcept>

namespace kxnivdata
{
constexpr unsigned kNoLevellingData = 22400;
constexpr unsigned kUndefinedStaves = 22401;
constexpr unsigned kNoSection = 22402;
constexpr unsigned kBoxPicture = 1085;
constexpr int kProjectLength = 16;
constexpr int kCrewLength = 7;

// Only blanks are skipped, not tabs, and the length counts from the first other character: with
// length 7, "  AB CD EFG" gives "AB CD E". A text of blanks alone gives an empty one.
QString WithoutLeadingBlanks(const QString& text, int length)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start, length);
}

KxObsTarget PlainTarget(const NIVSIGHT& sight, double distance, double dH, int setUps)
{
    KxObsTarget t;
    t.name = sight.name.trimmed();
    t.flags = kxObsDistance | kxObsHeight;
    t.e = distance;
    t.dH = dH;
    // The field carries the set-up count as a negative number instead of a standard deviation:
    // three set-ups are stored as -3.
    t.sigmaE = -double(setUps);
    t.objInfo = sight.info;
    return t;
}

/// The plain targets of a loaded section: the station is its first point; every named fore sight and side shot
/// becomes a target with the running distance sum (a side shot adds its own), the readings as read and minus the
/// number of set-ups.
void BuildPlainTargets(KxNivPart& part)
{
    // Targets from an earlier build are removed first, so building twice does not double them.
    while (part.GetTargetCount() > 0)
        part.RemoveTarget(0);
    if (part.GetSightCount() == 0) return;
    const NIVSIGHT& first = *part.GetSightPtr(0);
    part.SetName(first.name.trimmed());
    part.SetInfo(first.info);
    // The first sight counts as a back sight whatever its kind. After a back sight dH is the
    // height of the line of sight above the station, after a fore sight that of the point: back
    // 1.5 and fore 1.2 give 0.3, a further back 1.8 gives 2.1, and fore 1.0 gives 1.1 after two
    // set-ups.
    double dH = first.reading;
    double distance = first.distanceSum;
    int setUps = 1;
    for (std::int64_t i = 1; i < part.GetSightCount(); ++i) {
        const NIVSIGHT& s = *part.GetSightPtr(i);
        // A change point still moves the running sums on but gets no target of its own.
        const bool named = !KxNivFile::IsChangePoint(s.name);
        switch (s.kind) {
        case KxNivPart::kBack:
            distance = s.distanceSum;
            dH += s.reading;
            ++setUps;
            break;
        case KxNivPart::kFore:
            distance = s.distanceSum;
            dH -= s.reading;
            if (named) part.InsertTarget(part.GetTargetCount(), PlainTarget(s, distance, dH, setUps));
            break;
        case KxNivPart::kSide:
            // The side shot's distance and reading go into its target only; the running sums stay
            // unchanged for the next sight.
            if (named)
                part.InsertTarget(part.GetTargetCount(), PlainTarget(s, distance + s.distance, dH - s.reading, setUps));
            break;
        default:
            break;
        }
    }
}
} // namespace kxnivdata

KxNivData::KxNivData(KxProject* project, KxReports* reports) : KxNivData(project, KxFeedback::Silent(), reports) {}

KxNivData::KxNivData(KxProject* project, KxFeedback& feedback, KxReports* reports)
    : m_project(project), m_feedback(&feedback), m_records(std::make_unique<KxNivRecordIndex>()), m_reports(reports)
{}

KxNivData::KxNivData(KxProject* project, KxFeedback& feedback, KxReports* reports, const KxNivServices& services)
    : KxNivData(project, feedback, reports)
{
    // A delegating constructor cannot initialise members as well, so the services are assigned
    // afterwards.
    m_services = services;
}

// The destructor is defined here because the unique_ptr members need the complete types, which the
// header only declares forward.
KxNivData::~KxNivData() = default;

bool KxNivData::Select(KxFeedback& feedback)
{
    KxNivSelectDecision decision;
    // The tests run in this order, so a cancelled choice never reaches Read and leaves the present
    // lines alone.
    if (!feedback.Decide(decision) || !decision.accepted || !Read(decision.path, feedback)) return false;
    m_checkOption = decision.check;
    return true;
}

bool KxNivData::Read(const QString& path, KxFeedback& feedback)
{
    KxFeedback* const own = m_feedback;
    // The passed feedback stands in for the data's own during both reading steps, and the own one
    // is put back before the result is judged.
    m_feedback = &feedback;
    bool hasProfile = false;
    bool backForeOnly = true;
    bool hasTime = false;
    const int formed = PreloadFile(path, 0, true, hasProfile, backForeOnly, hasTime);
    if (formed > 0) LoadParts(nullptr, 0, 100, nullptr);
    m_feedback = own;
    if (formed < 0) return false;
    for (const auto& line : m_lines)
        for (std::int64_t p = 0; p < line->GetPartCount(); ++p)
            kxnivdata::BuildPlainTargets(*line->GetPart(p));
    return true;
}

bool KxNivData::Preload(const QString& fileName, int mode, bool* hasProfile, bool* backForeOnly, bool* hasTime)
{
    bool profile = false;
    bool backFore = true;
    bool time = false;
    const int formed = PreloadFile(fileName, mode, false, profile, backFore, time);
    // The flags are handed out even when no line was formed.
    if (hasProfile) *hasProfile = profile;
    if (backForeOnly) *backForeOnly = backFore;
    if (hasTime) *hasTime = time;
    return formed > 0;
}

int KxNivData::PreloadFile(const QString& fileName, int mode, bool quietAfterDamage, bool& hasProfile,
                           bool& backForeOnly, bool& hasTime)
{
    KxNivFile file(*m_feedback);
    // The file is opened before anything is cleared, so a failed opening keeps the former lines,
    // records and file name.
    if (file.Open(fileName, 1) != 1) return -1;
    if (m_pkuFlag) file.SetPkuMethod(m_pkuFile, 1);
    kxw::Trace(QStringLiteral("NivData.Preload: FileName=%s"), fileName);
    m_lines.clear();
    m_sortIndex.reset();
    m_records->Clear();
    m_fileName = fileName;
    // LinkLine passes on the staff table pointer as it stands, so the table must exist before a
    // line is linked.
    GetStaves();
    GetUsedStaves();
    KxNivPreload preload(*this, mode);
    const bool named = preload.Run(file, hasProfile, backForeOnly, hasTime);
    m_damagedRecords = file.GetWarningCount();
    file.Close(0);
    if (!m_lines.empty()) return 1;
    // Without lines but with damaged records, the message box is left out if the caller asked for
    // that.
    if (quietAfterDamage && m_damagedRecords > 0) return 0;
    if (!named) {
        m_feedback->Ask(KxNivPart::Module(), 0, kxnivdata::kBoxPicture, 0, kxnivdata::kNoLevellingData, fileName);
        return 0;
    }
    m_feedback->Ask(KxNivPart::Module(), 0, kxnivdata::kBoxPicture, 0, kxnivdata::kNoSection);
    return 0;
}

bool KxNivData::LoadParts(KxFeedback* dialog, double progStart, double progRange, const NIVPARAMS* params)
{
    KxNivFile file(*m_feedback);
    bool opened = false;
    // Skipped lines keep their share of the progress: with four lines over 100 percent, the third
    // starts at 50 even if the first two were already loaded.
    const double share = m_lines.empty() ? 0.0 : progRange / double(m_lines.size());
    // One memo serves all lines, so context records shared across line borders are reused too.
    KxNivContextMemo memo;
    for (std::size_t l = 0; l < m_lines.size(); ++l) {
        KxNivLine& line = *m_lines[l];
        // The limits are set before the test below, so lines that are unmarked or already loaded
        // get them as well.
        if (params) line.SetParameters(*params);
        if (!line.IsMarked() || line.GetState() != KxNivPart::kNotLoaded) continue;
        // The file is opened only when the index holds no records, and then once for all lines;
        // otherwise the lines receive an unopened file object.
        if (!opened && m_records->GetCount() == 0) {
            if (file.Open(GetFileName(), 1) != 1) return false;
            if (m_pkuFlag) file.SetPkuMethod(m_pkuFile, 1);
            opened = true;
        }
        if (!line.Load(file, dialog, progStart + share * double(l), share, 0, &memo)) return false;
    }
    return true;
}

bool KxNivData::Open(bool* hasProfile, bool* backForeOnly, bool* hasTime)
{
    KxNivSelectDecision decision;
    if (!m_feedback->Decide(decision) || !decision.accepted) return false;
    if (!Preload(decision.path, 0, hasProfile, backForeOnly, hasTime)) return false;
    // The check option, the modified flag and the project's file name change only after at least
    // one line was formed.
    m_checkOption = decision.check;
    m_modified = false;
    if (m_project) m_project->SetNameExt(m_fileName, 0, 1);
    return true;
}

bool KxNivData::CheckStaves()
{
    KxStaves& staves = *GetStaves();
    KxIntArray& used = *GetUsedStaves();
    QString missing;
    for (std::int64_t i = 0; i < used.GetSize(); ++i) {
        const int number = int(used.GetAt(i));
        if (staves.HasStaff(number)) continue;
        // All missing numbers are gathered into one question, for example "3, 7".
        missing += missing.isEmpty() ? QString::number(number) : QStringLiteral(", ") + QString::number(number);
    }
    if (missing.isEmpty()) return true;
    if (m_feedback->Ask(KxNivPart::Module(), 0, 0, 0, kxnivdata::kUndefinedStaves, missing) != 1) return false;
    used.Add(0, 1);
    return true;
}

KxNivLine* KxNivData::GetLine(std::int64_t n) const
{
    return n >= 0 && n < GetLineCount() ? m_lines[std::size_t(n)].get() : nullptr;
}

QString KxNivData::GetLineName(std::int64_t n) const
{
    if (n < 0 || n >= GetLineCount()) throw std::invalid_argument("KxNivData: line index");
    return m_lines[std::size_t(n)]->GetName();
}

std::unique_ptr<KxNivLine> KxNivData::SetLine(std::int64_t n, std::unique_ptr<KxNivLine> line)
{
    m_modified = true;
    m_sortIndex.reset();
    if (line) {
        line->SetReports(m_reports);
        line->SetServices(m_services);
    }
    if (n < 0) {
        // Appending null adds nothing, though the data already counts as modified.
        if (line) m_lines.push_back(std::move(line));
        return nullptr;
    }
    if (n >= GetLineCount()) throw std::invalid_argument("KxNivData: line index");
    // The former line is moved out before its place is overwritten or erased; it is destroyed if
    // the caller ignores the return value.
    std::unique_ptr<KxNivLine> former = std::move(m_lines[std::size_t(n)]);
    if (line)
        m_lines[std::size_t(n)] = std::move(line);
    else
        m_lines.erase(m_lines.begin() + n);
    return former;
}

void KxNivData::DeleteLines()
{
    // Only the lines and their order go; the record index, the used staves and the modified flag
    // stay.
    m_lines.clear();
    m_sortIndex.reset();
}

void KxNivData::MarkLines(bool marked)
{
    for (auto& line : m_lines)
        line->SetMarked(marked);
}

void KxNivData::SortLines()
{
    m_sortIndex.reset();
    if (m_lines.size() < 2) return;
    auto index = std::make_unique<std::vector<std::int64_t>>(m_lines.size());
    // The names are fetched once up front, so the comparison does not ask the lines again. Names
    // C, A, B give the index 1, 2, 0, and GetSortedIndex(0) then returns 1.
    std::vector<QString> names(m_lines.size());
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        (*index)[i] = std::int64_t(i);
        names[i] = m_lines[i]->GetName();
    }
    // A stable order: lines of equal names keep the order of the file.
    std::stable_sort(index->begin(), index->end(), [&names](std::int64_t a, std::int64_t b) {
        return KxPointArray::CompareName(names[std::size_t(a)], names[std::size_t(b)]) < 0;
    });
    m_sortIndex = std::move(index);
}

std::int64_t KxNivData::GetSortedIndex(std::int64_t i) const
{
    if (!m_sortIndex || i < 0 || i >= std::int64_t(m_sortIndex->size())) return i;
    return (*m_sortIndex)[std::size_t(i)];
}

QString KxNivData::GetFileName() const
{
    if (!m_fileName.isEmpty() || !m_project) return m_fileName;
    const QString name = m_project->GetName(1);
    if (name.isEmpty()) {
        m_fileName = m_project->GetName(0);
        return m_fileName;
    }
    const QFileInfo info(name);
    // The dot stays when a suffix is replaced: "job.dat" gives "job." plus "Z", while "job" gets
    // ".Z". The result is stored, so later changes of the project name no longer affect it.
    m_fileName = info.suffix().isEmpty() ? name + QStringLiteral(".Z")
                                         : name.left(name.size() - info.suffix().size()) + QStringLiteral("Z");
    return m_fileName;
}

void KxNivData::SetPkuMethod(int flag, const QString& file)
{
    m_pkuFlag = flag;
    m_pkuFile = file;
}

KxStaves* KxNivData::GetStaves()
{
    if (!m_staves) {
        m_staves = std::make_unique<KxStaves>(*m_feedback, 1, m_reports);
        // Lines taken before the table existed receive its pointer now.
        for (auto& line : m_lines)
            line->SetStaves(m_staves.get(), GetUsedStaves());
    }
    return m_staves.get();
}

void KxNivData::SetStaves(std::unique_ptr<KxStaves> staves)
{
    // The assignment destroys the former table, so every line must get the new pointer. After a
    // null table, the next GetStaves makes a fresh one.
    m_staves = std::move(staves);
    for (auto& line : m_lines)
        line->SetStaves(m_staves.get(), GetUsedStaves());
}

KxIntArray* KxNivData::GetUsedStaves()
{
    if (!m_usedStaves) m_usedStaves = std::make_unique<KxIntArray>();
    return m_usedStaves.get();
}

void KxNivData::SetProject(const QString& text)
{
    m_projectText = kxnivdata::WithoutLeadingBlanks(text, kxnivdata::kProjectLength);
}

void KxNivData::SetCrew(const QString& text)
{
    m_crew = kxnivdata::WithoutLeadingBlanks(text, kxnivdata::kCrewLength);
}

void KxNivData::SetReports(KxReports* reports)
{
    m_reports = reports;
    // A table that does not exist yet gets the reports when GetStaves makes it.
    if (m_staves) m_staves->SetReports(reports);
    for (auto& line : m_lines)
        line->SetReports(reports);
}

void KxNivData::SetServices(const KxNivServices& services)
{
    m_services = services;
    for (auto& line : m_lines)
        line->SetServices(services);
}

void KxNivData::LinkLine(KxNivLine& line)
{
    // The line receives plain pointers to the staves and the index, which this object goes on
    // owning, so a linked line that SetLine hands back must not use them after this object is
    // gone.
    line.SetStaves(m_staves.get(), GetUsedStaves());
    line.SetReports(m_reports);
    line.SetServices(m_services);
    line.SetRecordIndex(m_records.get());
    line.SetFileName(m_fileName);
}
