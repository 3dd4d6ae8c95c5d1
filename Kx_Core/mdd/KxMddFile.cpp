/*
 * Reads and writes MDD text files, in which a line "* name" opens a group and fixed-column records
 * follow it. For reading, Open checks the file, then parses it: points go into m_store, and
 * m_lineList holds the order in which Read hands them out, store indices mixed with negative marks
 * for polyline starts and arcs. For saving, Write only collects records in m_records and m_groups;
 * Close formats and writes them group by group, so its result tells whether the save worked.
 * m_saving tells the two uses apart.
 */
#include "mdd/KxMddFile.h"

#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
constexpr unsigned kMddFileTooWideText = 6092;
constexpr unsigned kMddFilePicture = 1050;
constexpr std::int64_t kMddFileBlock = 1000;
/// Characters of a record line up to its height field, and the column (from 1) of its attribute text.
constexpr int kMddFileRecordLength = 51;
constexpr int kMddFileAttributeColumn = 53;

const QString& MddFileModule()
{
    static const QString module = QStringLiteral("MddFile");
    return module;
}

void RegisterStringsMddFile(kxw::ResourceRegistry& registry)
{
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), KxMddFile::kNotMddText,
                       QString::fromUtf8("Die Datei %s hat möglicherweise nicht das Format MDD."));
}

/// True when the first "." at or after `from` (columns from 1) stands in the columns from `from` to `to`.
bool MddFileDotIn(const QString& line, int from, int to)
{
    const qsizetype dot = line.indexOf(u'.', from - 1);
    return dot >= from - 1 && dot <= to - 1;
}

/// The number of the columns (from 1, `width` wide); 0 for columns past the line.
double MddFileNumber(const QString& line, int column, int width)
{
    if (column - 1 >= line.size())
        return 0.0;
    return GetDouble(line, column - 1, width, 0, nullptr);
}

std::int64_t MddFileCodeValue(const tag_OBJINFO& info)
{
    return info.pObjType ? GetInt(info.pObjType->GetCode(), 0, 0, nullptr) : 0;
}
} // namespace

KXW_REGISTER_RESOURCES(KxMddFile)
{
    RegisterStringsMddFile(r);
}

KxMddFile::KxMddFile(int type)
{
    SetType(type == kPointType ? kPointType : kLineType);
    m_nBatch = 3;
    m_bLoadDialog = 0;
    m_bSaveDialog = 0;
    m_bArcsInLines = 1;
    m_bUniqueNames = 0;
}

KxMddFile::~KxMddFile() = default;

// ---- Opening and closing ---------------------------------------------------------------------------

int KxMddFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    m_store.reset();
    m_lineList.clear();
    m_header.clear();
    m_groups.clear();
    m_records.clear();
    m_currentGroup = -1;
    m_lineMode = false;
    m_lineCount = 0;
    m_saving = false;
    if (mode == 0 || mode == 1) {
        if (!CheckFormat(path) || !BuildLines(path))
            return 0;
        return KxFile::Open(path, mode, 13, 26);
    }
    if (!KxFile::Open(path, mode, 13, 26))
        return 0;
    // Set only once the file is open, so that Close after a failed Open writes no groups.
    m_saving = true;
    return 1;
}

int KxMddFile::Close(int mode)
{
    if (!m_saving)
        return KxFile::Close(mode);
    // Cleared before writing, so a second Close goes straight to the base class. One record that
    // cannot be written discards the whole save, and 0 is returned.
    m_saving = false;
    for (const Group& group : m_groups)
        if (!WriteGroup(group)) {
            KxFile::Close(KxFile::kDiscard);
            return 0;
        }
    return KxFile::Close(mode);
}

// ---- Reading ---------------------------------------------------------------------------------------

bool KxMddFile::IsRecordLine(const QString& line)
{
    return line.size() > 50 && !line.startsWith(u'*') && MddFileDotIn(line, 21, 31) && MddFileDotIn(line, 33, 43) &&
           MddFileDotIn(line, 45, 51);
}

int KxMddFile::CheckFormat(const QString& path)
{
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!file.Open(path, 0, 13, 26))
        return 0;
    bool found = false;
    QString line;
    // One line that looks like a record is enough, and the loop stops there. A file without one is
    // refused whatever the user answers.
    for (std::uint64_t n = 1; !found && file.Read(line, n, 0) >= 0; ++n)
        found = IsRecordLine(line);
    file.Close(0);
    if (found)
        return 1;
    GetFeedback().Ask(MddFileModule(), kNotMddText, kMddFilePicture, 1, kNotMddText, path);
    return 0;
}

bool KxMddFile::ParseRecord(const QString& line, Parsed& parsed)
{
    if (line.isEmpty())
        return false;
    if (line.startsWith(u'*')) {
        // The text after "* " names the group and stays in m_header for the records that follow,
        // until the next such line; returning false here only means that this line adds no point.
        m_header = line.mid(2);
        return false;
    }
    const QStringView name = QStringView(line).mid(9, 10).trimmed();
    if (name.isEmpty())
        return false;
    const QStringView kept = name.right(kNameLength);
    std::fill(parsed.pointName, parsed.pointName + kNameLength - kept.size(), u' ');
    std::copy(kept.utf16(), kept.utf16() + kept.size(), parsed.pointName + kNameLength - kept.size());
    parsed.lineCode = GetInt(reinterpret_cast<const char16_t*>(line.utf16()), 0, 3, nullptr);
    parsed.kind = GetInt(reinterpret_cast<const char16_t*>(line.utf16()), 6, 1, nullptr);
    parsed.x = MddFileNumber(line, 20, 13);
    // Columns 33-44: the height's first digit in column 45 would otherwise become a further decimal.
    parsed.y = MddFileNumber(line, 33, 12);
    // Blank height columns mean no height: kValidHeight is then left out, so that the 0 in z is
    // not taken for a real height.
    const bool height = !QStringView(line).mid(44, 7).trimmed().isEmpty();
    parsed.z = height ? MddFileNumber(line, 45, 8) : 0.0;
    parsed.validity = height ? kValidPosition | kValidHeight : kValidPosition;
    // The info text is put together in a buffer kept from record to record.
    m_infoText.resize(0);
    // The text is "code|attribute|header". Both bars are always written, so the header stays the
    // third part even where the line ends before column 53: code 120 under the header "Trees"
    // gives "120||Trees".
    m_infoText.append(QStringView(line).mid(3, 3)).append(u'|');
    if (line.size() > kMddFileAttributeColumn - 1)
        m_infoText.append(QStringView(line).mid(kMddFileAttributeColumn - 1));
    m_infoText.append(u'|').append(m_header);
    KxObjInfoText::FromString(QStringView(m_infoText), &parsed.info, 0);
    return true;
}

int KxMddFile::BuildLines(const QString& path)
{
    m_store = std::make_unique<KxPointArray>(kMddFileBlock, 0);
    m_store->SetFeedback(&GetFeedback());
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!file.Open(path, 0, 13, 26))
        return 0;
    m_store->InitFastLoad();
    std::int64_t first = -1;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
        Parsed parsed;
        if (!ParseRecord(line, parsed))
            continue;
        if (GetType() == kPointType)
            parsed.lineCode = parsed.kind = 0;
        const std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(parsed.lineCode),
                                        static_cast<std::uint64_t>(parsed.kind)};
        const std::int64_t index =
            m_store->AddPoint(parsed.pointName, parsed.x, parsed.y, parsed.z, parsed.validity, &parsed.info, userSlots);
        if (index < 0) {
            file.Close(0);
            return 0;
        }
        AddToLines(index, parsed.kind, first);
    }
    file.Close(0);
    DropOpenArcs();
    return 1;
}

// Kind 0 is a loose point, put in front of everything, so points A, B come out as B, A and before
// the polylines. Kind 1 starts a polyline, 4 is the middle of an arc, 9 closes the figure by
// repeating its first vertex: 1(A), 2(B), 9(C) give start, A, B, C, A. `first` is a store index,
// so inserting at the front does not disturb it.
void KxMddFile::AddToLines(std::int64_t index, std::int64_t kind, std::int64_t& first)
{
    switch (kind) {
    case 0:
        m_lineList.insert(m_lineList.begin(), index);
        break;
    case 1:
        m_lineList.push_back(kStartMark);
        m_lineList.push_back(index);
        first = index;
        break;
    case 4:
        m_lineList.insert(m_lineList.end(), {kArcOpen, index, kArcClose});
        break;
    case 9:
        m_lineList.push_back(index);
        if (first >= 0)
            m_lineList.push_back(first);
        first = -1;
        break;
    default:
        m_lineList.push_back(index);
        break;
    }
}

// Finds the next vertex before (step -1) or after (step 1) `at` in the same polyline, else gives
// -1. Arc marks are passed over and a start mark ends the search, which works because marks are
// negative and store indices are not.
std::int64_t KxMddFile::NeighbourVertex(std::size_t at, int step) const
{
    for (std::int64_t k = static_cast<std::int64_t>(at) + step; k >= 0 && k < static_cast<std::int64_t>(m_lineList.size());
         k += step) {
        const std::int64_t entry = m_lineList[static_cast<std::size_t>(k)];
        if (entry == kStartMark)
            return -1;
        if (entry >= 0)
            return entry;
    }
    return -1;
}

// ReadArc needs a vertex on both sides of an arc. Where one is missing, the marks go and the
// middle stays as a plain vertex: start, open, 5, close, 6 becomes start, 5, 6. Neighbours are
// looked up in the old list, which stays whole until the swap.
void KxMddFile::DropOpenArcs()
{
    std::vector<std::int64_t> kept;
    kept.reserve(m_lineList.size());
    for (std::size_t k = 0; k < m_lineList.size(); ++k) {
        const std::int64_t entry = m_lineList[k];
        if (entry == kArcOpen && (NeighbourVertex(k, -1) < 0 || NeighbourVertex(k + 2, 1) < 0)) {
            kept.push_back(m_lineList[k + 1]);
            k += 2;
            continue;
        }
        kept.push_back(entry);
    }
    m_lineList.swap(kept);
}

std::int64_t KxMddFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                             double* z, tag_OBJINFO* info, QString*)
{
    if (validity)
        *validity = 0;
    if (name)
        std::fill(name, name + kNameLength, u' ');
    if (!m_store || m_saving)
        return -1;
    // Start records are numbered as they are read, so a pass must begin at record 1, and reading a
    // start record twice would count it twice.
    if (record == 1)
        m_lineCount = 0;
    if (record < 1 || record > static_cast<std::int64_t>(m_lineList.size()))
        return -1;
    const std::size_t at = static_cast<std::size_t>(record - 1);
    const std::int64_t entry = m_lineList[at];
    for (double* value : {x, y, z})
        if (value)
            *value = 0.0;
    if (entry == kStartMark)
        return ReadStart(at, name, validity, info);
    if (entry == kArcOpen || entry == kArcClose)
        return ReadArc(at, validity, x);
    char16_t pointName[kNameLength + 1] = {};
    std::uint32_t pointValidity = 0;
    m_store->GetPoint(entry, pointName, &pointValidity, x, y, z, info);
    if (name)
        std::copy(pointName, pointName + kNameLength, name);
    if (validity)
        *validity = pointValidity;
    return 1;
}

std::int64_t KxMddFile::ReadStart(std::size_t at, char16_t* name, std::uint32_t* validity, tag_OBJINFO* info)
{
    QString start = QStringLiteral("MDD-***#");
    SetInt(++m_lineCount, start, 4, 4);
    start = start.rightJustified(kNameLength, u' ');
    if (name)
        std::copy(start.utf16(), start.utf16() + kNameLength, name);
    if (validity)
        *validity = kHeaderRecord;
    // The start record carries the line code of its first vertex in place of that vertex's object
    // code, followed by its attributes: line code 7 gives "007|" and the attributes.
    const std::int64_t next = NeighbourVertex(at, 1);
    if (info && next >= 0) {
        tagPTITEM item;
        m_store->GetPoint(next, &item);
        KxObjInfoText::FromString(QString::asprintf("%03lld|", static_cast<long long>(item.userSlots[0])) +
                                      item.info.attributes,
                                  info, 0);
    }
    return 1;
}

std::int64_t KxMddFile::ReadArc(std::size_t at, std::uint32_t* validity, double* x) const
{
    // The close mark stands two entries after the open one, so both records of an arc give the
    // same radius. DropOpenArcs has made sure that `before` and `after` exist.
    const std::size_t open = m_lineList[at] == kArcOpen ? at : at - 2;
    const std::int64_t middle = m_lineList[open + 1];
    const std::int64_t before = NeighbourVertex(open, -1);
    const std::int64_t after = NeighbourVertex(open + 2, 1);
    if (validity)
        *validity = 1;
    if (x)
        *x = m_store->CalculateRadius(before, after, middle, nullptr, nullptr);
    return 1;
}

// ---- Writing ---------------------------------------------------------------------------------------

KxMddFile::Group& KxMddFile::SelectGroup(const QString& name)
{
    const auto found = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& g) { return g.name == name; });
    if (found != m_groups.end()) {
        m_currentGroup = found - m_groups.begin();
        return *found;
    }
    m_groups.push_back(Group{name, {}, {}});
    m_currentGroup = static_cast<std::int64_t>(m_groups.size()) - 1;
    return m_groups.back();
}

int KxMddFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                     const tag_OBJINFO* info, const QString*)
{
    const tag_OBJINFO none;
    const tag_OBJINFO& objInfo = info ? *info : none;
    const QString key = KxObjectTypes::GetValueOfAtt(objInfo, 1);
    if (validity & kHeaderRecord) {
        if (GetType() != kLineType)
            return 1;
        // From the first start record on, points go to the polylines of the current group,
        // whatever their own attribute 1 says; before it, each point picks its group itself.
        m_lineMode = true;
        Group& group = SelectGroup(key);
        // The list reads code, vertices, then mark, code, vertices and so on: the first polyline
        // has no mark.
        if (!group.polylines.empty())
            group.polylines.push_back(kStartMark);
        group.polylines.push_back(MddFileCodeValue(objInfo));
        return 1;
    }
    if ((validity & kValidPosition) == 1) {
        if (!m_lineMode || m_currentGroup < 0)
            return 1;
        std::vector<std::int64_t>& line = m_groups[static_cast<std::size_t>(m_currentGroup)].polylines;
        // The two arc records around a middle vertex look alike here. If the entry two back is an
        // open mark, this one closes: 12, 0, open, 1 is followed by close.
        line.push_back(line.size() >= 2 && line[line.size() - 2] == kArcOpen ? kArcClose : kArcOpen);
        return 1;
    }
    if (!m_lineMode)
        SelectGroup(key);
    Record record{QString::fromUtf16(name, kNameLength), x, y, z, validity, {}};
    KxObjectTypes::CopyObjInfo(&record.info, objInfo);
    m_records.push_back(std::move(record));
    Group& group = m_groups[static_cast<std::size_t>(m_currentGroup)];
    (m_lineMode ? group.polylines : group.points).push_back(static_cast<std::int64_t>(m_records.size()) - 1);
    return 1;
}

bool KxMddFile::WriteGroup(const Group& group)
{
    if (!KxFile::Write(QStringLiteral("* ") + group.name, 0))
        return false;
    // Line code 0 and kind 0 mark loose points, as AddToLines expects. An empty line from
    // FormatRecord means that a value did not fit, which ends the save.
    for (const std::int64_t index : group.points) {
        const QString line = FormatRecord(index, 0, 0);
        if (line.isEmpty() || !KxFile::Write(line, 0))
            return false;
    }
    return WritePolylines(group);
}

bool KxMddFile::WritePolylines(const Group& group)
{
    const std::vector<std::int64_t>& entries = group.polylines;
    std::size_t begin = 0;
    while (begin < entries.size()) {
        std::size_t end = begin;
        while (end < entries.size() && !(end > begin && entries[end] == kStartMark))
            ++end;
        // entries[begin] is the start mark (but for the first polyline) or the code number.
        const std::size_t codeAt = entries[begin] == kStartMark && begin > 0 ? begin + 1 : begin;
        if (codeAt >= end)
            break;
        const std::int64_t code = entries[codeAt];
        std::vector<std::pair<std::int64_t, bool>> vertices; // index, middle of an arc
        for (std::size_t k = codeAt + 1; k < end; ++k) {
            if (entries[k] < 0)
                continue;
            const bool arc = k > 0 && entries[k - 1] == kArcOpen && k + 2 < end && entries[k + 1] == kArcClose;
            vertices.emplace_back(entries[k], arc);
        }
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            // Vertex A, arc middle B, then C and D get the kinds 1, 4, 2, 3; a lone vertex gets 1.
            const std::int64_t kind = vertices[v].second ? 4 : v == 0 ? 1 : v + 1 == vertices.size() ? 3 : 2;
            const QString line = FormatRecord(vertices[v].first, code, kind);
            if (line.isEmpty() || !KxFile::Write(line, 0))
                return false;
        }
        begin = end;
    }
    return true;
}

QString KxMddFile::FormatRecord(std::int64_t index, std::int64_t lineCode, std::int64_t kind)
{
    const Record& record = m_records[static_cast<std::size_t>(index)];
    QString line(kMddFileRecordLength, u' ');
    line.replace(0, 7, QStringLiteral("**#**##"));
    SetInt(lineCode, line, 0, 3);
    SetInt(MddFileCodeValue(record.info), line, 3, 3);
    SetInt(kind, line, 6, 1);
    QString name = record.name;
    // Blanks at the end are cut before the last ten characters are taken, otherwise they would use
    // up name columns. A name of 14 characters loses its first four.
    while (name.endsWith(u' '))
        name.chop(1);
    line.replace(9, 10, name.right(10).rightJustified(10, u' '));
    line.replace(20, 11, QStringLiteral("########.##"));
    line.replace(32, 11, QStringLiteral("########.##"));
    bool fits = SetDouble(record.x, line, 20, 11, 1) == 1 && SetDouble(record.y, line, 32, 11, 1) == 1;
    // Without a height the columns stay blank, which ParseRecord reads back as no height.
    if (record.validity & kValidHeight) {
        line.replace(44, 7, QStringLiteral("####.##"));
        fits = SetDouble(record.z, line, 44, 7, 1) == 1 && fits;
    }
    if (!fits) {
        GetFeedback().Ask(MddFileModule(), 0, kMddFilePicture, 0, kMddFileTooWideText, record.name.trimmed());
        return QString();
    }
    // The 51 characters and this blank put the attribute text at index 52, the column 53 where
    // ParseRecord looks for it.
    return line + u' ' + KxObjectTypes::GetValueOfAtt(record.info, 0);
}
