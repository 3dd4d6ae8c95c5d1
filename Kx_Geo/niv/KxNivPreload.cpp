/*
 * Reads the levelling file once, record by record, and turns its named back and fore sights into
 * lines whose sections are kept as record numbers. Take sorts each record by its code: header data
 * goes straight to the data object, context records go into growing lists, and sights move the
 * state of the line being formed. A named back sight that cannot continue this line ends it and
 * starts the next; Run itself ends the last one. m_points and m_bounds change together: back A at
 * record 5, fore B at 8, back B at 9 and fore C at 12 give the points A, B, C and the bounds 5, 8,
 * 12.
 */
#include "niv/KxNivPreload.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "niv/KxNivData.h"
#include "niv/KxNivRecordIndex.h"
#include "niv/KxNivTexts.h"
#include "platform/KxFormat.h"
#include "rawfile/KxNivFile.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <utility>

namespace kxnivpreload
{
constexpr int kHeaderRecord = 4;
constexpr int kDateRecord = 5;
constexpr int kWeatherRecord = 6;
constexpr int kLineRecord = 15;
constexpr int kStaffPairRecord = 16;
constexpr int kInvertedShift = 10;
constexpr unsigned kNotClosed = 22403;
constexpr std::uint32_t kHeightValid = 4;
/// About the length of a sight record with its line end: the room made for the records of a file.
constexpr std::uint64_t kBytesPerRecord = 72;

/// The sight kind of a record code (35-38 as 25-28), 0 for a record that is no sight.
int SightKind(int code)
{
    if (code >= KxNivPart::kBack && code <= KxNivPart::kProfile) return code;
    if (code >= KxNivPart::kBack + kInvertedShift && code <= KxNivPart::kProfile + kInvertedShift)
        return code - kInvertedShift;
    return 0;
}

// Blanks count like zeros here: "0012" gives "12", and a text of zeros or blanks alone gives an
// empty string.
QString WithoutLeadingZeros(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'0'))
        ++start;
    return text.mid(start);
}
} // namespace kxnivpreload

// One object serves one pass: Run does not clear the members, and the data is held by reference,
// so it has to outlive the object.
KxNivPreload::KxNivPreload(KxNivData& data, int mode) : m_data(data), m_mode(mode) {}

bool KxNivPreload::Run(KxNivFile& file, bool& hasProfile, bool& backForeOnly, bool& hasTime)
{
    hasProfile = false;
    backForeOnly = true;
    hasTime = false;
    KxNivRecordIndex& index = *m_data.m_records;
    // Only an estimate that saves regrowth: 7200 bytes make room for 100 records.
    index.Reserve(std::size_t(file.GetSize() / kxnivpreload::kBytesPerRecord));
    KxNivRecord record;
    for (std::int64_t v = 1;; ++v) {
        const int code = file.Read(record, std::uint64_t(v));
        if (code < 0) break;
        // A skipped record still uses up its number, so the bounds stay record numbers of the
        // file.
        if (code == 0) continue;
        Take(record, v, hasProfile, backForeOnly, hasTime);
        index.Add(v, record);
    }
    // No back sight follows to end the last line, so it is made or reported here.
    if (m_bounds.size() >= 2) EndLine();
    return m_named;
}

void KxNivPreload::Take(const KxNivRecord& record, std::int64_t v, bool& hasProfile, bool& backForeOnly, bool& hasTime)
{
    using namespace kxnivpreload;
    switch (record.code) {
    case kHeaderRecord:
        m_data.SetProject(WithoutLeadingZeros(record.name));
        m_data.SetCrew(WithoutLeadingZeros(record.text));
        return;
    case kDateRecord:
        hasTime = true;
        AddContext(kDateRecord, v);
        return;
    case kWeatherRecord:
        AddContext(kWeatherRecord, v);
        return;
    case kLineRecord:
        TakeLineRecord(record, v);
        return;
    case kStaffPairRecord:
        // The name field carries two staff numbers of four characters each, at positions 8 to 11
        // and 12 to 15.
        AddUsedStaff(record.name.mid(8, 4).trimmed().toLongLong());
        AddUsedStaff(record.name.mid(12, 4).trimmed().toLongLong());
        m_staffPair = true;
        AddContext(kStaffPairRecord, v);
        return;
    default:
        break;
    }
    const int kind = SightKind(record.code);
    if (kind == 0) return;
    const std::int64_t staff = KxNivPart::StaffNumberOf(record.text);
    // While a staff pair is in force, a sight without a number of its own adds nothing, as the
    // pair is already entered. The next line record ends the pair.
    if (!m_staffPair || staff > 0) AddUsedStaff(staff);
    if (KxNivFile::IsChangePoint(record.name)) {
        // A back or fore sight on a change point after the closing fore sight belongs to a set-up of its own:
        // side shots taken from it are no part of the closed section.
        if (m_closed && (kind == KxNivPart::kBack || kind == KxNivPart::kFore)) m_setUpAfterClose = true;
        return;
    }
    m_named = true;
    switch (kind) {
    case KxNivPart::kBack:
        TakeNamedBack(record.name, v);
        break;
    case KxNivPart::kFore:
        // A fore sight before the first named back sight has no line to close and is passed over.
        if (m_bounds.size() < 2) break;
        m_points.back() = record.name;
        m_bounds.back() = v;
        m_closed = true;
        m_setUpAfterClose = false;
        break;
    default:
        if (m_bounds.size() >= 2 && !m_setUpAfterClose) m_bounds.back() = v;
        backForeOnly = false;
        hasProfile = hasProfile || kind == KxNivPart::kProfile;
        break;
    }
}

void KxNivPreload::TakeLineRecord(const KxNivRecord& record, std::int64_t v)
{
    const QString instrument = record.text;
    const QString name = record.name;
    // The comparison is with the latest line record, and m_changed stays set until StartLine, so a
    // change to another name and back again still ends the line.
    if (!m_lineRecordSeen || instrument != m_latestInstrument || name != m_latestLineName) m_changed = true;
    m_lineRecordSeen = true;
    m_latestInstrument = instrument;
    m_latestLineName = name;
    AddContext(kxnivpreload::kLineRecord, v);
    m_staffPair = false;
}

bool KxNivPreload::Continues(const QString& name) const
{
    const QString& last = m_points.back();
    // The points must not be empty here, which TakeNamedBack checks first. A line A, B, A is a
    // loop and is not continued from A.
    if (m_changed || name != last || last == m_points.front()) return false;
    return m_data.GetListingMode() || !(m_mode & KxNivData::kEndAtKnownHeight) || !HasProjectHeight(last);
}

void KxNivPreload::TakeNamedBack(const QString& name, std::int64_t v)
{
    if (m_points.size() >= 2 && m_closed && (m_mode & KxNivData::kLongLines) && Continues(name)) {
        m_points.push_back(name);
        m_bounds.push_back(v);
        m_closed = false;
        m_setUpAfterClose = false;
        return;
    }
    if (m_points.size() >= 2) EndLine();
    StartLine(name, v);
}

void KxNivPreload::StartLine(const QString& name, std::int64_t v)
{
    // The latest record of each context kind, in file order.
    std::vector<std::pair<std::int64_t, int>> latest;
    // Records count from 1, so 0 in m_latest means that no record of this kind has come yet.
    for (int k = 0; k < 4; ++k)
        if (m_latest[std::size_t(k)] > 0) latest.emplace_back(m_latest[std::size_t(k)], KxNivPart::kContextKinds[k]);
    std::sort(latest.begin(), latest.end());
    m_startKinds.clear();
    m_startLines.clear();
    for (const auto& [line, kind] : latest) {
        m_startKinds.push_back(kind);
        m_startLines.push_back(line);
    }
    m_startContext = m_contextKinds.size();
    m_start = name;
    // Taken now because EndLine may run only after a later line record has replaced
    // m_latestLineName.
    m_lineName = m_latestLineName.trimmed();
    // The start stands twice: the second entry is the open end, which the fore sight overwrites.
    m_points.assign(2, name);
    m_bounds.assign(2, v);
    m_closed = false;
    m_setUpAfterClose = false;
    m_changed = false;
}

void KxNivPreload::EndLine()
{
    if (m_closed) {
        MakeLine();
        return;
    }
    if (KxReports* reports = m_data.GetReports())
        reports->WriteError(2, KxNivPart::Module(),
                            kxw::Format(kxniv::Text(kxnivpreload::kNotClosed), m_start.trimmed(), m_bounds.front()));
}

void KxNivPreload::MakeLine()
{
    const QString name = m_lineName.isEmpty() ? m_start.trimmed() : m_lineName;
    std::vector<int> kinds = m_startKinds;
    std::vector<std::int64_t> lines = m_startLines;
    // The latest context before the start comes first, then the records since then; both lists
    // must stay parallel, a kind and its record number at the same index.
    kinds.insert(kinds.end(), m_contextKinds.begin() + std::ptrdiff_t(m_startContext), m_contextKinds.end());
    lines.insert(lines.end(), m_contextLines.begin() + std::ptrdiff_t(m_startContext), m_contextLines.end());
    auto line = std::make_unique<KxNivLine>(name, m_bounds, &kinds, &lines);
    m_data.LinkLine(*line);
    // Moving the pointer leaves the line at its address, so the reference given to LinkLine still
    // names the same object.
    m_data.m_lines.push_back(std::move(line));
}

void KxNivPreload::AddContext(int kind, std::int64_t v)
{
    m_contextKinds.push_back(kind);
    m_contextLines.push_back(v);
    for (int k = 0; k < 4; ++k)
        if (KxNivPart::kContextKinds[k] == kind) m_latest[std::size_t(k)] = v;
}

void KxNivPreload::AddUsedStaff(std::int64_t number)
{
    m_data.GetUsedStaves()->Add(number, 1);
}

bool KxNivPreload::HasProjectHeight(const QString& name) const
{
    const KxProject* project = m_data.GetProjectData();
    // Without a project no point counts as known, so a height ends no line.
    if (!project) return false;
    const std::int64_t index = project->GetPointIndex(name.trimmed(), nullptr);
    return index >= 0 && (project->GetPointValidity(index) & kxnivpreload::kHeightValid) != 0;
}
