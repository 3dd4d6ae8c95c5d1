// KxDa45File: listing, reading and writing the points of a "Datenart 045" file.

#include "reb/KxDa45File.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr unsigned kDa45NoPointText = 6057;
constexpr unsigned kDa45NoPointHelp = 6071;
constexpr unsigned kDa45NoPointPicture = 1050;
// This type puts two points side by side in a line; the other types get one point per line.
constexpr int kDa45TwoPointsType = 30;
/// Characters of a name in the file.
constexpr int kDa45NameLength = 7;
/// The first 50 columns of a line hold one point at most.
constexpr int kDa45SecondPointAfter = 50;

// One point, half a line: "45", seven name columns, a blank, x and y with ten columns each and ten
// blanks for the height.
const char16_t kDa45PointTemplate[] = u"45******* ####################          ";
// Begins with a blank that parts the height from y, which leaves nine columns for the number.
const char16_t kDa45HeightTemplate[] = u" #########";
static_assert(std::size(kDa45PointTemplate) == KxDa45File::kHalfLength + 1);

const QString& Da45Module()
{
    static const QString module = QStringLiteral("Da1File");
    return module;
}

void RegisterStringsDa45File(kxw::ResourceRegistry& registry)
{
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), kDa45NoPointText,
                       QString::fromUtf8("In der Datei %s wurde keine Zeile gefunden, die mit '45' beginnt."));
}

bool Da45HasText(const char16_t* chars, int count)
{
    return std::any_of(chars, chars + count, [](char16_t c) { return c > u' '; });
}

bool Da45HasText(const QString& text, int from)
{
    // The size is tested first, so a line that ends before `from` has no text and is not read past
    // its end.
    return text.size() > from && Da45HasText(reinterpret_cast<const char16_t*>(text.constData()) + from,
                                             static_cast<int>(text.size()) - from);
}

/// Characters of the name before its terminator, at most 16.
int Da45NameLength(const char16_t* name)
{
    int length = 0;
    // A name that fills all its places needs no terminator; the length test comes first so that
    // nothing behind it is read.
    while (length < KxStdFile::kNameLength && name[length] != 0)
        ++length;
    return length;
}
} // namespace

KXW_REGISTER_RESOURCES(KxDa45File)
{
    RegisterStringsDa45File(r);
}

KxDa45File::KxDa45File(int type)
{
    SetType(type);
    m_bExtraText = 0;
    m_nBatch = 3;
    m_bLoadDialog = 0;
    m_bSaveDialog = 0;
    m_bArcsInLines = 1;
    m_bUniqueNames = 0;
    m_line.fill(u' ');
}

// ---- Opening and closing ---------------------------------------------------------------------------

int KxDa45File::Open(const QString& path, int mode)
{
    SetFileName(path);
    m_pointLines.clear();
    m_nBufferedLine = 0;
    m_nHeldOffset = 0;
    m_line.fill(u' ');
    // Modes 0 and 1 read; every other mode writes.
    m_bWriting = mode != 0 && mode != 1;
    if (!KxFile::Open(path, mode, 13, 26)) {
        m_bWriting = false;
        return 0;
    }
    // Writing needs no scan. Reading succeeds only when at least one point was found; otherwise
    // the file is closed again before the report.
    if (m_bWriting || PreScan() > 0) return 1;
    KxFile::Close(1);
    ReportNoPoints();
    return 0;
}

int KxDa45File::Close(int mode)
{
    int flushed = 1;
    // With an odd number of points the last one is still held in the buffer. It goes out as a half
    // line, and must do so before the file is closed; if that fails, the result is 0 even when
    // closing succeeds.
    if (m_bWriting && m_nHeldOffset > 0) flushed = WriteBuffer(kHalfLength);
    m_nHeldOffset = 0;
    m_bWriting = false;
    m_pointLines.clear();
    m_nBufferedLine = 0;
    const int closed = KxStdFile::Close(mode);
    return flushed ? closed : 0;
}

std::int64_t KxDa45File::PreScan()
{
    m_pointLines.clear();
    QString text;
    for (std::int64_t line = 1; KxFile::Read(text, static_cast<std::uint64_t>(line), 0) >= 0; ++line) {
        // Text beyond the record length must not be taken for a second point.
        text.truncate(kRecordLength);
        if (GetInt(text, 0, 2) != 45) continue;
        m_pointLines.push_back(line);
        // The second half begins at index 40 and its coordinates at index 50, so a "45" and a name
        // without any values behind them do not count as a point.
        if (Da45HasText(text, kDa45SecondPointAfter)) m_pointLines.push_back(line);
    }
    return GetPointCount();
}

void KxDa45File::ReportNoPoints()
{
    if (m_bInteractive)
        GetFeedback().Ask(Da45Module(), kDa45NoPointHelp, kDa45NoPointPicture, 0, kDa45NoPointText, GetFileName());
    else
        IntegrityFailed();
}

// ---- Reading ---------------------------------------------------------------------------------------

std::int64_t KxDa45File::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                              double* z, tag_OBJINFO* info, QString*)
{
    // Cleared before the checks, so a failed read leaves no validity bits of an earlier point.
    if (validity) *validity = 0;
    if (!IsOpen() || m_bWriting || record < 1 || record > GetPointCount()) return -1;
    const std::size_t index = static_cast<std::size_t>(record - 1);
    const std::int64_t length = ReadLine(m_pointLines[index]);
    if (length < 0) return length;
    const bool second = index > 0 && m_pointLines[index - 1] == m_pointLines[index];
    ReadHalf(second ? kHalfLength : 0, name, validity, x, y, z);
    if (info) KxObjectTypes::ResetObjInfo(info);
    return length;
}

std::int64_t KxDa45File::ReadLine(std::int64_t line)
{
    // The second point of a line comes from the buffer without another file access. The half
    // length returned then only means success; it is not the length of the line.
    if (line == m_nBufferedLine) return kHalfLength;
    QString text;
    const std::int64_t length = KxFile::Read(text, static_cast<std::uint64_t>(line), 0);
    // Lines count from 1, so 0 matches none and a failed read is not served from the buffer later.
    m_nBufferedLine = length < 0 ? 0 : line;
    // Blanks first, or a short line would keep the end of the one before it and show a point or
    // height it does not have.
    m_line.fill(u' ');
    std::copy_n(reinterpret_cast<const char16_t*>(text.constData()), std::min<qsizetype>(text.size(), kRecordLength),
                m_line.begin());
    return length;
}

void KxDa45File::ReadHalf(int offset, char16_t* name, std::uint32_t* validity, double* x, double* y, double* z) const
{
    const char16_t* half = m_line.data() + offset;
    if (name) {
        // The seven name characters go to the right end of the caller's field, with blanks before
        // them; no terminator is written.
        std::fill_n(name, kNameLength - kDa45NameLength, u' ');
        std::copy_n(half + 2, kDa45NameLength, name + kNameLength - kDa45NameLength);
    }
    // A decimal point in the x field decides the unit of all three values: "  1234.567" is taken
    // as metres, "   1234567" as millimetres, and both give 1234.567.
    const bool metres = std::find(half + 10, half + 20, u'.') != half + 20;
    const double unit = metres ? 1.0 : 0.001;
    const bool hasHeight = Da45HasText(half + 30, 10);
    if (validity) *validity = kValidPosition | (hasHeight ? kValidHeight : 0u);
    if (x) *x = GetDouble(half, 10, 10) * unit;
    if (y) *y = GetDouble(half, 20, 10) * unit;
    if (z) *z = hasHeight ? GetDouble(half, 30, 10) * unit : 0.0;
}

// ---- Writing ---------------------------------------------------------------------------------------

int KxDa45File::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO*,
                      const QString*)
{
    if (!IsOpen() || !m_bWriting) return 0;
    const bool noPoint = (validity & (kValidPosition | kValidHeight)) == 0;
    // Skipped as a success without using up a half, so the next point still joins the one held.
    // The other types write a blank half line instead.
    if (noPoint && m_nType == kDa45TwoPointsType) return 1;
    // `held` has to live until FormatRecord returns, which reads the name through a pointer into
    // it.
    const QString held = name ? InFileUnits(QString::fromUtf16(name, Da45NameLength(name)), GetEncoding()) : QString();
    FormatRecord(name ? reinterpret_cast<const char16_t*>(held.utf16()) : nullptr, x, y, z, validity,
                 m_line.data() + m_nHeldOffset);
    // The first point of a pair is only kept in the left half. The 1 returned here says nothing
    // about the file yet; the line is written with the next point or by Close.
    if (m_nType == kDa45TwoPointsType && m_nHeldOffset == 0) {
        m_nHeldOffset = kHalfLength;
        return 1;
    }
    // 40 characters for a single point, 80 for a pair.
    const int length = m_nHeldOffset + kHalfLength;
    m_nHeldOffset = 0;
    return WriteBuffer(length);
}

void KxDa45File::FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                              char16_t* half)
{
    if ((validity & (kValidPosition | kValidHeight)) == 0) {
        std::fill_n(half, kHalfLength, u' ');
        return;
    }
    std::copy_n(kDa45PointTemplate, kHalfLength, half);
    const int nameLength = name ? Da45NameLength(name) : 0;
    // The "*" places must be overwritten in either case, with the name or with blanks, or they
    // would be read back as a name.
    if (nameLength > 0)
        StrEntry(half + 2, kDa45NameLength, name, nameLength, 0, 1);
    else
        std::fill_n(half + 2, kDa45NameLength, u' ');
    // Whole millimetres without a decimal point, which ReadHalf recognises by the missing point:
    // 12.345 becomes 12345.
    SetDouble(x * 1000.0, half, 10, 10);
    SetDouble(y * 1000.0, half, 20, 10);
    // Without a valid height the template's blanks stay, and ReadHalf reports no height.
    if (validity & kValidHeight) {
        std::copy_n(kDa45HeightTemplate, 10, half + 30);
        SetDouble(z * 1000.0, half, 31, 9);
    }
}

int KxDa45File::WriteBuffer(int length)
{
    const int written = KxFile::Write(m_line.data(), length, 0, 1);
    // Cleared whether or not the write succeeded, so that the next line starts from blanks.
    m_line.fill(u' ');
    return written ? 1 : 0;
}
