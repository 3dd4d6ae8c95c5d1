/*
 * Turns a native terrain-model file into points and line rows, and back. Reading runs through a
 * cursor over the bytes: the header check sets the name format and both counts and proves that all
 * the records fit, so the loops behind it read without testing each step. Points are decoded first
 * because the rows refer to them by position, and each row is checked against the one before it. A
 * refusal fills the defect with part, record and reason and ends the reading. Writing mirrors this
 * layout field by field, so a change of a field's size or order has to be made on both sides.
 */
#include "model/KxDtmNativeFile.h"

#include "model/KxDtmFileTexts.h"
#include "utilities/KxCodePages.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace kxdtmnative
{
constexpr std::int64_t kLineRecordSize = 20;

/// Reads little-endian fields from the front of a byte array; false once a field runs past the end.
class Cursor
{
public:
    explicit Cursor(const QByteArray& bytes) : m_bytes(bytes) {}
    std::int64_t Left() const { return m_bytes.size() - m_pos; }
    // Hands out a pointer into the byte array itself, without a copy. When the bytes run out,
    // neither the position nor the caller's pointer changes.
    bool Take(std::int64_t size, const char** field)
    {
        if (Left() < size)
            return false;
        *field = m_bytes.constData() + m_pos;
        m_pos += size;
        return true;
    }
    bool Int32(std::int32_t* value)
    {
        const char* field = nullptr;
        if (!Take(4, &field))
            return false;
        *value = qFromLittleEndian<std::int32_t>(field);
        return true;
    }
    bool Double(double* value)
    {
        const char* field = nullptr;
        if (!Take(8, &field))
            return false;
        // The field can start at an odd address, so it is read as an integer in file byte order
        // and its bits are then copied into the double.
        const quint64 bits = qFromLittleEndian<quint64>(field);
        std::memcpy(value, &bits, sizeof bits);
        return true;
    }

private:
    // Held by reference: the byte array must outlive the cursor and the field pointers taken from
    // it.
    const QByteArray& m_bytes;
    std::int64_t m_pos = 0;
};

// Bytes of the name in a point record; the three coordinates add 24 more, which gives records of
// 56, 40 or 32 bytes.
std::int64_t NameSize(KxDtmFileContent::Names names)
{
    switch (names) {
    case KxDtmFileContent::Names::Unicode:
        return 32;
    case KxDtmFileContent::Names::Ansi:
        return 16;
    case KxDtmFileContent::Names::ShortAnsi:
        return 8;
    }
    return 16;
}

// A name that fills its field has no closing zero, so the length is bounded by the field size.
// That size must not exceed 16, the room in the buffer.
QString AnsiName(const char* field, std::int64_t size)
{
    const auto length = static_cast<int>(qstrnlen(field, static_cast<std::size_t>(size)));
    char16_t units[16] = {};
    if (length > 0)
        CodePage2Unicode(field, units, kCodePageAnsi, length);
    return QString(reinterpret_cast<const QChar*>(units), length);
}

QString DecodeName(const char* field, KxDtmFileContent::Names names)
{
    if (names == KxDtmFileContent::Names::Unicode) {
        QString name;
        for (int k = 0; k < 16; ++k) {
            const char16_t unit = qFromLittleEndian<char16_t>(field + 2 * k);
            if (unit == 0)
                break;
            name.append(QChar(unit));
        }
        return name;
    }
    // The short form gets eight blanks in front, so "P12" becomes a name of 11 characters and a
    // full field one of 16, which Write stores uncut.
    if (names == KxDtmFileContent::Names::ShortAnsi)
        return QString(8, u' ') + AnsiName(field, 8);
    return AnsiName(field, 16);
}

void AppendInt32(QByteArray& out, std::int64_t value)
{
    char field[4];
    qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(value), field);
    out.append(field, 4);
}

void AppendDouble(QByteArray& out, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char field[8];
    qToLittleEndian<quint64>(bits, field);
    out.append(field, 8);
}

void AppendName(QByteArray& out, const QString& name, bool unicode)
{
    const QString cut = name.left(16);
    if (unicode) {
        for (int k = 0; k < 16; ++k) {
            char field[2];
            qToLittleEndian<char16_t>(k < cut.size() ? cut.at(k).unicode() : char16_t(0), field);
            out.append(field, 2);
        }
        return;
    }
    char bytes[16 * 4] = {};
    int count = 0;
    if (!cut.isEmpty())
        Unicode2CodePage(reinterpret_cast<const char16_t*>(cut.utf16()), bytes, kCodePageAnsi,
                         static_cast<int>(cut.size()), &count, 0, "?");
    // A shorter name is padded with zeros, where the reader stops; one of 16 bytes fills the field
    // without a closing zero.
    QByteArray field(bytes, qMin(count, 16));
    field.resize(16, '\0');
    out.append(field);
}

// Returns false so that a check can record its defect and leave in one statement.
bool Refuse(KxDtmFileDefect& defect, const char* part, std::int64_t record, const QString& reason)
{
    defect.part = QString::fromLatin1(part);
    defect.record = record;
    defect.reason = reason;
    return false;
}

bool ReadHeader(Cursor& cursor, KxDtmFileContent& content, std::int32_t* n, std::int32_t* m, KxDtmFileDefect& defect)
{
    const char* tag = nullptr;
    if (!cursor.Take(4, &tag)) return Refuse(defect, "header", 0, kxdtmfiles::Text(29612));
    const QByteArray text(tag, 4);
    if (text == "DTMU")
        content.names = KxDtmFileContent::Names::Unicode;
    else if (text == "DTM+")
        content.names = KxDtmFileContent::Names::Ansi;
    else if (text == "DGM+")
        content.names = KxDtmFileContent::Names::ShortAnsi;
    else
        return Refuse(defect, "header", 0, kxdtmfiles::Text(29613));
    const char* nameField = nullptr;
    const std::int64_t nameFieldSize = content.names == KxDtmFileContent::Names::Unicode ? 48 : 24;
    if (!cursor.Take(nameFieldSize, &nameField) || !cursor.Int32(n) || !cursor.Int32(m))
        return Refuse(defect, "header", 0, kxdtmfiles::Text(29612));
    // Zero and negative counts end here, before they enter the size calculation. A net of
    // triangles over n points has at least 2n - 3 lines, which from n = 3 on is never below n.
    if (*n < 3) return Refuse(defect, "header", 0, kxdtmfiles::Text(29614));
    if (*m < *n) return Refuse(defect, "header", 0, kxdtmfiles::Text(29615));
    // The records must all be there before memory is reserved for them; the first one cut short is named.
    const std::int64_t pointSize = NameSize(content.names) + 24;
    // Widened before multiplying: 100 million points of 56 bytes already exceed 32 bits.
    const std::int64_t pointBytes = std::int64_t{*n} * pointSize;
    const std::int64_t left = cursor.Left();
    // Whole records present plus one gives the first cut record: with 40-byte records and 100
    // bytes left, 100 / 40 + 1 names point 3. This test must precede the line test, whose
    // difference would otherwise be negative.
    if (left < pointBytes) return Refuse(defect, "point", left / pointSize + 1, kxdtmfiles::Text(29616));
    if (left - pointBytes < std::int64_t{*m} * kLineRecordSize)
        return Refuse(defect, "line", (left - pointBytes) / kLineRecordSize + 1, kxdtmfiles::Text(29616));
    return true;
}

// Comparing with the previous row alone is enough: if each pair is greater than the one before,
// the whole table ascends and no pair occurs twice. The first row passes null.
bool CheckRow(const std::array<std::int64_t, 5>& row, const std::array<std::int64_t, 5>* previous, std::int64_t n,
              std::int64_t record, KxDtmFileDefect& defect)
{
    for (int column = 0; column < 4; ++column) {
        const std::int64_t lowest = column < 2 ? 1 : 0;
        if (row[column] < lowest || row[column] > n) return Refuse(defect, "line", record, kxdtmfiles::Text(29617));
    }
    if (row[0] >= row[1]) return Refuse(defect, "line", record, kxdtmfiles::Text(29618));
    if (!previous)
        return true;
    // Tested before the order, so that a repeated pair gets its own reason.
    if ((*previous)[0] == row[0] && (*previous)[1] == row[1])
        return Refuse(defect, "line", record, kxdtmfiles::Text(29619));
    // After (2, 5) the pair (3, 4) passes, while (2, 4) is refused.
    if (std::make_pair((*previous)[0], (*previous)[1]) > std::make_pair(row[0], row[1]))
        return Refuse(defect, "line", record, kxdtmfiles::Text(29620));
    return true;
}
} // namespace kxdtmnative

bool KxDtmNativeFile::Read(const QByteArray& bytes, KxDtmFileContent& content, KxDtmFileDefect& defect)
{
    using namespace kxdtmnative;
    content = KxDtmFileContent();
    Cursor cursor(bytes);
    std::int32_t n = 0;
    std::int32_t m = 0;
    if (!ReadHeader(cursor, content, &n, &m, defect))
        return false;
    const std::int64_t nameSize = NameSize(content.names);
    content.points.reserve(static_cast<std::size_t>(n));
    for (std::int64_t k = 1; k <= n; ++k) {
        KxDtmFilePoint point;
        const char* name = nullptr;
        // The results of the cursor calls can be ignored here and in the row loop, because
        // ReadHeader has compared both counts with the bytes left.
        cursor.Take(nameSize, &name);
        point.name = DecodeName(name, content.names);
        cursor.Double(&point.x);
        cursor.Double(&point.y);
        cursor.Double(&point.z);
        // A merge finds a point again by its position, which a coordinate of no number does not give; one far
        // beyond any survey overflows the products of the model's geometry.
        if (!IsWithinDtmFileLimit(point.x) || !IsWithinDtmFileLimit(point.y) || !IsWithinDtmFileLimit(point.z)) {
            // Points already read are dropped, so a refused file leaves no partial model in
            // content.
            content = KxDtmFileContent();
            return Refuse(defect, "point", k, kxdtmfiles::Text(29621));
        }
        content.points.push_back(point);
    }
    content.rows.reserve(static_cast<std::size_t>(m));
    for (std::int64_t k = 1; k <= m; ++k) {
        std::array<std::int32_t, 5> stored{};
        for (std::int32_t& value : stored)
            cursor.Int32(&value);
        // A stored -1 loads as 15 - (-1) = 16, while 0 to 15 stay as they are.
        const std::array<std::int64_t, 5> row{stored[0], stored[1], stored[2], stored[3], LoadedInfo(stored[4])};
        // The pointer to the last row is used up before the push_back below, which could move the
        // rows.
        if (!CheckRow(row, content.rows.empty() ? nullptr : &content.rows.back(), n, k, defect)) {
            content = KxDtmFileContent();
            return false;
        }
        content.rows.push_back(row);
    }
    return true;
}

bool KxDtmNativeFile::AnsiHolds(const QString& name)
{
    // Most names are ASCII, which every ANSI code page holds: they need no encoding.
    if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; })) return true;
    int lacked = 0;
    EncodeCodePage(name, kCodePageAnsi, &lacked);
    return lacked == 0;
}

// Points and rows go out in the order given and unchecked, so content must already keep the rules
// that Read enforces if the file is to load again.
QByteArray KxDtmNativeFile::Write(const KxDtmFileContent& content)
{
    using namespace kxdtmnative;
    const bool unicode = content.names == KxDtmFileContent::Names::Unicode;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(56 + content.points.size() * 56 + content.rows.size() * kLineRecordSize));
    if (unicode) {
        out.append("DTMU");
        // A blank as a little-endian UTF-16 unit; the explicit length keeps its zero byte. 24 of
        // them fill the 48 bytes that ReadHeader skips.
        for (int k = 0; k < 24; ++k)
            out.append(" \0", 2);
    } else {
        out.append("DTM+");
        out.append(QByteArray(24, ' '));
    }
    AppendInt32(out, static_cast<std::int64_t>(content.points.size()));
    AppendInt32(out, static_cast<std::int64_t>(content.rows.size()));
    for (const KxDtmFilePoint& point : content.points) {
        AppendName(out, point.name, unicode);
        AppendDouble(out, point.x);
        AppendDouble(out, point.y);
        AppendDouble(out, point.z);
    }
    for (const auto& row : content.rows) {
        for (int column = 0; column < 4; ++column)
            AppendInt32(out, row[column]);
        AppendInt32(out, StoredInfo(row[4]));
    }
    return out;
}
