// kxw::Format: printf-compatible formatting of type-safe arguments into QString (rules in KxFormat.h).
//
// The numeric conversions are handed to the C library's snprintf with the directive rebuilt from
// the parsed flags, width and precision, so that their text is the C library's to the last digit;
// only the argument is chosen here (type, width W of integers). Texts, characters and pointers are
// padded here, on UTF-16 code units.

#include "platform/KxFormat.h"

#include <QByteArray>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace kxw {

// A null pointer becomes a String with m_null set and an empty m_string. That flag is what lets
// formatString and appendTextArg print "(null)" for a null pointer but nothing for an empty text.
FormatArg::FormatArg(const char* utf8) : m_kind(Kind::String)
{
    if (utf8)
        m_string = QString::fromUtf8(utf8);
    else
        m_null = true;
}

FormatArg::FormatArg(const char16_t* s) : m_kind(Kind::String)
{
    if (s)
        m_string = QString::fromUtf16(s);
    else
        m_null = true;
}

FormatArg::FormatArg(const wchar_t* s) : m_kind(Kind::String)
{
    if (s)
        m_string = QString::fromWCharArray(s);
    else
        m_null = true;
}

// The size is passed along, so the text does not end at the first NUL inside the string. There is
// no pointer to be null here, so m_null stays false and an empty string prints as empty, not as
// "(null)".
FormatArg::FormatArg(const std::string& utf8)
    : m_kind(Kind::String), m_string(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))
{
}

FormatArg::FormatArg(const std::u16string& s)
    : m_kind(Kind::String), m_string(QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())))
{
}

FormatArg::FormatArg(const QByteArray& utf8) : m_kind(Kind::String), m_string(QString::fromUtf8(utf8)) {}

namespace {

// Upper bound for a width or precision, whether written as digits or taken from a "*" argument. It
// limits the padding that one directive can ask for and keeps both values well inside int.
constexpr int kMaxWidthFormat = 1000000;

enum class LengthFormat { None, hh, h, l, ll, L, I32, I64, Size };

// One parsed directive. The read functions fill it from the format, takeStarValues puts in the "*"
// values afterwards, and conv is set last, once the conversion is known to be a listed one.
struct SpecFormat
{
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alt = false;
    // 0 means no width; a negative "*" width is turned into left plus a positive number, so this
    // is never negative.
    int width = 0;
    // Kept apart from precision because 0 is a real precision: "%.0f" drops the decimals, while
    // "%f" prints six.
    bool hasPrecision = false;
    int precision = 0;
    LengthFormat length = LengthFormat::None;
    char conv = 0;
};

// Clamps before the cast, since converting an out-of-range floating value to int is undefined. The
// range is symmetric, so takeStarValues can negate a result without overflow.
int clampInt(long double v)
{
    // NaN compares false with both limits and would reach the cast, so it has to be caught first.
    if (std::isnan(v))
        return 0;
    if (v > kMaxWidthFormat)
        return kMaxWidthFormat;
    if (v < -kMaxWidthFormat)
        return -kMaxWidthFormat;
    return static_cast<int>(v);
}

// The value of a "*" argument.
int starValue(const FormatArg& a)
{
    switch (a.kind()) {
    case FormatArg::Kind::Int:
    case FormatArg::Kind::Char:
        return clampInt(static_cast<long double>(a.intValue()));
    case FormatArg::Kind::UInt:
        return clampInt(static_cast<long double>(a.uintValue()));
    case FormatArg::Kind::Double:
        return clampInt(std::trunc(a.doubleValue()));
    // A text, a pointer or an empty argument used for "*" still counts as taken but gives 0, which
    // means no width, or a precision of 0.
    default:
        return 0;
    }
}

std::int64_t saturatingTrunc(double d)
{
    if (std::isnan(d))
        return 0;
    // The literal 9223372036854775807 has no exact double and rounds to 2^63, the first value that
    // no longer fits. The test therefore needs ">=": with ">" a d of exactly 2^63 would reach the
    // cast, which is undefined for it.
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

// Rebuilds "%[flags][width][.precision]" + tail as a C format.
QByteArray cDirective(const SpecFormat& spec, const char* tail)
{
    QByteArray f("%");
    if (spec.left)
        f += '-';
    if (spec.plus)
        f += '+';
    if (spec.space)
        f += ' ';
    if (spec.zero)
        f += '0';
    if (spec.alt)
        f += '#';
    // Width 0 is left out, because a written "0" would be read by snprintf as the zero-pad flag.
    // The flag itself goes in before the width, so zero with width 5 gives "%05".
    if (spec.width > 0)
        f += QByteArray::number(spec.width);
    // Written even when it is 0. For example left, width 8, precision 3 and the tail "lld" give
    // "%-8.3lld".
    if (spec.hasPrecision) {
        f += '.';
        f += QByteArray::number(spec.precision);
    }
    f += tail;
    return f;
}

// Runs snprintf for one value. V must be the type that the directive names, because a variadic
// call does not convert it: callers pair "ll" conversions with a 64-bit integer and floating ones
// with a double.
template <class V>
QByteArray cFormat(const QByteArray& directive, V value)
{
    char small[128];
    // snprintf returns the full length even when the text did not fit. Most numbers fit into the
    // stack buffer and need no second pass.
    const int n = std::snprintf(small, sizeof small, directive.constData(), value);
    if (n < 0)
        return QByteArray();
    if (n < static_cast<int>(sizeof small))
        return QByteArray(small, n);
    // The text plus its NUL did not fit, so it is formatted again at the exact size. "%200d" gives
    // n = 200 and a buffer of 201 bytes; truncate then drops the NUL.
    QByteArray big(n + 1, '\0');
    std::snprintf(big.data(), big.size(), directive.constData(), value);
    big.truncate(n);
    return big;
}

void appendPadded(QString& out, const QString& text, const SpecFormat& spec)
{
    // Zero or negative when the text already fills the width; width is a minimum and never cuts.
    // The zero flag is not looked at, so the padding is blanks.
    const qsizetype pad = spec.width - text.size();
    if (pad > 0 && !spec.left)
        out.append(QString(pad, QLatin1Char(' ')));
    out.append(text);
    if (pad > 0 && spec.left)
        out.append(QString(pad, QLatin1Char(' ')));
}

QString codePointText(std::int64_t code)
{
    if (code < 0 || code > 0x10FFFF)
        return QString(QChar(QChar::ReplacementCharacter));
    const char32_t c = static_cast<char32_t>(code);
    // Codes above U+FFFF need two UTF-16 units, which fromUcs4 produces; below that a single QChar
    // holds the code.
    if (c >= 0x10000)
        return QString::fromUcs4(&c, 1);
    return QString(QChar(static_cast<char16_t>(c)));
}

QString integerText(const FormatArg& a)
{
    if (a.kind() == FormatArg::Kind::UInt)
        return QString::number(a.uintValue());
    return QString::number(a.intValue());
}

QString pointerText(std::uint64_t address, const SpecFormat& spec)
{
    // The null text carries no sign, so "+" and " " have no effect on it.
    if (address == 0)
        return QStringLiteral("(nil)");
    QString t = QStringLiteral("0x") + QString::number(address, 16);
    if (spec.plus)
        t.prepend(QLatin1Char('+'));
    else if (spec.space)
        t.prepend(QLatin1Char(' '));
    return t;
}

// The 64 bits that an integer or pointer conversion prints of the argument (a double truncated and
// saturated); false for a text or a missing argument.
bool integerBits(const FormatArg& a, std::uint64_t& raw)
{
    // Signed values are extended to 64 bits, so int -1 becomes sixteen "f" digits here.
    // formatInteger cuts that down to the directive's width afterwards, while formatPointer prints
    // all 64 bits.
    switch (a.kind()) {
    case FormatArg::Kind::Int:
    case FormatArg::Kind::Char:
        raw = static_cast<std::uint64_t>(a.intValue());
        return true;
    case FormatArg::Kind::UInt:
    case FormatArg::Kind::Pointer:
        raw = a.uintValue();
        return true;
    case FormatArg::Kind::Double:
        raw = static_cast<std::uint64_t>(saturatingTrunc(a.doubleValue()));
        return true;
    case FormatArg::Kind::String:
    case FormatArg::Kind::None:
        break;
    }
    return false;
}

// A text given to a numeric conversion is written padded as it stands ("(null)" for a null pointer).
void appendTextArg(QString& out, const SpecFormat& spec, const FormatArg& a)
{
    // A None argument falls through and writes nothing, not even padding.
    if (a.kind() == FormatArg::Kind::String)
        appendPadded(out, a.isNullString() ? QStringLiteral("(null)") : a.stringValue(), spec);
}

// A "%d" or "%u" without flags, width or precision: the digits as the C library writes them, and at a
// fraction of the cost of a rebuilt directive (the error texts of the readers are full of line numbers).
bool isPlainDecimal(const SpecFormat& spec, char conv)
{
    // Every field that could change the text must be tested here, since appendPlainDecimal ignores
    // the spec. Length need not be: formatInteger has applied it to the value by then.
    return (conv == 'd' || conv == 'u') && !spec.left && !spec.plus && !spec.space && !spec.zero && !spec.alt &&
           spec.width == 0 && !spec.hasPrecision;
}

// Writes the digits from the end of the buffer towards its start, which gives them in reading
// order. Twenty digits, or nineteen and a sign, are the longest result, so 24 chars are enough.
void appendPlainDecimal(QString& out, char conv, std::uint64_t v)
{
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    const bool negative = conv == 'd' && static_cast<std::int64_t>(v) < 0;
    // Negates in unsigned arithmetic, because the smallest 64-bit value has no positive signed
    // counterpart; ~v + 1 gives its magnitude 2^63 without overflow.
    std::uint64_t magnitude = negative ? ~v + 1 : v;
    // The body runs once before the test so that 0 prints as "0" and not as an empty text.
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *--p = '-';
    out.append(QLatin1StringView(p, end - p));
}

// Reduces the argument to the directive's bit width, then prints it as a 64-bit number. "%hd" of
// 40000 keeps 16 bits (0x9C40), finds bit 15 set, extends the sign and prints -25536; "%hu" of the
// same value prints 40000.
void formatInteger(QString& out, const SpecFormat& spec, const FormatArg& a)
{
    std::uint64_t raw = 0;
    if (!integerBits(a, raw)) {
        appendTextArg(out, spec, a);
        return;
    }
    // Doubles and pointers keep 64 bits. A character counts as a 32-bit int, as C promotes it in a
    // variadic call.
    int argBits = 64;
    if (a.kind() == FormatArg::Kind::Int || a.kind() == FormatArg::Kind::UInt)
        argBits = a.bits();
    else if (a.kind() == FormatArg::Kind::Char)
        argBits = 32;

    int bits = 64;
    switch (spec.length) {
    case LengthFormat::hh:
        bits = 8;
        break;
    case LengthFormat::h:
        bits = 16;
        break;
    case LengthFormat::I32:
        bits = 32;
        break;
    case LengthFormat::ll:
    case LengthFormat::I64:
    case LengthFormat::Size:
        bits = 64;
        break;
    case LengthFormat::None:
    case LengthFormat::l:
    case LengthFormat::L:
        // Follows C's promotion to int: an 8-bit -1 is printed by "%x" with 32 bits, as
        // "ffffffff". "l" adds nothing, the argument's own width decides.
        bits = argBits < 32 ? 32 : argBits;
        break;
    }
    // Guarded because shifting a 64-bit value by 64 is undefined; at 64 bits there is nothing to
    // cut anyway.
    if (bits < 64)
        raw &= (std::uint64_t(1) << bits) - 1;

    const char conv = spec.conv == 'i' ? 'd' : spec.conv;
    std::uint64_t v = raw;
    // Copies the sign bit of the narrowed value into the upper bits, so that the 64-bit value read
    // as signed equals the narrow one. The unsigned conversions keep the zeros left by the mask.
    if (conv == 'd' && bits < 64 && (raw >> (bits - 1)) & 1)
        v |= ~((std::uint64_t(1) << bits) - 1);
    if (isPlainDecimal(spec, conv)) {
        appendPlainDecimal(out, conv, v);
        return;
    }
    // The length is always "ll", whatever the format said, since v is passed as a 64-bit value and
    // already narrowed. Passing on the original "h" would no longer match the argument's type.
    const char tail[4] = {'l', 'l', conv, '\0'};
    const QByteArray directive = cDirective(spec, tail);
    const QByteArray text = conv == 'd' ? cFormat(directive, static_cast<long long>(v))
                                        : cFormat(directive, static_cast<unsigned long long>(v));
    out.append(QLatin1StringView(text));
}

void formatFloating(QString& out, const SpecFormat& spec, const FormatArg& a)
{
    double d = 0.0;
    switch (a.kind()) {
    case FormatArg::Kind::Double:
        d = a.doubleValue();
        break;
    case FormatArg::Kind::Int:
    case FormatArg::Kind::Char:
        d = static_cast<double>(a.intValue());
        break;
    case FormatArg::Kind::UInt:
    case FormatArg::Kind::Pointer:
        d = static_cast<double>(a.uintValue());
        break;
    case FormatArg::Kind::String:
    case FormatArg::Kind::None:
        appendTextArg(out, spec, a);
        return;
    }
    // The letter is passed on as written, so that "E", "G" and "A" keep their upper-case output.
    // No length goes with it, because the value is a double.
    const char tail[2] = {spec.conv, '\0'};
    QByteArray text = cFormat(cDirective(spec, tail), d);
    // snprintf writes the decimal point of the current C locale, for example "3,5". It is replaced
    // by "." to keep the output independent of that locale.
    const char* point = std::localeconv()->decimal_point;
    if (point && std::strcmp(point, ".") != 0 && *point)
        text.replace(point, ".");
    out.append(QLatin1StringView(text));
}

void formatChar(QString& out, const SpecFormat& spec, const FormatArg& a)
{
    QString text;
    switch (a.kind()) {
    case FormatArg::Kind::Char:
        text = codePointText(a.charValue());
        break;
    case FormatArg::Kind::Int: {
        std::int64_t v = a.intValue();
        // Only the range of a signed byte is shifted: -28 becomes 228, which is U+00E4. Anything
        // below -128 stays negative and prints U+FFFD.
        if (v < 0 && v >= -128)
            v += 256;  // a signed char's byte, taken as Latin-1
        text = codePointText(v);
        break;
    }
    case FormatArg::Kind::UInt:
        // -1 stands for any code beyond Unicode and makes codePointText return U+FFFD.
        text = a.uintValue() > 0x10FFFF ? codePointText(-1) : codePointText(static_cast<std::int64_t>(a.uintValue()));
        break;
    case FormatArg::Kind::Double:
        text = codePointText(saturatingTrunc(a.doubleValue()));
        break;
    case FormatArg::Kind::String: {
        const QString& s = a.stringValue();
        // An empty or null text leaves nothing to print, but the width still applies: "%5c" of ""
        // gives five blanks.
        if (!s.isEmpty())
            text = s.left(s.size() > 1 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate() ? 2 : 1);
        break;
    }
    case FormatArg::Kind::Pointer:
    case FormatArg::Kind::None:
        return;
    }
    appendPadded(out, text, spec);
}

// Turns any argument into text first, then applies precision and width to that text. The "%.3s" of
// 3.14159 is therefore "3.1", the first three characters and not three digits.
void formatString(QString& out, const SpecFormat& spec, const FormatArg& a)
{
    QString text;
    switch (a.kind()) {
    case FormatArg::Kind::String:
        if (a.isNullString()) {
            // "(null)" is printed whole or not at all, 6 being its length. "%10.3s" of a null
            // pointer gives ten blanks, as the padding still applies.
            if (!spec.hasPrecision || spec.precision >= 6)
                text = QStringLiteral("(null)");
            appendPadded(out, text, spec);
            return;
        }
        text = a.stringValue();
        break;
    case FormatArg::Kind::Int:
    case FormatArg::Kind::UInt:
        text = integerText(a);
        break;
    case FormatArg::Kind::Double:
        // The directive's own flags and precision stay out of the "%g" call; they act on the
        // finished text further down. The decimal point must be replaced before that cut.
        text = QString::fromLatin1(cFormat(QByteArray("%g"), a.doubleValue()));
        if (const char* point = std::localeconv()->decimal_point; point && *point && std::strcmp(point, ".") != 0)
            text.replace(QString::fromLatin1(point), QStringLiteral("."));
        break;
    case FormatArg::Kind::Char:
        text = codePointText(a.charValue());
        break;
    case FormatArg::Kind::Pointer:
        // A default spec keeps "+" and " " from adding a sign to the address, which only "%p"
        // does.
        text = pointerText(a.uintValue(), SpecFormat());
        break;
    case FormatArg::Kind::None:
        return;
    }
    if (spec.hasPrecision && spec.precision < text.size()) {
        qsizetype cut = spec.precision;
        // When the cut would fall between the two halves of a surrogate pair, the whole pair is
        // dropped. "%.1s" of a text that starts with such a pair gives an empty text.
        if (cut > 0 && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
            --cut;
        text.truncate(cut);
    }
    appendPadded(out, text, spec);
}

void formatPointer(QString& out, const SpecFormat& spec, const FormatArg& a)
{
    std::uint64_t address = 0;
    if (!integerBits(a, address)) {
        appendTextArg(out, spec, a);
        return;
    }
    // Width and "-" are applied to the finished text, prefix and sign included. Precision and the
    // "0" flag have no effect here.
    appendPadded(out, pointerText(address, spec), spec);
}

bool isDigit(QChar c)
{
    // Takes ASCII digits only; QChar::isDigit would also accept digits of other scripts, for which
    // the subtraction in readNumber gives no valid value.
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Reads decimal digits at i, saturating at kMaxWidthFormat.
int readNumber(const QString& fmt, qsizetype& i)
{
    long long v = 0;
    while (i < fmt.size() && isDigit(fmt.at(i))) {
        v = v * 10 + (fmt.at(i).unicode() - '0');
        // Clamped after each digit, so a long run of digits cannot overflow v, yet all of them are
        // consumed. Without any digit the result is 0, which makes "%.f" a precision of 0.
        if (v > kMaxWidthFormat)
            v = kMaxWidthFormat;
        ++i;
    }
    return static_cast<int>(v);
}

// The flags of a directive from i on.
void readFlags(const QString& fmt, qsizetype& i, SpecFormat& spec)
{
    // Flags may come in any order and may repeat. A "0" here is always the flag, so "%010d" reads
    // as zero-pad and width 10.
    for (const qsizetype n = fmt.size(); i < n; ++i) {
        const char16_t c = fmt.at(i).unicode();
        if (c == '-')
            spec.left = true;
        else if (c == '+')
            spec.plus = true;
        else if (c == ' ')
            spec.space = true;
        else if (c == '0')
            spec.zero = true;
        else if (c == '#')
            spec.alt = true;
        else
            break;
    }
}

// Width and precision of a directive from i on; a '*' leaves the value to the argument list.
void readWidthAndPrecision(const QString& fmt, qsizetype& i, SpecFormat& spec, bool& widthStar, bool& precisionStar)
{
    // Stars are only noted here. Their arguments are taken once the conversion is known, so that a
    // directive printed literally uses none.
    const qsizetype n = fmt.size();
    if (i < n && fmt.at(i) == QLatin1Char('*')) {
        widthStar = true;
        ++i;
    } else {
        spec.width = readNumber(fmt, i);
    }
    if (i >= n || fmt.at(i) != QLatin1Char('.'))
        return;
    ++i;
    spec.hasPrecision = true;
    if (i < n && fmt.at(i) == QLatin1Char('*')) {
        precisionStar = true;
        ++i;
    } else {
        spec.precision = readNumber(fmt, i);
    }
}

// The length modifier of a directive at i, when there is one.
void readLength(const QString& fmt, qsizetype& i, SpecFormat& spec)
{
    const qsizetype n = fmt.size();
    if (i >= n)
        return;
    const char16_t c = fmt.at(i).unicode();
    if (c == 'h') {
        ++i;
        spec.length = LengthFormat::h;
        if (i < n && fmt.at(i) == QLatin1Char('h')) {
            ++i;
            spec.length = LengthFormat::hh;
        }
    } else if (c == 'l') {
        ++i;
        spec.length = LengthFormat::l;
        if (i < n && fmt.at(i) == QLatin1Char('l')) {
            ++i;
            spec.length = LengthFormat::ll;
        }
    } else if (c == 'L' || c == 'w') {
        ++i;
        spec.length = LengthFormat::L;
    } else if (c == 'j' || c == 'q') {
        ++i;
        spec.length = LengthFormat::ll;
    } else if (c == 'z' || c == 't') {
        ++i;
        spec.length = LengthFormat::Size;
    } else if (c == 'I') {
        ++i;
        // The digits belong to the modifier only as exactly "64" or "32"; otherwise "I" stands
        // alone and means 64 bits. mid() stops at the end of the format, so no length check is
        // needed.
        if (QStringView(fmt).mid(i, 2) == u"64") {
            i += 2;
            spec.length = LengthFormat::I64;
        } else if (QStringView(fmt).mid(i, 2) == u"32") {
            i += 2;
            spec.length = LengthFormat::I32;
        } else {
            spec.length = LengthFormat::Size;
        }
    }
}

// The arguments of the list in order; null once they are used up.
class ArgumentCursor
{
public:
    // A null list counts as empty whatever count says, so take() never reads through a null
    // pointer.
    ArgumentCursor(const FormatArg* args, qsizetype count) : m_args(args), m_count(args ? count : 0) {}
    const FormatArg* take() { return m_next < m_count ? &m_args[m_next++] : nullptr; }

private:
    const FormatArg* m_args;
    qsizetype m_count;
    qsizetype m_next = 0;
};

// Takes the '*' width and precision from the arguments; false when the list ran out.
bool takeStarValues(ArgumentCursor& arguments, SpecFormat& spec, bool widthStar, bool precisionStar)
{
    // The order is fixed as in C: width, precision, then the value. "%*.*f" with 8, 2 and 3.14159
    // gives "    3.14".
    bool missing = false;
    if (widthStar) {
        if (const FormatArg* a = arguments.take()) {
            const int w = starValue(*a);
            // A width of -8 becomes left-justified in 8 columns; the "-" flag cannot be switched
            // off by a positive value.
            if (w < 0)
                spec.left = true;
            spec.width = w < 0 ? -w : w;
        } else {
            missing = true;
        }
    }
    if (precisionStar) {
        if (const FormatArg* a = arguments.take()) {
            const int p = starValue(*a);
            // A negative precision counts as not given, so "%.*f" with -1 prints the default six
            // decimals.
            if (p < 0)
                spec.hasPrecision = false;
            else
                spec.precision = p;
        } else {
            missing = true;
        }
    }
    return !missing;
}

// One argument by the directive's conversion.
void formatValue(QString& out, const SpecFormat& spec, const FormatArg& value)
{
    switch (spec.conv) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        formatInteger(out, spec, value);
        break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        formatFloating(out, spec, value);
        break;
    case 'c':
    case 'C':
        formatChar(out, spec, value);
        break;
    case 's':
    case 'S':
        formatString(out, spec, value);
        break;
    case 'p':
        formatPointer(out, spec, value);
        break;
    default:  // 'n': consumes its argument, writes nothing
        break;
    }
}

// What one directive (its '%' at start, i just behind it) comes to.
enum class DirectiveEnd { Next, FormatEnds };

// Formats the directive at start into out and moves i behind it.
DirectiveEnd formatDirective(QString& out, const QString& fmt, qsizetype start, qsizetype& i, ArgumentCursor& arguments)
{
    const qsizetype n = fmt.size();
    SpecFormat spec;
    readFlags(fmt, i, spec);
    bool widthStar = false;
    bool precisionStar = false;
    readWidthAndPrecision(fmt, i, spec, widthStar, precisionStar);
    readLength(fmt, i, spec);
    if (i >= n) {
        // Copies from the "%" itself, so "100%" comes out unchanged. The caller stops after this,
        // because the rest of the format has been written.
        out.append(QStringView(fmt).mid(start));  // directive cut off by the end of the format
        return DirectiveEnd::FormatEnds;
    }
    const char16_t conv = fmt.at(i).unicode();
    ++i;
    // Tested before any argument is taken, so even "%*%" leaves the argument list alone.
    if (conv == '%') {
        out.append(QLatin1Char('%'));
        return DirectiveEnd::Next;
    }
    static constexpr char kConversions[] = "diuoxXcCsSpfFeEgGaAn";
    // The range check comes first because the cast to char would map a larger code unit onto some
    // other letter. The literal text runs from the "%" through the unknown letter, and scanning
    // goes on behind it.
    if (conv > 127 || !std::strchr(kConversions, static_cast<char>(conv))) {
        out.append(QStringView(fmt).mid(start, i - start));
        return DirectiveEnd::Next;
    }
    spec.conv = static_cast<char>(conv);
    // When a "*" finds no argument, the directive prints nothing, but stars already served stay
    // consumed. "%*d" with the single argument 5 uses it as the width and has no value left.
    const bool complete = takeStarValues(arguments, spec, widthStar, precisionStar);
    const FormatArg* value = complete ? arguments.take() : nullptr;
    if (value && value->kind() != FormatArg::Kind::None)
        formatValue(out, spec, *value);
    return DirectiveEnd::Next;
}

}  // namespace

// Copies the text between directives unchanged and lets formatDirective move i past each one. All
// directives share one cursor, so arguments are used up from left to right across the whole
// format.
QString FormatV(const QString& fmt, const FormatArg* args, qsizetype count)
{
    QString out;
    // Only a guess to save reallocations; the string still grows when the values are longer.
    out.reserve(fmt.size() + 16);
    ArgumentCursor arguments(args, count);
    const qsizetype n = fmt.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype percent = fmt.indexOf(QLatin1Char('%'), i);
        if (percent < 0) {
            out.append(QStringView(fmt).mid(i));
            break;
        }
        out.append(QStringView(fmt).mid(i, percent - i));
        // i must stand behind the "%" before the call, as the flags are read from there, while
        // percent keeps the start for directives that are copied literally.
        i = percent + 1;
        if (formatDirective(out, fmt, percent, i, arguments) == DirectiveEnd::FormatEnds)
            break;
    }
    return out;
}

QString FormatV(const QString& fmt, const QList<FormatArg>& args)
{
    return FormatV(fmt, args.constData(), args.size());
}

}  // namespace kxw
