// KxDa30File: reading and writing the point records of a "Datenart 030" file.

#include "reb/KxDa30File.h"

#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
constexpr unsigned kDa30NoRecordText = 6056;
constexpr unsigned kDa30CutText = 6078;
constexpr unsigned kDa30Help = 6070;
constexpr unsigned kDa30NoRecordPicture = 1050;
constexpr unsigned kDa30CutPicture = 1085;
constexpr std::uint32_t kDa30PolylineStart = 0x20;

const char16_t kDa30Template[] = u"30                                                ####################          ";
static_assert(std::size(kDa30Template) == KxDa30File::kRecordLength + 1);

const QString& Da30Module()
{
    static const QString module = QStringLiteral("Da1File");
    return module;
}

void RegisterStringsDa30File(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, kDa30NoRecordText,
                       QString::fromUtf8("In der Datei %s wurde keine Zeile gefunden, die mit '30' beginnt."));
    registry.AddString(module, kDa30CutText,
                       QString::fromUtf8("Achtung: Bei %Id Datensätzen wurden der Code oder Attributwerte verkürzt!"
                                         "\n\nBitte überprüfen Sie die Ausgabedatei und vergrößern Sie ggf. die "
                                         "Ausgabebereich für den Code und die Attribute."));
}

/// The part of the columns (start from 0, width) that lies inside a record; width 0 when none does.
std::pair<int, int> Da30Span(int start, int width)
{
    const int first = std::max(start, 0);
    const int end = std::min(start + std::max(width, 0), KxDa30File::kRecordLength);
    return end > first ? std::pair{first, end - first} : std::pair{first, 0};
}

/// Characters of the name before its terminator, at most 16.
int Da30NameLength(const char16_t* name)
{
    int length = 0;
    while (length < KxStdFile::kNameLength && name[length] != 0)
        ++length;
    return length;
}
} // namespace

KXW_REGISTER_RESOURCES(KxDa30File)
{
    RegisterStringsDa30File(r);
}

KxDa30File::KxDa30File(KxPointArray* points, int type) : m_pPoints(points)
{
    SetType(type);
    m_bExtraText = 0;
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bArcsInLines = 0;
    m_bUniqueNames = 0;
}

void KxDa30File::SetColumns(int nameStart, int nameWidth, int lineStart, int lineWidth,
                            const std::array<int, kFieldCount>& starts, const std::array<int, kFieldCount>& widths)
{
    m_columns = Columns{nameStart, nameWidth, lineStart, lineWidth, starts, widths};
}

KxDa30File::Columns KxDa30File::DefaultColumns()
{
    Columns columns{12, 8, 7, 3, {}, {}};
    columns.starts[0] = 20;
    columns.widths[0] = 4;
    return columns;
}

// ---- Opening and closing ---------------------------------------------------------------------------

int KxDa30File::Open(const QString& path, int mode)
{
    SetFileName(path);
    m_nCut = 0;
    m_nPolyline = 0;
    m_bWriting = mode != 0 && mode != 1;
    if (mode != 0) m_columns = DefaultColumns();
    if (!KxFile::Open(path, mode, 13, 26)) {
        m_bWriting = false;
        return 0;
    }
    if (mode != 1 || PreScan() > 0) return 1;
    KxFile::Close(1);
    ReportNoRecords();
    return 0;
}

int KxDa30File::Close(int mode)
{
    if (m_bWriting && m_bInteractive && m_nCut > 0)
        GetFeedback().Ask(Da30Module(), kDa30Help, kDa30CutPicture, 0, kDa30CutText, static_cast<qint64>(m_nCut));
    m_nCut = 0;
    m_bWriting = false;
    return KxStdFile::Close(mode);
}

std::int64_t KxDa30File::PreScan()
{
    std::int64_t records = 0;
    QString text;
    std::int64_t line = 1;
    for (; KxFile::Read(text, static_cast<std::uint64_t>(line), 0) >= 0; ++line) {
        if (GetInt(text, 0, 2) == 30) ++records;
    }
    m_nLines = line - 1;
    return records;
}

void KxDa30File::ReportNoRecords()
{
    if (m_bInteractive)
        GetFeedback().Ask(Da30Module(), kDa30Help, kDa30NoRecordPicture, 0, kDa30NoRecordText, GetFileName());
    else
        IntegrityFailed();
}

// ---- Reading ---------------------------------------------------------------------------------------

std::int64_t KxDa30File::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                              double* z, tag_OBJINFO* info, QString*)
{
    if (validity) *validity = 0;
    if (!IsOpen() || m_bWriting || record < 1) return -1;
    QString text;
    const std::int64_t length = KxFile::Read(text, static_cast<std::uint64_t>(record), 0);
    if (length < 0 || GetInt(text, 0, 2) != 30) return length;
    std::array<char16_t, kRecordLength> line;
    line.fill(u' ');
    std::copy_n(reinterpret_cast<const char16_t*>(text.constData()), std::min<qsizetype>(text.size(), kRecordLength),
                line.begin());
    if (name) {
        const auto [start, width] = Da30Span(m_columns.nameStart, m_columns.nameWidth);
        const QString entered =
            width > 0 ? StrRight(kNameLength, line.data(), width, start) : QString(kNameLength, u' ');
        std::copy_n(reinterpret_cast<const char16_t*>(entered.constData()), kNameLength, name);
    }
    const bool hasHeight = std::any_of(line.begin() + 70, line.end(), [](char16_t c) { return c > u' '; });
    if (validity) *validity = kValidPosition | (hasHeight ? kValidHeight : 0u);
    if (x) *x = GetDouble(line.data(), 50, 10) * 0.001;
    if (y) *y = GetDouble(line.data(), 60, 10) * 0.001;
    if (z) *z = GetDouble(line.data(), 70, 10) * 0.001;
    if (info) KxObjInfoText::FromString(InfoText(line.data()), info, 0);
    return length;
}

QString KxDa30File::InfoText(const char16_t* record) const
{
    QString text;
    for (int field = 0; field < kFieldCount; ++field) {
        const auto [start, width] = Da30Span(m_columns.starts[field], m_columns.widths[field]);
        if (width > 0) text += QString::fromUtf16(record + start, width).trimmed();
        text += u'|';
    }
    return text;
}

// ---- Writing ---------------------------------------------------------------------------------------

int KxDa30File::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                      const tag_OBJINFO* info, const QString*)
{
    if (!IsOpen() || !m_bWriting) return 0;
    if (validity & kDa30PolylineStart) {
        ++m_nPolyline;
        return 1;
    }
    if ((validity & kValidPosition) == 1) return 1;
    char16_t record[kRecordLength];
    if (!FormatRecord(name, x, y, z, validity, info, record)) ++m_nCut;
    return KxFile::Write(record, kRecordLength, 0, 1) ? 1 : 0;
}

int KxDa30File::FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                             const tag_OBJINFO* info, char16_t* record) const
{
    if ((validity & (kValidPosition | kValidHeight)) == 0) {
        std::fill_n(record, kRecordLength, u' ');
        return 1;
    }
    std::copy_n(kDa30Template, kRecordLength, record);
    const auto [nameStart, nameWidth] = Da30Span(m_columns.nameStart, m_columns.nameWidth);
    const int nameLength = name ? Da30NameLength(name) : 0;
    if (nameLength > 0)
        StrEntry(record + nameStart, nameWidth, name, nameLength, 0, 1);
    else
        std::fill_n(record + nameStart, nameWidth, u' ');
    SetDouble(x * 1000.0, record, 50, 10);
    SetDouble(y * 1000.0, record, 60, 10);
    if (validity & kValidHeight) {
        std::fill_n(record + 70, 10, u'#');
        SetDouble(z * 1000.0, record, 70, 10);
    }
    const bool complete = EnterInfo(info, record);
    const auto [lineStart, lineWidth] = Da30Span(m_columns.lineStart, m_columns.lineWidth);
    if (m_nPolyline > 0 && lineWidth > 0) {
        std::fill_n(record + lineStart, lineWidth, u'#');
        SetInt(m_nPolyline, record, lineStart, lineWidth);
    }
    return complete ? 1 : 0;
}

bool KxDa30File::EnterInfo(const tag_OBJINFO* info, char16_t* record) const
{
    bool complete = true;
    for (int field = 0; field < kFieldCount; ++field) {
        const auto [start, width] = Da30Span(m_columns.starts[field], m_columns.widths[field]);
        if (width <= 0) continue;
        const QString text = !info        ? QString()
                             : field == 0 ? KxObjectTypes::CodeFromObjInfo(*info).trimmed()
                                          : KxObjectTypes::GetValueOfAtt(*info, field - 1);
        if (text.size() > width) complete = false;
        StrEntry(record + start, width, text, 0, 0, 1, 0);
    }
    return complete;
}
