// KxTachyFile: construction, the current record, options and the field operations that cut device
// records. The preload and the hand-out of points and lines are in KxTachyFilePreload.cpp.
//
// Deviation: CutRecordField cuts a leading sign and keeps the end of the field where it is, so that
// the field "-0012.50" with trim gives "-12.50" (attribute) and "12.50" (code).

#include "stdfile/KxTachyFile.h"

#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxStdFileTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <string_view>

namespace
{
bool IsSign(QChar c)
{
    return c == u'+' || c == u'-';
}

/// The field record[from, to), clipped to the record.
QStringView FieldOfTachyFile(const QString& record, int from, int to)
{
    const qsizetype first = std::clamp<qsizetype>(from, 0, record.size());
    const qsizetype last = std::clamp<qsizetype>(to, first, record.size());
    return QStringView(record).mid(first, last - first);
}

/// The text without leading and trailing blanks; with `trim` also without leading zeros.
QStringView Stripped(QStringView text, int trim)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    while (trim && first < last && text[first] == u'0')
        ++first;
    return text.mid(first, last - first);
}

/// The field without the sign that leads it or trails it and without blanks (with `trim` also without leading
/// zeros); which minus it carried.
QStringView UnsignedTachyField(QStringView field, int trim, bool& leadingMinus, bool& trailingMinus)
{
    leadingMinus = false;
    trailingMinus = false;
    if (!field.isEmpty() && IsSign(field[0])) {
        leadingMinus = field[0] == u'-';
        field = field.mid(1);
    } else {
        qsizetype end = field.size();
        while (end > 0 && field[end - 1] == u' ')
            --end;
        if (end >= 2 && IsSign(field[end - 1])) {
            trailingMinus = field[end - 1] == u'-';
            field.truncate(end - 1);
        }
    }
    return Stripped(field, trim);
}

/// With `trim`, a field starting with '.' or ',' gets a "0" before it.
bool WantsTachyZero(QStringView text, int trim)
{
    return trim && (text.startsWith(u'.') || text.startsWith(u','));
}
} // namespace

KxTachyFile::KxTachyFile(int type, KxPointArray* documentPoints, int lineMode)
    : m_documentPoints(documentPoints)
    , m_lineMode(lineMode)
{
    SetType(type);
    ResetRecord();
}

KxTachyFile::~KxTachyFile()
{
    ReleasePreload();
}

// ---- Record exchange --------------------------------------------------------------------------------

int KxTachyFile::Write(const char16_t*, double, double, double, std::uint32_t, const tag_OBJINFO*, const QString*)
{
    return 0;
}

int KxTachyFile::Open(const QString&, int)
{
    return 0;
}

QString KxTachyFile::GetRecordInfo(QString& text, int, const QString&, const QVariant&, int)
{
    text.clear();
    return text;
}

std::int64_t KxTachyFile::ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x,
                                     double* y, double* z, tag_OBJINFO* info, QString*)
{
    return Read(name, validity, record, x, y, z, info, nullptr);
}

// ---- Current record ---------------------------------------------------------------------------------

void KxTachyFile::ResetValues(int withInfo)
{
    m_x = m_y = m_z = 0.0;
    m_validity = 0;
    std::fill(std::begin(m_values), std::end(m_values), 0.0);
    if (withInfo)
        KxObjectTypes::ResetObjInfo(&m_info);
}

void KxTachyFile::ResetRecord()
{
    ResetValues(1);
    StrSet(m_name, kNameLength - 1);
    m_name[kNameLength - 1] = u'0';
    m_name[kNameLength] = 0;
    m_lineInfo.clear();
}

// ---- Options ----------------------------------------------------------------------------------------

bool KxTachyFile::CheckPointExport()
{
    if (!m_lineMode)
        return true;
    GetFeedback().Ask(QStringLiteral("Tachy"), 0, 1090, 0,
                      kxstdfile::Text(5756));
    return false;
}

void KxTachyFile::SetLineOptions(int method, int equal, int divide, const std::vector<QString>& lineCodes)
{
    m_lineMethod = method;
    m_equal = equal;
    m_divide = divide;
    m_lineCodes = lineCodes;
}

void KxTachyFile::SetConstants(double x, double y, double z)
{
    m_constantX = x;
    m_constantY = y;
    m_constantZ = z;
}

// ---- Fields of device records -----------------------------------------------------------------------

double KxTachyFile::DigitsToNumber(const QString& text, int length)
{
    const qsizetype count = length < 1 ? text.size() : std::min<qsizetype>(length, text.size());
    double number = 0.0;
    for (qsizetype i = 0; i < count; ++i) {
        if (text[i] >= u'0' && text[i] <= u'9')
            number = number * 10.0 + (text[i].unicode() - u'0');
    }
    return number;
}

QString KxTachyFile::CutRecordField(int part, const QString& record, int from, int to, int trim)
{
    bool leadingMinus = false;
    bool trailingMinus = false;
    QString text =
        UnsignedTachyField(FieldOfTachyFile(record, from, to), trim, leadingMinus, trailingMinus).toString();
    if (WantsTachyZero(text, trim))
        text.prepend(u'0');
    if (part <= 0)
        return text;
    if (leadingMinus)
        text.prepend(u'-');
    if (trailingMinus)
        text.append(u'-');
    return text;
}

void KxTachyFile::SetObjInfoField(tag_OBJINFO* info, int part, const QString& record, int from, int to, int trim)
{
    if (!info || part < 0)
        return;
    if (part > 0) {
        StrSetPart(info->attributes, part - 1, CutRecordField(part, record, from, to, trim), u'|');
        return;
    }
    // The code as CutRecordField cuts it, found without making a text of it unless it wants its "0".
    bool leadingMinus = false;
    bool trailingMinus = false;
    const QStringView code =
        UnsignedTachyField(FieldOfTachyFile(record, from, to), trim, leadingMinus, trailingMinus);
    const QString withZero = WantsTachyZero(code, trim) ? u'0' + code.toString() : QString();
    if (KxObjectType* type = KxObjInfoText::TypeOfFieldCode(withZero.isEmpty() ? code : QStringView(withZero)))
        info->pObjType = type;
}

void KxTachyFile::GetRecordField(QString& text, const QString& record, int from, int to, int trim)
{
    QStringView field = FieldOfTachyFile(record, from, to);
    const bool minus = field.startsWith(u'-');
    if (!field.isEmpty() && IsSign(field[0]))
        field = field.mid(1);
    text = Stripped(field, trim).toString();
    if (minus)
        text.prepend(u'-');
}

void KxTachyFile::RemoveLeadingZeros(char16_t* name, std::int64_t length)
{
    KxPointArray::RemoveLeadingZeros(name, length);
}

void KxTachyFile::HandOutPoint(QStringView pendingName, const double position[3], const tag_OBJINFO& pendingInfo,
                               const QString& pendingLineCode, char16_t* name, double* x, double* y, double* z,
                               tag_OBJINFO* info, QString* lineCode) const
{
    if (name && name != pendingName.utf16())
        std::copy_n(pendingName.utf16(), kNameLength, name);
    if (x)
        *x = position[0];
    if (y)
        *y = position[1];
    if (z)
        *z = position[2];
    if (info)
        KxObjectTypes::CopyObjInfo(info, pendingInfo);
    if (lineCode && GetLineMode())
        *lineCode = pendingLineCode;
}

std::int64_t KxTachyFile::ReadPaddedLine(QString& buffer, qsizetype& written, std::uint64_t line)
{
    char16_t* chars = reinterpret_cast<char16_t*>(buffer.data());
    const qsizetype size = buffer.size();
    std::u16string_view view;
    bool repeated = false;
    const std::int64_t length = ReadFixed(line, static_cast<std::uint64_t>(size), view, &repeated);
    if (length < 0)
        return length;
    if (repeated) {
        // The line read last again: the fixed-width read gives its kept text, which fills the buffer.
        written = size;
        return KxStdFile::Read(chars, static_cast<std::uint64_t>(size), line, -1);
    }
    const auto shown = static_cast<qsizetype>(view.size());
    std::copy(view.begin(), view.end(), chars);
    if (written > shown)
        std::fill(chars + shown, chars + std::min(written, size), u' ');
    written = shown;
    return length;
}
