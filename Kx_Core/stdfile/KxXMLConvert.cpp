#include "stdfile/KxXMLConvert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string_view>
#include <utility>
#include <vector>

// Message numbers of the conversions (texts in KxXMLError.cpp).
namespace
{
constexpr int kXmlConvInvalidChar = 7352;
constexpr int kXmlConvInvalidBool = 7353;
constexpr int kXmlConvInvalidInt = 7354;
constexpr int kXmlConvInvalidDouble = 7355;
constexpr int kXmlConvOutOfRange = 7356;
constexpr int kXmlConvIntOutOfRange = 7357;
constexpr int kXmlConvDoubleOutOfRange = 7358;
constexpr int kXmlConvEmptyText = 7359;
constexpr int kXmlConvEmptyDouble = 7360;
constexpr int kXmlConvTooShort = 7361;
constexpr int kXmlConvTooLong = 7362;
constexpr int kXmlConvInForbiddenList = 7363;
constexpr int kXmlConvNotInList = 7364;

/// "No value" of the suite's doubles.
constexpr double kXmlConvNoValue = 1e100;
/// Beyond this magnitude doubles are refused on reading and written in scientific notation.
constexpr double kXmlConvFixedLimit = 1e25;

/// The white space that trimming drops.
constexpr std::string_view kXmlConvTrimSet = " \t";

// ---- entity tables ---------------------------------------------------------------------------------

/// Bytes to entity texts (encoding); null where a byte is copied.
using XmlConvEntityTexts = std::array<const char*, 256>;

const XmlConvEntityTexts& XmlConvEntityTable()
{
    static const XmlConvEntityTexts table = [] {
        XmlConvEntityTexts t{};
        const std::pair<unsigned char, const char*> entries[] = {
            {'&', "&amp;"},    {'<', "&lt;"},     {'>', "&gt;"},       {'"', "&quot;"},  {'\'', "&apos;"},
            {'\n', "<br>"},    {228, "&auml;"},   {246, "&ouml;"},     {252, "&uuml;"},  {196, "&Auml;"},
            {214, "&Ouml;"},   {220, "&Uuml;"},   {223, "&szlig;"},    {177, "&plusmn;"}, {247, "&divide;"},
            {167, "&sect;"},
        };
        for (const auto& [byte, entity] : entries)
            if (!t[byte]) t[byte] = entity;
        return t;
    }();
    return table;
}

/// One named reference and the byte it stands for.
struct XmlConvEntityName
{
    std::string_view name;
    unsigned char byte;
};

/// The Windows-1252 characters 128..159 that have entity names.
constexpr XmlConvEntityName kXmlCp1252Names[] = {
    {"euro", 128},   {"sbquo", 130},  {"fnof", 131},   {"bdquo", 132},  {"hellip", 133}, {"dagger", 134},
    {"Dagger", 135}, {"circ", 136},   {"permil", 137}, {"Scaron", 138}, {"lsaquo", 139}, {"OElig", 140},
    {"Zcaron", 142}, {"lsquo", 145},  {"rsquo", 146},  {"ldquo", 147},  {"rdquo", 148},  {"bull", 149},
    {"ndash", 150},  {"mdash", 151},  {"tilde", 152},  {"trade", 153},  {"scaron", 154}, {"rsaquo", 155},
    {"oelig", 156},  {"zcaron", 158}, {"Yuml", 159},
};

/// The HTML 4.01 Latin-1 entity set, in the order of its codes 160..255.
constexpr std::string_view kXmlLatin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

/// Further names of ASCII and Latin-1 characters.
constexpr XmlConvEntityName kXmlFurtherNames[] = {
    {"Tab", 9},
    {"NewLine", 10},
    {"excl", 33},
    {"quot", 34},
    {"num", 35},
    {"dollar", 36},
    {"percnt", 37},
    {"amp", 38},
    {"apos", 39},
    {"lpar", 40},
    {"rpar", 41},
    {"ast", 42},
    {"midast", 42},
    {"plus", 43},
    {"comma", 44},
    {"period", 46},
    {"sol", 47},
    {"colon", 58},
    {"semi", 59},
    {"lt", 60},
    {"equals", 61},
    {"gt", 62},
    {"quest", 63},
    {"commat", 64},
    {"lbrack", 91},
    {"lsqb", 91},
    {"bsol", 92},
    {"rbrack", 93},
    {"rsqb", 93},
    {"Hat", 94},
    {"lowbar", 95},
    {"grave", 96},
    {"DiacriticalGrave", 96},
    {"lbrace", 123},
    {"lcub", 123},
    {"VerticalLine", 124},
    {"verbar", 124},
    {"vert", 124},
    {"rbrace", 125},
    {"rcub", 125},
    {"NonBreakingSpace", 160},
    {"DoubleDot", 168},
    {"die", 168},
    {"circledR", 174},
    {"OverBar", 175},
    {"strns", 175},
    {"PlusMinus", 177},
    {"pm", 177},
    {"acute", 180},
    {"centerdot", 183},
    {"Cedilla", 184},
    {"half", 189},
};
static_assert(std::size(kXmlFurtherNames) == 52);

/// Names to bytes, sorted by name (byte comparison) for a binary search.
class XmlConvEntityNameTable
{
public:
    XmlConvEntityNameTable()
    {
        for (const XmlConvEntityName& entry : kXmlCp1252Names)
            add(entry.name, entry.byte);
        for (int i = 0; i < 96; ++i)
            add(kXmlLatin1Names[i], static_cast<unsigned char>(160 + i));
        for (const XmlConvEntityName& entry : kXmlFurtherNames)
            add(entry.name, entry.byte);
        // A stable sort keeps the first of two equal names in front; the duplicates are then dropped.
        std::stable_sort(m_names.begin(), m_names.end(),
                         [](const XmlConvEntityName& a, const XmlConvEntityName& b) { return a.name < b.name; });
        m_names.erase(std::unique(m_names.begin(), m_names.end(),
                                  [](const XmlConvEntityName& a, const XmlConvEntityName& b) { return a.name == b.name; }),
                      m_names.end());
    }

    /// The byte of a name, or -1.
    int find(std::string_view name) const
    {
        if (name.size() > m_longest) return -1;
        const auto it = std::lower_bound(m_names.begin(), m_names.end(), name,
                                         [](const XmlConvEntityName& entry, std::string_view n) { return entry.name < n; });
        return it != m_names.end() && it->name == name ? it->byte : -1;
    }

private:
    void add(std::string_view name, unsigned char byte)
    {
        m_names.push_back({name, byte});
        m_longest = std::max(m_longest, name.size());
    }

    std::vector<XmlConvEntityName> m_names;
    std::size_t m_longest = 0;
};

const XmlConvEntityNameTable& XmlConvEntityNames()
{
    static const XmlConvEntityNameTable table;
    return table;
}

// ---- decoding ------------------------------------------------------------------------------------

int XmlConvHexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The byte of the numeric reference text[amp] "&#...;" ending at `semi`, or -1 when it stands for none.
int XmlConvNumericReference(const std::string& text, std::size_t amp, std::size_t semi)
{
    std::size_t i = amp + 2;
    const bool hex = i < semi && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const int base = hex ? 16 : 10;
    int value = 0;
    for (; i < text.size(); ++i) {
        const int digit = XmlConvHexDigitValue(text[i]);
        if (digit < 0 || digit >= base) break;
        value = std::min(value * base + digit, 256);   // beyond 255 the exact value no longer matters
    }
    return i == semi && value >= 1 && value <= 255 ? value : -1;
}

/// The byte the reference at text[amp] ending at `semi` stands for, or -1.
int XmlConvReferenceByte(const std::string& text, std::size_t amp, std::size_t semi)
{
    if (text[amp + 1] == '#') return XmlConvNumericReference(text, amp, semi);
    return XmlConvEntityNames().find(std::string_view(text).substr(amp + 1, semi - amp - 1));
}

// ---- number conversions ----------------------------------------------------------------------------

bool XmlConvIsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool XmlConvIsBlank(const std::string& text)
{
    return text.find_first_not_of(kXmlConvTrimSet) == std::string::npos;
}

/// The whole text as an integer of `base` (10, or 16 with an optional 0x), the way strtol reads it, limited
/// to the 32-bit range; 7354 when no number stands there or bytes are left over.
int XmlConvParseInt32(const std::string& text, int base)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && XmlConvIsSpace(*p))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (base == 16 && end - p >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && XmlConvHexDigitValue(p[2]) >= 0)
        p += 2;
    const char* const digits = p;
    constexpr std::int64_t limit = std::int64_t(INT_MAX) + 1;
    std::int64_t value = 0;
    for (; p != end; ++p) {
        const int digit = XmlConvHexDigitValue(*p);
        if (digit < 0 || digit >= base) break;
        value = std::min(value * base + digit, limit);
    }
    if (p == digits || p != end) throw kXmlConvInvalidInt;
    if (negative) value = -value;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int XmlConvToIntOfBase(const std::string& text, int base)
{
    if (XmlConvIsBlank(text)) throw kXmlConvEmptyText;
    const int value = XmlConvParseInt32(text, base);
    if (value == INT_MAX || value == INT_MIN) throw kXmlConvIntOutOfRange;
    return value;
}

bool XmlConvIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// The end of the decimal floating-point number that starts at `p` (white space, sign, digits with an
/// optional '.', an optional exponent); `p` itself when none stands there.
const char* XmlConvScanDouble(const char* p, const char* end)
{
    const char* const start = p;
    while (p != end && XmlConvIsSpace(*p))
        ++p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    const char* const mantissa = p;
    while (p != end && XmlConvIsDigit(*p))
        ++p;
    bool anyDigit = p != mantissa;
    if (p != end && *p == '.') {
        const char* const fraction = ++p;
        while (p != end && XmlConvIsDigit(*p))
            ++p;
        anyDigit = anyDigit || p != fraction;
    }
    if (!anyDigit) return start;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != end && (*q == '+' || *q == '-')) ++q;
        const char* const exponent = q;
        while (q != end && XmlConvIsDigit(*q))
            ++q;
        if (q != exponent) p = q;
    }
    return p;
}

/// The "C" locale for reading numbers, whatever the process's locale says.
locale_t XmlConvCLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

/// The value of the decimal number that fills [begin, end) (as XmlConvScanDouble takes it) as strtod reads it in
/// the C locale. from_chars rounds correctly as strtod does, so the values are the same bit for bit, at a fraction
/// of strtod's cost; it takes neither leading white space nor a plus sign, which are passed over first. Where
/// from_chars does not take the whole number or refuses it (out of range), strtod gives the value.
double XmlConvDecimal(const char* begin, const char* end)
{
    const char* p = begin;
    while (p != end && XmlConvIsSpace(*p))
        ++p;
    if (p != end && *p == '+') ++p;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(p, end, value, std::chars_format::general);
    if (error == std::errc() && stop == end) return value;
    return strtod_l(begin, nullptr, XmlConvCLocale());
}

void XmlConvCheckLength(const std::string& text, int minLength, int maxLength)
{
    const auto length = static_cast<std::int64_t>(text.size());
    if (length < minLength) throw kXmlConvTooShort;
    if (length > maxLength) throw kXmlConvTooLong;
}

// ---- stream writers --------------------------------------------------------------------------------

/// Writes `count` bytes right-aligned in a field of `width`.
void XmlConvPutField(std::ostream& out, const char* text, std::size_t count, int width)
{
    for (std::ptrdiff_t pad = std::ptrdiff_t(width) - std::ptrdiff_t(count); pad > 0; --pad)
        out.put(' ');
    out.write(text, static_cast<std::streamsize>(count));
}

template <typename T>
std::ostream& XmlConvPutInteger(std::ostream& out, T value, int width)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    XmlConvPutField(out, buffer, static_cast<std::size_t>(result.ptr - buffer), width);
    return out;
}

/// A double in fixed or scientific notation; the notation and precision stay set on the stream, as
/// they would after writing the value through its own formatting.
std::ostream& XmlConvPutFloating(std::ostream& out, double value, int width, int precision, bool scientific)
{
    out.setf(scientific ? std::ios::scientific : std::ios::fixed, std::ios::floatfield);
    out.precision(precision);
    const std::chars_format format = scientific ? std::chars_format::scientific : std::chars_format::fixed;
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec == std::errc()) {
        XmlConvPutField(out, buffer, static_cast<std::size_t>(result.ptr - buffer), width);
        return out;
    }
    // Only a precision of about a hundred decimals needs more room than the buffer.
    std::vector<char> large(static_cast<std::size_t>(std::max(precision, 0)) + 64);
    const auto wide = std::to_chars(large.data(), large.data() + large.size(), value, format, precision);
    XmlConvPutField(out, large.data(), static_cast<std::size_t>(wide.ptr - large.data()), width);
    return out;
}
} // namespace

std::string XmlTrimLeft(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(kXmlConvTrimSet);
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string XmlTrimRight(const std::string& text)
{
    const std::size_t last = text.find_last_not_of(kXmlConvTrimSet);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string XmlEncodeEntities(const std::string& text)
{
    const XmlConvEntityTexts& table = XmlConvEntityTable();
    std::string result;
    result.reserve(text.size());
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity = table[static_cast<unsigned char>(text[i])];
        if (!entity) continue;
        result.append(text, run, i - run);
        result.append(entity);
        run = i + 1;
    }
    result.append(text, run, std::string::npos);
    return result;
}

std::string XmlDecodeEntities(const std::string& text)
{
    const char* const data = text.data();
    const void* first = std::memchr(data, '&', text.size());
    if (!first) return text;
    std::string result;
    result.reserve(text.size());
    std::size_t run = 0;   // start of the bytes not yet copied
    std::size_t amp = static_cast<std::size_t>(static_cast<const char*>(first) - data);
    std::size_t semi = 0;  // the ';' found for an earlier '&'; valid while it lies after the current one
    while (amp != std::string::npos) {
        if (semi <= amp) semi = text.find(';', amp + 1);
        if (semi == std::string::npos) break;   // no later '&' can be completed either
        const int byte = XmlConvReferenceByte(text, amp, semi);
        std::size_t next = amp + 1;
        if (byte >= 0) {
            result.append(text, run, amp - run);
            result.push_back(static_cast<char>(byte));
            run = next = semi + 1;
        }
        const void* found = next < text.size() ? std::memchr(data + next, '&', text.size() - next) : nullptr;
        amp = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : std::string::npos;
    }
    result.append(text, run, std::string::npos);
    return result;
}

bool XmlToBool(const std::string& text)
{
    if (text == "true") return true;
    if (text == "false") return false;
    const int value = XmlToIntInRange(text, false, INT_MIN, INT_MAX);
    if (value == 0) return false;
    if (value == 1) return true;
    throw kXmlConvInvalidBool;
}

int XmlToInt(const std::string& text)
{
    return XmlConvToIntOfBase(text, 10);
}

int XmlToIntInRange(const std::string& text, bool allowEmpty, int min, int max)
{
    const int value = allowEmpty && XmlConvIsBlank(text) ? 0 : XmlToInt(text);
    if (value < min || value > max) throw kXmlConvOutOfRange;
    return value;
}

int XmlHexToInt(const std::string& text)
{
    return XmlConvToIntOfBase(text, 16);
}

double XmlToDouble(const std::string& text)
{
    if (XmlConvIsBlank(text)) return kXmlConvNoValue;
    std::string number = text;
    if (number.find('.') == std::string::npos) std::replace(number.begin(), number.end(), ',', '.');
    const char* const begin = number.c_str();
    const char* const end = begin + number.size();
    if (XmlConvScanDouble(begin, end) != end) throw kXmlConvInvalidDouble;
    const double value = XmlConvDecimal(begin, end);
    if (value != kXmlConvNoValue && std::abs(value) > kXmlConvFixedLimit) throw kXmlConvDoubleOutOfRange;
    return value;
}

double XmlToDoubleInRange(const std::string& text, bool allowEmpty, const double& min, const double& max)
{
    const double value = XmlToDouble(text);
    if (value == kXmlConvNoValue) {
        if (allowEmpty) return value;
        throw kXmlConvEmptyDouble;
    }
    if (value < min || value > max) throw kXmlConvOutOfRange;
    return value;
}

void XmlReadCheckedString(const std::string& text, const std::string& chars, int minLength, int maxLength,
                          bool forbidden)
{
    XmlConvCheckLength(text, minLength, maxLength);
    std::array<bool, 256> listed{};
    for (const char c : chars)
        listed[static_cast<unsigned char>(c)] = true;
    for (const char c : text)
        if (listed[static_cast<unsigned char>(c)] == forbidden) throw kXmlConvInvalidChar;
}

void XmlCheckCharRange(const std::string& text, unsigned char lo, unsigned char hi, int minLength, int maxLength,
                       bool outside)
{
    XmlConvCheckLength(text, minLength, maxLength);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool inside = byte >= lo && byte <= hi;
        if (inside == outside) throw kXmlConvInvalidChar;
    }
}

void XmlCheckInList(const std::string& text, const std::set<std::string>& list, bool forbidden)
{
    const bool found = list.count(text) != 0;
    if (found && forbidden) throw kXmlConvInForbiddenList;
    if (!found && !forbidden) throw kXmlConvNotInList;
}

std::ostream& XmlPutBool(std::ostream& out, bool value, int width)
{
    return XmlConvPutInteger(out, value ? 1 : 0, width);
}

std::ostream& XmlPutInt(std::ostream& out, int value, int width)
{
    return XmlConvPutInteger(out, value, width);
}

std::ostream& XmlPutInt64(std::ostream& out, std::int64_t value, int width)
{
    return XmlConvPutInteger(out, value, width);
}

std::ostream& XmlPutDouble(std::ostream& out, const double& value, int width, int precision)
{
    return XmlConvPutFloating(out, value, width, precision, std::abs(value) > kXmlConvFixedLimit);
}

std::ostream& XmlPutDoubleOrText(std::ostream& out, const double& value, int width, int precision,
                                 const std::string& noValue)
{
    if (value != kXmlConvNoValue) return XmlPutDouble(out, value, width, precision);
    XmlConvPutField(out, noValue.data(), noValue.size(), width);
    return out;
}

std::ostream& XmlPutDoubleOrDefault(std::ostream& out, const double& value, int width, int precision,
                                    const double& noValueDefault)
{
    return XmlPutDouble(out, value == kXmlConvNoValue ? noValueDefault : value, width, precision);
}

std::ostream& XmlPutExp(std::ostream& out, const double& value, int width, int precision)
{
    return XmlConvPutFloating(out, value, width, precision, true);
}
