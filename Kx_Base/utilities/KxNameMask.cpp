// Name masks:.
//
// Decisions where the design leaves room:
//   * A picture value is read like the C runtime's atof in the "C" locale (leading blanks, a sign, the
//     longest number; "no number" reads 0), so "2.5000000000" and "1e3" read as expected whatever the
//     process locale.
//   * The picture is the whole of field 2: SetDouble writes into it from its first character to its
//     last (start 0, length = the picture's length).
//   * Range "start," with a start beyond the value: "the rest" is empty (L - start + 1 would be
//     negative and, taken as a negative count, would reach back into the value).
//   * IncrementName writes a negative number as printf's "%0*d" does: the zeros after the minus
//     ("X-05" counted up by 1 is "X-04").

#include "utilities/KxNameMask.h"

#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <charconv>
#include <string>

namespace
{
constexpr char16_t kTagStart = u'<';
constexpr char16_t kTagEnd = u'>';
constexpr char16_t kEscape = u'\\';
constexpr char16_t kFieldSeparatorNameMask = u';';
constexpr char16_t kRangeSeparator = u'-';
constexpr char16_t kStartCountSeparator = u',';

QString FromU16(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// An integer as _wtoi reads it: leading blanks, a sign, digits up to the first other character; 0
// without digits. `present` tells whether any digit was read.
int64_t ReadInteger(const QString& text, bool* present = nullptr)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int64_t value = 0;
    bool any = false;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        any = true;
        if (value < (INT64_MAX - 9) / 10)
            value = value * 10 + (text[i].unicode() - u'0');
    }
    if (present)
        *present = any;
    return negative ? -value : value;
}

// A number as atof reads it in the "C" locale; 0 when the text holds none.
double ReadNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    if (i < text.size() && text[i] == u'+')
        ++i;
    const std::string ascii = text.mid(i).toLatin1().toStdString();
    double value = 0.0;
    const auto parsed = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return parsed.ec == std::errc() ? value : 0.0;
}

// The characters of `value` selected by a range field (EvaluateTag, step 5.2).
QString ApplyRange(const QString& value, const QString& range)
{
    const int64_t length = value.size();
    const qsizetype comma = range.indexOf(kStartCountSeparator);
    if (comma >= 0) {
        int64_t start = ReadInteger(range.left(comma));
        if (start == 0)
            start = 1;
        else if (start < 0)
            start = length + 1 + start;
        const QString countText = range.mid(comma + 1);
        int64_t count;
        if (countText.trimmed().isEmpty())
            count = start <= length ? length - start + 1 : 0;
        else
            count = ReadInteger(countText);
        int64_t position = start < length + 1 ? start : length + 1;
        if (count < 0) {
            position = position + count + 1;
            count = -count;
        }
        if (position < 1) {
            count -= 1 - position;
            position = 1;
        }
        if (count < 1)
            return QString();
        return value.mid(qsizetype(position - 1), qsizetype(count));
    }
    const qsizetype dash = range.indexOf(kRangeSeparator);
    if (dash >= 0) {
        int64_t from = ReadInteger(range.left(dash));
        if (from < 1)
            from = 1;
        else if (from > length)
            from = length + 1;
        bool present = false;
        int64_t to = ReadInteger(range.mid(dash + 1), &present);
        if (!present && range.mid(dash + 1).trimmed().isEmpty())
            to = length;
        if (to < from)
            to = from;
        if (from > length)
            return QString();
        return value.mid(qsizetype(from - 1), qsizetype(to - from + 1));
    }
    return value;
}

inline bool IsCounterChar(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
}
} // namespace

// ---------------------------------------------------------------------------------------------

KxMask::KxMask(const QString& mask)
{
    SetMask(mask);
}

KxMask::KxMask(const std::u16string& mask)
{
    SetMask(mask);
}

void KxMask::SetMask(const QString& mask)
{
    m_mask = mask;
    m_counters.clear();
    m_counterIndex = 0;
}

void KxMask::SetMask(const std::u16string& mask)
{
    SetMask(FromU16(mask));
}

void KxMask::SetName(const QString& name)
{
    m_values[QStringLiteral("N")] = name;
}

void KxMask::SetName(const std::u16string& name)
{
    SetName(FromU16(name));
}

void KxMask::SetFilename(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0) {
        m_values[QStringLiteral("N")] = fileName;
        m_values[QStringLiteral("E")] = QString();
    } else {
        m_values[QStringLiteral("N")] = fileName.left(dot);
        m_values[QStringLiteral("E")] = fileName.mid(dot + 1);
    }
}

void KxMask::SetFilename(const std::u16string& fileName)
{
    SetFilename(FromU16(fileName));
}

void KxMask::SetValue(double value)
{
    m_values[QStringLiteral("V")] = FormatDouble(value, 10);
}

void KxMask::SetUnit(const QString& unit)
{
    m_values[QStringLiteral("U")] = unit;
}

void KxMask::SetUnit(const std::u16string& unit)
{
    SetUnit(FromU16(unit));
}

void KxMask::Set3D(bool is3D)
{
    m_values[QStringLiteral("3D")] = is3D ? QStringLiteral("(3D)") : QString();
}

void KxMask::SetLayerType(const QString& layerType)
{
    m_values[QStringLiteral("LT")] = layerType;
}

void KxMask::SetLayerType(const std::u16string& layerType)
{
    SetLayerType(FromU16(layerType));
}

void KxMask::SetStation(double station)
{
    m_values[QStringLiteral("ST")] = FormatDouble(station, 10);
}

void KxMask::SetValue(const QString& key, const QString& value)
{
    m_values[key] = value;
}

void KxMask::SetValue(const std::u16string& key, const std::u16string& value)
{
    SetValue(FromU16(key), FromU16(value));
}

bool KxMask::Valid(bool checkValues) const
{
    if (m_mask.isEmpty())
        return false;
    qsizetype end = m_mask.indexOf(kEscape);
    if (end < 0)
        end = m_mask.size();
    int balance = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (m_mask[i] == kTagStart)
            ++balance;
        else if (m_mask[i] == kTagEnd)
            --balance;
    }
    if (balance != 0)
        return false;
    if (!checkValues)
        return true;
    // Every tag before the first escape: the text between a tag start and the next tag end.
    for (qsizetype i = 0; i < end; ++i) {
        if (m_mask[i] != kTagStart)
            continue;
        const qsizetype close = m_mask.indexOf(kTagEnd, i + 1);
        if (close < 0 || close >= end)
            break;
        const QString tag = m_mask.mid(i + 1, close - i - 1);
        if (!HasValue(GetPart(tag, 0, kFieldSeparatorNameMask)))
            return false;
        i = close;
    }
    return true;
}

std::u16string KxMask::GetResult(int* success)
{
    const QString result = Evaluate(success);
    return std::u16string(reinterpret_cast<const char16_t*>(result.utf16()), size_t(result.size()));
}

QString KxMask::GetResultCString(int* success)
{
    return Evaluate(success);
}

QString KxMask::Evaluate(int* success)
{
    if (!Valid(false))
        return QString();
    m_counterIndex = 0;
    int allFormatted = 1;
    bool escape = false;
    bool inTag = false;
    // Room for the literal text and a few tags, so that the names of a large renaming are not built by one
    // reallocation after another.
    QString output;
    output.reserve(m_mask.size() + 32);
    QString tag;
    tag.reserve(m_mask.size());
    for (const QChar c : m_mask) {
        if (!escape && c == kTagStart) {
            inTag = true;
        } else if (!escape && c == kTagEnd) {
            inTag = false;
            int tagSuccess = 1;
            output += EvaluateTag(tag, tagSuccess);
            if (!tagSuccess)
                allFormatted = 0;
            tag.clear();
        } else if (c == kEscape) {
            escape = true;
        } else if (inTag) {
            tag += c;
        } else {
            output += c;
        }
    }
    // A tag still open at the end is dropped.
    if (success)
        *success = allFormatted;
    return output;
}

QString KxMask::EvaluateTag(const QString& tag, int& success)
{
    success = 1;
    const QString name = GetPart(tag, 0, kFieldSeparatorNameMask);

    // Built-in time tags (their further fields are ignored).
    // The names as views of their known length: every tag of every evaluation is compared with each of them.
    static constexpr struct
    {
        QStringView name;
        const char16_t* format; // null: FormatDate / FormatTime
    } builtIns[] = {
        {u"DATE", nullptr}, {u"TIME", nullptr}, {u"Y", u"%Y"}, {u"y", u"%y"}, {u"MO", u"%B"}, {u"m", u"%m"},
        {u"D", u"%A"},      {u"d", u"%d"},      {u"H", u"%H"}, {u"M", u"%M"}, {u"S", u"%S"},
    };
    for (const auto& builtIn : builtIns) {
        if (name != builtIn.name)
            continue;
        KxTime now;
        if (!builtIn.format)
            return name == u"DATE" ? now.FormatDate() : now.FormatTime();
        return now.Format(QString::fromUtf16(builtIn.format));
    }

    if (name == u"C") {
        int64_t step = ReadInteger(GetPart(tag, 2, kFieldSeparatorNameMask));
        if (step == 0)
            step = 1;
        if (m_counterIndex < uint32_t(m_counters.size())) {
            IncrementName(m_counters[m_counterIndex], step);
        } else {
            while (uint32_t(m_counters.size()) < m_counterIndex)
                m_counters.append(QString());
            m_counters.append(GetPart(tag, 1, kFieldSeparatorNameMask));
        }
        return m_counters[m_counterIndex++];
    }

    if (!HasValue(name))
        return tag;

    QString value = GetValue(name);
    const QString picture = GetPart(tag, 2, kFieldSeparatorNameMask);
    if (!picture.isEmpty()) {
        QString filled = picture;
        success = SetDouble(ReadNumber(value), filled, 0, filled.size(), 0);
        value = filled;
    }
    return ApplyRange(value, GetPart(tag, 1, kFieldSeparatorNameMask));
}

QString KxMask::GetPart(const QString& text, int field, QChar separator)
{
    if (field < 0)
        return QString();
    qsizetype start = 0;
    for (int k = 0; k < field; ++k) {
        const qsizetype next = text.indexOf(separator, start);
        if (next < 0)
            return QString();
        start = next + 1;
    }
    const qsizetype end = text.indexOf(separator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

bool KxMask::HasValue(const QString& key) const
{
    return m_values.find(key) != m_values.end();
}

QString KxMask::GetValue(const QString& key) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? QString() : it->second;
}

void KxMask::IncrementName(QString& text, int64_t step)
{
    if (text.isEmpty() || !IsCounterChar(text.back()))
        return;
    qsizetype begin = text.size();
    while (begin > 0 && IsCounterChar(text[begin - 1]))
        --begin;
    const QString numberPart = text.mid(begin);
    const int64_t number = ReadInteger(numberPart) + step;
    const int width = int(numberPart.size());
    QString digits = QString::number(number < 0 ? -number : number);
    const int room = width - (number < 0 ? 1 : 0);
    if (digits.size() < room)
        digits.prepend(QString(room - digits.size(), u'0'));
    text = text.left(begin) + (number < 0 ? QStringLiteral("-") : QString()) + digits;
}
