#include "koo/KxKooFile.h"

#include "koo/KxKooDecision.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kKooFileTooWideText = 6092;
constexpr unsigned kKooFileHelp = 6500;
constexpr unsigned kKsdFileHelp = 6520;
constexpr unsigned kKooFilePicture = 1050;
/// Characters a record has at least.
constexpr int kKooFileRecordStart = 29;
/// Characters of the KSD record before its attribute text, and of that text at most.
constexpr int kKsdFileFixedLength = 71;
constexpr int kKsdFileAttributeLength = 185;

const QString& KooFileModule()
{
    static const QString module = QStringLiteral("KooFile");
    return module;
}

void RegisterStringsKooFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxKooFile::kNotKooText,
                       QString::fromUtf8("Die Datei %s hat möglicherweise nicht das KOO-Format."));
    registry.AddString(module, KxKooFile::kNotKsdText,
                       QString::fromUtf8("Die Datei %s entspricht möglicherweise nicht dem KSD-Format."));
}

/// A field of the layout: its first column (from 1) and its width.
struct KooFileField
{
    int column;
    int width;
};

/// The fields of x, y and the height as read (wider than written: they take the blanks after them) and as
/// written, and the template of the record.
struct KooFileLayout
{
    KooFileField readX, readY, readZ;
    KooFileField x, y, z;
    const char16_t* record;
};

const KooFileLayout& KooFileLayoutOf(bool ksd)
{
    static const KooFileLayout koo{{30, 11}, {42, 11}, {54, 10}, {30, 11}, {42, 11}, {54, 10},
                                   u"           ##### ##### ##### #######.### #######.### ######.###"};
    static const KooFileLayout kooKsd{{30, 14}, {45, 13}, {59, 13}, {30, 12}, {45, 11}, {59, 10},
                                      u"           ##### ##### ##### ########.###   #######.###   ######.###   "};
    return ksd ? kooKsd : koo;
}

double KooFileNumber(const QString& line, KooFileField field)
{
    if (field.column - 1 >= line.size())
        return 0.0;
    return GetDouble(line, field.column - 1, field.width, 0, nullptr);
}

bool KooFileBlankAt(const QString& line, int column)
{
    return column - 1 < line.size() && line.at(column - 1) == u' ';
}

/// The name without its trailing blanks right-aligned into the 10 characters of the field; a longer name keeps
/// its last 10 characters.
QString KooFileName(const char16_t* name)
{
    QString text = QString::fromUtf16(name, KxStdFile::kNameLength);
    while (text.endsWith(u' '))
        text.chop(1);
    return text.right(10).rightJustified(10, u' ');
}

/// The integer value of the code of the object info, non-digits passed over; 0 without type.
std::int64_t KooFileCodeValue(const tag_OBJINFO* info)
{
    if (!info || !info->pObjType)
        return 0;
    return GetInt(info->pObjType->GetCode(), 0, 0, nullptr);
}
} // namespace

KXW_REGISTER_RESOURCES(KxKooFile)
{
    RegisterStringsKooFile(r);
}

KxKooFile::KxKooFile(int type, KxPointArray* projectPoints) : m_projectPoints(projectPoints)
{
    SetType(type);
    m_nBatch = 3;
    m_bLoadDialog = 0;
    m_bSaveDialog = 0;
    m_readGroup = m_lines.cend();
}

KxKooFile::~KxKooFile() = default;

// ---- Opening and closing ---------------------------------------------------------------------------

int KxKooFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    const bool reading = mode == 1;
    if (reading && !CheckFormat(path))
        return 0;
    if (!ChooseOptions(reading) || (reading && !LoadFile(path)))
        return 0;
    m_readGroup = m_lines.cend();
    m_readIndex = -1;
    m_lineCounter = 0;
    m_lineType = 0;
    m_refused = false;
    return KxFile::Open(path, mode, 13, 26);
}

bool KxKooFile::ChooseOptions(bool reading)
{
    KxKooDecision::Kind kind = KxKooDecision::kSave;
    switch (GetType()) {
    case kKooPointType:
        // The point file asks only when dialogs are shown; in batch it keeps the offsets it has.
        if (!GetShowDialog())
            return true;
        kind = reading ? KxKooDecision::kImportPoints : KxKooDecision::kSave;
        break;
    case kKooLineType:
        kind = reading ? KxKooDecision::kLoadLines : KxKooDecision::kSave;
        break;
    case kKsdLineType:
        if (!reading)
            return true;
        kind = KxKooDecision::kKsdLoadLines;
        break;
    default:
        return true;
    }
    KxKooDecision decision(kind, GetType());
    decision.ProposeOffsets(m_projectPoints);
    decision.joinLines = m_joinLines;
    if (m_pPersist)
        decision.LoadJoinLines(m_pPersist);
    if (GetShowDialog() && !GetFeedback().Decide(decision))
        return false;
    if (GetShowDialog() && decision.HasOffsets())
        SetOffsets(decision.OffsetX(), decision.OffsetY());
    if (decision.HasJoinLines())
        m_joinLines = decision.joinLines;
    return true;
}

int KxKooFile::Close(int mode)
{
    if (m_refused) {
        m_refused = false;
        KxFile::Close(KxFile::kDiscard);
        return 0;
    }
    return KxFile::Close(mode);
}

// ---- Checking and loading --------------------------------------------------------------------------

bool KxKooFile::IsRecord(const QString& line)
{
    if (line.size() < kKooFileRecordStart)
        return false;
    for (const int column : {11, 17, 23, 29})
        if (!KooFileBlankAt(line, column))
            return false;
    return true;
}

int KxKooFile::CheckFormat(const QString& path)
{
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!file.Open(path, 0, 13, 26))
        return 0;
    std::int64_t lines = 0;
    std::int64_t malformed = 0;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
        ++lines;
        const bool negative = IsRecord(line) && (GetInt(line, 11, 5, nullptr) < 0 || GetInt(line, 17, 5, nullptr) < 0 ||
                                                 GetInt(line, 23, 5, nullptr) < 0);
        if (!IsRecord(line) || negative)
            ++malformed;
    }
    file.Close(0);
    if (malformed == 0)
        return 1;
    SetFileName(path);
    if (!GetShowDialog()) {
        IntegrityFailed();
        return 0;
    }
    GetFeedback().Ask(KooFileModule(), IsKsd() ? kKsdFileHelp : kKooFileHelp, kKooFilePicture, 1,
                      IsKsd() ? kNotKsdText : kNotKooText, path);
    return malformed == lines ? 0 : 1;
}

KxKooFile::Point KxKooFile::ParseRecord(const QString& line) const
{
    const KooFileLayout& layout = KooFileLayoutOf(IsKsd());
    Point point;
    point.name = line.left(10).trimmed().rightJustified(kNameLength, u' ');
    point.x = KooFileNumber(line, layout.readX);
    point.y = KooFileNumber(line, layout.readY);
    point.z = KooFileNumber(line, layout.readZ);
    QString code = line.mid(23, 5);
    if (IsKsd() && line.size() > kKsdFileFixedLength)
        code += u'|' + line.mid(kKsdFileFixedLength);
    KxObjInfoText::FromString(code, &point.info, 0);
    return point;
}

std::unique_ptr<KxKooFile::Line> KxKooFile::NewLine(std::int64_t number, std::int64_t lineType) const
{
    auto line = std::make_unique<Line>();
    line->number = number;
    KxObjInfoText::FromString(QString::number(lineType), &line->info, 0);
    return line;
}

KxKooFile::Line& KxKooFile::GetLine(std::int64_t number, std::int64_t lineType)
{
    const auto found = m_lines.find(number);
    if (found != m_lines.end())
        return *found->second;
    return *m_lines.emplace(number, NewLine(number, lineType))->second;
}

void KxKooFile::StoreLine(std::unique_ptr<Line> line, bool join)
{
    const auto found = m_lines.find(line->number);
    if (found != m_lines.end() && (line->number == 0 || join)) {
        std::vector<Point>& points = found->second->points;
        points.insert(points.end(), std::make_move_iterator(line->points.begin()),
                      std::make_move_iterator(line->points.end()));
        return;
    }
    // A further group of the same number goes after the existing ones (multimap insertion keeps that order).
    m_lines.emplace(line->number, std::move(line));
}

int KxKooFile::LoadFile(const QString& path)
{
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!file.Open(path, 0, 13, 26))
        return 0;
    m_lines.clear();
    std::unique_ptr<Line> run;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
        if (!IsRecord(line))
            continue;
        const std::int64_t number = GetInt(line, 10, 6, nullptr);
        const std::int64_t lineType = GetInt(line, 16, 6, nullptr);
        if (!IsLineFile()) {
            GetLine(number, lineType).points.push_back(ParseRecord(line));
            continue;
        }
        if (!run || run->number != number) {
            if (run)
                StoreLine(std::move(run), m_joinLines != 0);
            run = NewLine(number, lineType);
        }
        run->points.push_back(ParseRecord(line));
    }
    if (run)
        StoreLine(std::move(run), m_joinLines != 0);
    file.Close(0);
    if (m_joinLines)
        for (auto& [number, group] : m_lines)
            if (number != 0)
                group->Chain();
    return 1;
}

void KxKooFile::Line::Chain()
{
    if (points.size() < 2)
        return;
    std::vector<Point> left(std::make_move_iterator(points.begin() + 1), std::make_move_iterator(points.end()));
    std::vector<bool> taken(left.size(), false);
    std::vector<Point> front;
    std::vector<Point> back{std::move(points.front())};
    points.clear();
    // The chain is front (reversed) followed by back; its ends are front.back() (or back.front()) and back.back().
    for (std::size_t joined = 0; joined < left.size(); ++joined) {
        const Point& frontEnd = front.empty() ? back.front() : front.back();
        const Point& backEnd = back.back();
        double best = 1e20;
        std::size_t winner = left.size();
        bool toFront = false;
        for (std::size_t k = 0; k < left.size(); ++k) {
            if (taken[k])
                continue;
            const double dFront = std::hypot(left[k].x - frontEnd.x, left[k].y - frontEnd.y);
            const double dBack = std::hypot(left[k].x - backEnd.x, left[k].y - backEnd.y);
            const double nearest = std::min(dFront, dBack);
            if (nearest < best) {
                best = nearest;
                winner = k;
                toFront = dFront < dBack;
            }
        }
        if (winner == left.size())
            break;
        taken[winner] = true;
        (toFront ? front : back).push_back(std::move(left[winner]));
    }
    points.assign(std::make_move_iterator(front.rbegin()), std::make_move_iterator(front.rend()));
    points.insert(points.end(), std::make_move_iterator(back.begin()), std::make_move_iterator(back.end()));
}

// ---- Reading ---------------------------------------------------------------------------------------

std::int64_t KxKooFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                             double* z, tag_OBJINFO* info, QString*)
{
    if (validity)
        *validity = 0;
    if (record <= 1) {
        m_readGroup = m_lines.cbegin();
        m_readIndex = -1;
    }
    while (m_readGroup != m_lines.cend()) {
        const Line& line = *m_readGroup->second;
        if (m_readIndex < 0) {
            m_readIndex = 0;
            if (IsLineFile() && line.number > 0)
                return ReadHeader(line, name, validity, x, y, z, info);
        }
        if (m_readIndex < static_cast<std::int64_t>(line.points.size()))
            return ReadPoint(line.points[static_cast<std::size_t>(m_readIndex++)], name, validity, x, y, z, info);
        ++m_readGroup;
        m_readIndex = -1;
    }
    return -1;
}

std::int64_t KxKooFile::ReadHeader(const Line& line, char16_t* name, std::uint32_t* validity, double* x, double* y,
                                   double* z, tag_OBJINFO* info) const
{
    QString header = QStringLiteral("L-*****#");
    SetInt(line.number, header, 2, 6);
    header = header.rightJustified(kNameLength, u' ');
    if (name)
        std::copy(header.utf16(), header.utf16() + kNameLength, name);
    if (validity)
        *validity = kHeaderRecord;
    for (double* value : {x, y, z})
        if (value)
            *value = 0.0;
    if (info)
        KxObjectTypes::CopyObjInfo(info, line.info);
    return 1;
}

std::int64_t KxKooFile::ReadPoint(const Point& point, char16_t* name, std::uint32_t* validity, double* x, double* y,
                                  double* z, tag_OBJINFO* info) const
{
    if (name)
        std::copy(point.name.utf16(), point.name.utf16() + kNameLength, name);
    if (validity)
        *validity = point.z > kNoHeight ? kValidPosition | kValidHeight : kValidPosition;
    if (x)
        *x = point.x + m_xOffset;
    if (y)
        *y = point.y + m_yOffset;
    if (z)
        *z = point.z;
    if (info)
        KxObjectTypes::CopyObjInfo(info, point.info);
    return 1;
}

// ---- Writing ---------------------------------------------------------------------------------------

QString KxKooFile::FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                const tag_OBJINFO* info, bool ksd, bool* fits) const
{
    if (fits)
        *fits = true;
    if (!(validity & (kValidPosition | kValidHeight)))
        return QString();
    const KooFileLayout& layout = KooFileLayoutOf(ksd);
    QString record = QString::fromUtf16(layout.record);
    record.replace(0, 10, KooFileName(name));
    SetInt(m_lineCounter, record, 11, 5);
    SetInt(m_lineType, record, 17, 5);
    SetInt(KooFileCodeValue(info), record, 23, 5);
    const bool position = (validity & kValidPosition) != 0;
    // Halves go away from zero on the decimal digits: 1000.0625 is written 1000.063 although adding the half unit
    // in binary falls short of it.
    const double east = ksd ? x : x - m_xOffset;
    const double north = ksd ? y : y - m_yOffset;
    bool fitted = SetDouble(position ? east : 0.0, record, layout.x.column - 1, layout.x.width, 1) == 1;
    fitted = SetDouble(position ? north : 0.0, record, layout.y.column - 1, layout.y.width, 1) == 1 && fitted;
    fitted = SetDouble(validity & kValidHeight ? z : -999.999, record, layout.z.column - 1, layout.z.width, 1) == 1 &&
             fitted;
    if (fits)
        *fits = fitted;
    if (ksd && info && !info->attributes.isEmpty())
        record += info->attributes.left(kKsdFileAttributeLength);
    return record;
}

int KxKooFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                     const tag_OBJINFO* info, const QString*)
{
    if (validity & kHeaderRecord) {
        ++m_lineCounter;
        m_lineType = KooFileCodeValue(info);
        return 1;
    }
    if ((validity & kValidPosition) == 1)
        return 1;
    bool fits = true;
    const QString record = FormatRecord(name, x, y, z, validity, info, IsKsd(), &fits);
    if (!fits) {
        m_refused = true;
        GetFeedback().Ask(KooFileModule(), 0, kKooFilePicture, 0, kKooFileTooWideText,
                          QString::fromUtf16(name, kNameLength).trimmed());
        return 0;
    }
    return KxFile::Write(record, 0);
}
