/*
 * Reads comma-separated point records into a point store with polylines, and writes points back as
 * such records. For reading, Open checks the file and parses it completely, so Read afterwards
 * only serves what m_lines holds. For saving, Write formats each point through FormatRecord but
 * keeps the newest line in m_held, because only the next start record shows that a point was the
 * last of its polyline. m_lineState and m_lineCode carry the current polyline from one Write to
 * the next. Close has to follow the last Write, since it puts out the line still held.
 */
#include "lss/KxLssLinFile.h"

#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

namespace
{
constexpr unsigned kLssFileHelp = 6740;
constexpr unsigned kLssFilePicture = 1050;
constexpr std::int64_t kLssFileBlock = 1000;

const QString& LssFileModule()
{
    static const QString module = QStringLiteral("LssFile");
    return module;
}

void RegisterStringsLssLinFile(kxw::ResourceRegistry& registry)
{
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), KxLssLinFile::kNotLssText,
                       QString::fromUtf8("Die Datei %s hat möglicherweise nicht das LSS-Format."));
}

/// The first six fields of a record line, split at ",", as views of the line (missing ones empty).
using LssFileFields = std::array<QStringView, 6>;

// The fields are valid only as long as the line's text is. "2,A1,5.0" fills fields 0 to 2 and
// leaves 3 to 5 empty; anything after a sixth comma is dropped.
LssFileFields LssFileSplit(QStringView line)
{
    LssFileFields fields;
    qsizetype start = 0;
    // When no comma is left, end becomes the line's size and start passes it, which ends the loop.
    // A start equal to the size is still allowed: it is the empty field after a trailing comma.
    for (std::size_t k = 0; k < fields.size() && start <= line.size(); ++k) {
        qsizetype end = line.indexOf(u',', start);
        if (end < 0)
            end = line.size();
        fields[k] = line.mid(start, end - start);
        start = end + 1;
    }
    return fields;
}

/// The number of a field; 0 for an empty one.
double LssFileNumber(QStringView field)
{
    return field.isEmpty() ? 0.0 : GetDouble(field.utf16(), 0, field.size(), 0, nullptr);
}

/// The record code of a first field: 21, 2, or 0 for any other.
std::int64_t LssFileRecordCode(QStringView first)
{
    const QStringView trimmed = first.trimmed();
    if (trimmed.isEmpty())
        return 0;
    int error = 0;
    const std::int64_t code = GetInt(trimmed.utf16(), 0, trimmed.size(), &error);
    return error == 0 && (code == 21 || code == 2) ? code : 0;
}

// A line without a comma is taken whole, so a line with nothing but "21" counts as a record too.
std::int64_t LssFileRecordCode(const QString& line)
{
    const qsizetype comma = line.indexOf(u',');
    return LssFileRecordCode(QStringView(line).left(comma < 0 ? line.size() : comma));
}

/// The key under which records of one code join the same open polylines: the code without regard to case and
/// the attributes.
QString LssFileCodeKey(const tag_OBJINFO& info)
{
    // "Ab" and "ab" give the same key, while attributes must agree in case as well. A record
    // without an object type gets a key that begins with "|".
    return (info.pObjType ? info.pObjType->GetCode().toLower() : QString()) + u'|' + info.attributes;
}
} // namespace

KXW_REGISTER_RESOURCES(KxLssLinFile)
{
    RegisterStringsLssLinFile(r);
}

KxLssLinFile::KxLssLinFile()
{
    SetType(kType);
    m_nBatch = 3;
    m_bLoadDialog = 0;
    m_bSaveDialog = 0;
    m_bArcsInLines = 0;
    m_bUniqueNames = 0;
}

KxLssLinFile::~KxLssLinFile() = default;

int KxLssLinFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    // An object opened again must not carry over points, a polyline state or a held line from the
    // file before.
    m_lines.Clear();
    m_lineCode.clear();
    m_held.clear();
    m_lineState = 0;
    // Both steps open and close the file through a KxFile of their own, so this object's file is
    // opened only after they have succeeded. BuildLines is not run on a file that the check
    // refused.
    if (mode == 1 && !(CheckFormat(path) && BuildLines(path)))
        return 0;
    return KxFile::Open(path, mode, 13, 26);
}

int KxLssLinFile::Close(int mode)
{
    // The held line goes out before the file is closed. If that fails, the file is closed with
    // kDiscard instead of the caller's mode, and m_held is empty either way, so a second Close
    // does not write it again.
    const bool written = m_held.isEmpty() || KxFile::Write(m_held, 0);
    m_held.clear();
    if (!written) {
        KxFile::Close(KxFile::kDiscard);
        return 0;
    }
    return KxFile::Close(mode);
}

// ---- Reading ---------------------------------------------------------------------------------------

int KxLssLinFile::CheckFormat(const QString& path)
{
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!file.Open(path, 0, 13, 26))
        return 0;
    // The file is foreign when it has lines and none of them is a record: the first record ends the check.
    std::int64_t lines = 0;
    bool record = false;
    QString line;
    for (std::uint64_t n = 1; !record && file.Read(line, n, 0) >= 0; ++n) {
        ++lines;
        record = LssFileRecordCode(line) != 0;
    }
    file.Close(0);
    // An empty file passes and simply yields no points.
    if (lines == 0 || record)
        return 1;
    GetFeedback().Ask(LssFileModule(), kLssFileHelp, kLssFilePicture, 1, kNotLssText, path);
    return 0;
}

bool KxLssLinFile::ParseRecord(const QString& line, QString& name, double& x, double& y, double& z,
                               std::uint32_t& validity, tag_OBJINFO& info, int& mark)
{
    const LssFileFields fields = LssFileSplit(line);
    const std::int64_t recordCode = LssFileRecordCode(fields[0]);
    if (recordCode == 0)
        return false;
    // The name right-aligned in blanks, in the string's own buffer: the reader hands the same string line after
    // line.
    const QStringView cut = fields[1].trimmed().right(kNameLength);
    // The fill sets the length to kNameLength, and cut is no longer than that, so the copy ends
    // exactly at the buffer's end. A longer name keeps its last characters.
    name.fill(u' ', kNameLength);
    std::copy(cut.utf16(), cut.utf16() + cut.size(), reinterpret_cast<char16_t*>(name.data()) + kNameLength - cut.size());
    x = LssFileNumber(fields[2]);
    y = LssFileNumber(fields[3]);
    // A blank height field means that there is no height, which validity tells apart from a height
    // of 0.
    const bool height = !fields[4].trimmed().isEmpty();
    z = height ? LssFileNumber(fields[4]) : 0.0;
    validity = height ? kValidPosition | kValidHeight : kValidPosition;
    KxObjectTypes::ResetObjInfo(&info);
    mark = kInner;
    // A plain point returns with the reset object info and the inner mark; its sixth field is not
    // looked at.
    if (recordCode != 21)
        return true;
    QVarLengthArray<char16_t, 64> code;
    // A mark is judged by what stands before it: ".ZA 1" gives the code "ZA1" and kFirst, "ZA1."
    // gives the same code and kLast. Blanks and control characters are dropped first, so they do
    // not count as something before the mark.
    for (const QChar c : fields[5]) {
        if (c.unicode() <= u' ')
            continue;
        if (c == u'.' || c == u'@')
            mark = code.isEmpty() ? kFirst : kLast;
        else
            code.append(c.unicode());
    }
    KxObjInfoText::FromString(QStringView(code.data(), code.size()), &info, 0);
    return true;
}

int KxLssLinFile::BuildLines(const QString& path)
{
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!file.Open(path, 0, 13, 26))
        return 0;
    KxPointArray& store = m_lines.Begin(kLssFileBlock);
    // The open lists hold positions in polylines, not pointers, because polylines moves its
    // elements when it grows.
    std::vector<std::vector<std::int64_t>> polylines;
    std::map<QString, std::vector<std::size_t>> open;
    std::vector<bool> vertex;
    // This points into the map, which is allowed to grow meanwhile: inserting into a std::map does
    // not move its existing elements.
    std::vector<std::size_t>* ofCodeBefore = nullptr;
    const KxObjectType* typeBefore = nullptr;
    QString attributesBefore;
    QString line;
    QString name;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
        double x = 0.0, y = 0.0, z = 0.0;
        std::uint32_t validity = 0;
        tag_OBJINFO info;
        int mark = kInner;
        if (!ParseRecord(line, name, x, y, z, validity, info, mark))
            continue;
        const std::int64_t index =
            store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, z, validity, &info, nullptr);
        if (index < 0) {
            file.Close(0);
            return 0;
        }
        vertex.resize(static_cast<std::size_t>(index) + 1, false);
        // Records of one code mostly follow each other: the open polylines of the record before are kept at hand.
        if (!ofCodeBefore || info.pObjType != typeBefore || info.attributes != attributesBefore) {
            // A new code gets an empty list here. Codes that differ only in case fail the quick
            // comparison but come back to the same list through the key.
            ofCodeBefore = &open[LssFileCodeKey(info)];
            typeBefore = info.pObjType;
            attributesBefore = info.attributes;
        }
        std::vector<std::size_t>& ofCode = *ofCodeBefore;
        // A first vertex leaves the open polylines of its code open, so several of one code can
        // run side by side.
        if (mark == kFirst) {
            ofCode.push_back(polylines.size());
            polylines.push_back({index});
            vertex[static_cast<std::size_t>(index)] = true;
            continue;
        }
        // With ".A", ".A", "A", "A." at the indexes 0 to 3, the polylines become 0, 2, 3 and 1, 2,
        // 3, and the last record closes both. A record whose code has no open polyline stays a
        // plain point, even with a last mark.
        for (const std::size_t k : ofCode)
            polylines[k].push_back(index);
        if (!ofCode.empty())
            vertex[static_cast<std::size_t>(index)] = true;
        if (mark == kLast)
            ofCode.clear();
    }
    file.Close(0);
    std::vector<std::int64_t> entries;
    for (std::size_t k = 0; k < polylines.size(); ++k) {
        // A polyline is entered as its negative number followed by its point indexes: 0, 2 and 1,
        // 3 become -1, 0, 2, -2, 1, 3. Counting from 1 keeps the first start apart from index 0.
        entries.push_back(-static_cast<std::int64_t>(k + 1));
        entries.insert(entries.end(), polylines[k].begin(), polylines[k].end());
    }
    m_lines.Finish(vertex, entries);
    return 1;
}

std::int64_t KxLssLinFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                                double* z, tag_OBJINFO* info, QString*)
{
    return m_lines.Read(record, QStringLiteral("L-*****#"), name, validity, x, y, z, info);
}

// ---- Writing ---------------------------------------------------------------------------------------

QString KxLssLinFile::FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                   const tag_OBJINFO* info)
{
    if (!(validity & (kValidPosition | kValidHeight)) || (validity & kValidPosition) == 1)
        return QString();
    const QString pointCode = info && info->pObjType ? info->pObjType->GetCode() : QString();
    QString code;
    // The state is 0 before the first polyline, negative after a start record whose first vertex
    // is still due, and positive from that vertex on. Formatting the first vertex flips the sign,
    // so this call must be made once per point and in file order.
    if (m_lineState == 0) {
        code = pointCode;
    } else if (m_lineState < 0) {
        // Without a code from the start record the first vertex supplies it, freed of leading
        // dashes and blanks: "--ZA" becomes "ZA". "X" stands in when nothing is left, so that the
        // vertices share a code that is not empty.
        if (m_lineCode.isEmpty()) {
            QString own = pointCode.trimmed();
            while (own.startsWith(u'-') || own.startsWith(u' '))
                own.remove(0, 1);
            m_lineCode = own.isEmpty() ? QStringLiteral("X") : own;
        }
        code = u'.' + m_lineCode;
        m_lineState = -m_lineState;
    } else {
        code = m_lineCode;
    }
    // A missing height leaves its field empty but keeps the comma, so the code remains the sixth
    // field that ParseRecord reads.
    return QStringLiteral("21, ") + QString::fromUtf16(name, kNameLength).trimmed() + QStringLiteral(", ") +
           FormatDouble(x, 3) + QStringLiteral(", ") + FormatDouble(y, 3) + QStringLiteral(", ") +
           (validity & kValidHeight ? FormatDouble(z, 3) : QString()) + QStringLiteral(", ") + code;
}

int KxLssLinFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                        const tag_OBJINFO* info, const QString*)
{
    if (validity & kHeaderRecord) {
        // The held line is the last vertex of the polyline before, and a "." after its code is
        // what ParseRecord reads as kLast. State 0 means that the held line is a plain point,
        // which gets no mark.
        if (m_lineState != 0 && !m_held.isEmpty())
            m_held += u'.';
        // The absolute value counts the polylines: 0 becomes -1, the first vertex turns it into 1,
        // and the next start makes it -2.
        m_lineState = -(std::abs(m_lineState) + 1);
        m_lineCode = info && info->pObjType ? info->pObjType->GetCode() : QString();
        return 1;
    }
    // This moves the polyline state on, and an empty text leaves the held line waiting for the
    // next point.
    const QString text = FormatRecord(name, x, y, z, validity, info);
    if (text.isEmpty())
        return 1;
    if (!m_held.isEmpty() && !KxFile::Write(m_held, 0))
        return 0;
    m_held = text;
    return 1;
}
