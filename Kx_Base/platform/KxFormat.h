// kxw::Format: a type-safe, printf-compatible formatter producing QString, in place of the design's
// CString::Format / CString::FormatV (QueryBox texts, trace lines, string-table messages).
//
//   QString s = kxw::Format(QStringLiteral("Datei %s nicht gefunden (%d)"), name, code);
//   QString t = kxw::FormatV(fmt, QList<kxw::FormatArg>{1, 2.5, QStringLiteral("x")});
//
// Directives: %[flags][width][.precision][length]conversion
//   flags       "-" left-justify, "+" sign always, " " blank before a positive number, "0" pad numbers
//               with zeros, "#" alternate form; width and precision are digits or "*" (taken from the
//               next argument, before the value; a negative "*" width means "-" and its absolute value,
//               a negative "*" precision means none).
//   length      hh h l ll L j z t q I I32 I64 w: accepted everywhere; they only matter for integer
//               conversions (see "Integers" below).
//   conversions d i u o x X  c C  s S  p  f F e E g G a A  %  n
//
// For arguments of the type the directive expects, the text is identical to the C library's
// snprintf on this platform (glibc), with two deliberate exceptions: the decimal point is always "."
// whatever the C locale says, and a width or precision above 1,000,000 is taken as 1,000,000.
//
// Arguments (FormatArg): any integer type, enums (their underlying value), bool (0 or 1), float and
// double (long double is taken as double), QString, QStringView, QLatin1StringView, const char* and
// std::string and QByteArray (UTF-8), const char16_t*, const wchar_t*, QChar, char, char16_t,
// char32_t, any other pointer, nullptr.
//
// Rules for everything else; nothing ever crashes or reads beyond the given arguments:
//   * A missing argument prints nothing for its directive (not even the padding); surplus arguments
//     are ignored.
//   * Integers: the value is taken at the bit width W of the directive, as C converts it: 8 for hh,
//     16 for h, 32 for I32, 64 for ll, I64, j, q, z, t and I; with no length or with l or L, the
//     argument's own width but at least 32. So "%x" of int -1 is "ffffffff", "%x" of qint64 -1 is
//     sixteen "f", "%d" of a 64-bit value prints the whole value, "%d" of unsigned 4294967295 is
//     "-1" (as in C), "%hd" of 70000 is "4464".
//   * A floating-point argument for an integer conversion is truncated toward zero (saturating; NaN
//     gives 0) and taken as a 64-bit signed value. An integer, character or pointer argument for a
//     floating conversion is converted to double ("%f" of int 3 is "3.000000").
//   * A character (char, QChar, char16_t, char32_t) is its code for numeric conversions; char is
//     signed here as in C, so "%d" of char 0xE4 is -28, while "%c" of it is U+00E4 (char is taken
//     as Latin-1 for %c and %s).
//   * "%c" prints the Unicode code point of an integer argument (not truncated to a byte); an invalid
//     code point prints U+FFFD, code 0 prints one NUL character (as C writes one NUL byte). "%c" of a
//     string prints its first character (both halves of a surrogate pair), of an empty string nothing.
//   * "%s" of a non-string prints its usual text (an integer in decimal, a double as "%g", a
//     character as itself, a pointer as "%p"), then the string rules apply. A null const char*,
//     const char16_t* or const wchar_t* prints "(null)", or nothing when the precision is below 6
//     (as glibc). The precision of "%s" counts UTF-16 code units and never splits a surrogate pair;
//     the width counts UTF-16 code units; the "0" flag pads strings and characters with blanks.
//   * A string argument for a numeric conversion ("%d", "%f", "%x", "%p"...) prints the string with the
//     directive's width and "-" flag (no precision).
//   * "%p" prints "0x" and lower-case hex digits, "(nil)" for a null pointer (as glibc); an integer
//     argument is taken as an address.
//   * "%n" consumes its argument and writes nothing. An unknown conversion (as in "%y") and a
//     directive cut off by the end of the format print the directive's text literally; "%%" prints
//     "%" whatever flags or width it carries. None of these takes an argument.
#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

class QByteArray;

namespace kxw {

/// One argument of Format/FormatV: a small tagged value. Cheap to copy; strings are held as QString.
class FormatArg
{
public:
    enum class Kind {
        None,    ///< no value (a default-constructed argument): prints like a missing argument
        Int,     ///< signed integer (m_int, m_bits)
        UInt,    ///< unsigned integer (m_uint, m_bits)
        Double,  ///< floating point (m_double)
        Char,    ///< one character (m_char code point; m_int its value for numeric conversions)
        String,  ///< text (m_string); m_null set for a null C string pointer
        Pointer  ///< an address (m_uint)
    };

    FormatArg() = default;

    // Characters: kept apart from the integers so that %c and %s print them as characters.
    FormatArg(char c) : m_kind(Kind::Char), m_int(static_cast<signed char>(c)), m_char(static_cast<unsigned char>(c)) {}
    FormatArg(QChar c) : m_kind(Kind::Char), m_int(c.unicode()), m_char(c.unicode()) {}
    FormatArg(char16_t c) : m_kind(Kind::Char), m_int(c), m_char(c) {}
    FormatArg(char32_t c) : m_kind(Kind::Char), m_int(c), m_char(c) {}
    FormatArg(wchar_t c) : m_kind(Kind::Char), m_int(static_cast<std::int64_t>(c)), m_char(static_cast<char32_t>(c)) {}
    FormatArg(bool b) : m_kind(Kind::Int), m_bits(32), m_int(b ? 1 : 0) {}

    template <class T>
        requires(std::is_integral_v<T> && std::is_signed_v<T>)
    FormatArg(T v) : m_kind(Kind::Int), m_bits(static_cast<int>(sizeof(T) * 8)), m_int(static_cast<std::int64_t>(v))
    {
    }
    template <class T>
        requires(std::is_integral_v<T> && std::is_unsigned_v<T>)
    FormatArg(T v) : m_kind(Kind::UInt), m_bits(static_cast<int>(sizeof(T) * 8)), m_uint(static_cast<std::uint64_t>(v))
    {
    }
    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v))
    {
    }
    template <class T>
        requires std::is_floating_point_v<T>
    FormatArg(T v) : m_kind(Kind::Double), m_double(static_cast<double>(v))
    {
    }

    // Texts.
    FormatArg(const QString& s) : m_kind(Kind::String), m_string(s) {}
    FormatArg(QStringView s) : m_kind(Kind::String), m_string(s.toString()) {}
    FormatArg(QLatin1StringView s) : m_kind(Kind::String), m_string(s) {}
    FormatArg(const char* utf8);
    FormatArg(char* utf8) : FormatArg(static_cast<const char*>(utf8)) {}
    FormatArg(const char16_t* s);
    FormatArg(char16_t* s) : FormatArg(static_cast<const char16_t*>(s)) {}
    FormatArg(const wchar_t* s);
    FormatArg(wchar_t* s) : FormatArg(static_cast<const wchar_t*>(s)) {}
    FormatArg(const std::string& utf8);
    FormatArg(const std::u16string& s);
    FormatArg(const QByteArray& utf8);

    // Pointers.
    FormatArg(std::nullptr_t) : m_kind(Kind::Pointer), m_uint(0) {}
    template <class T>
    FormatArg(T* p) : m_kind(Kind::Pointer), m_uint(reinterpret_cast<std::uintptr_t>(p))
    {
    }

    Kind kind() const { return m_kind; }
    int bits() const { return m_bits; }
    std::int64_t intValue() const { return m_int; }
    std::uint64_t uintValue() const { return m_uint; }
    double doubleValue() const { return m_double; }
    char32_t charValue() const { return m_char; }
    const QString& stringValue() const { return m_string; }
    bool isNullString() const { return m_null; }

private:
    Kind m_kind = Kind::None;
    int m_bits = 64;
    bool m_null = false;
    std::int64_t m_int = 0;
    std::uint64_t m_uint = 0;
    double m_double = 0.0;
    char32_t m_char = 0;
    QString m_string;
};

/// Formats `fmt` with `count` arguments (see the rules above). `args` may be null when count is 0.
QString FormatV(const QString& fmt, const FormatArg* args, qsizetype count);

/// Formats `fmt` with a list of arguments, for callers that pass argument lists through.
QString FormatV(const QString& fmt, const QList<FormatArg>& args);

/// Formats `fmt` with the given arguments, like CString::Format, type-safely.
template <class... A>
QString Format(const QString& fmt, const A&... args)
{
    if constexpr (sizeof...(A) == 0) {
        return FormatV(fmt, nullptr, 0);
    } else {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        return FormatV(fmt, list.data(), static_cast<qsizetype>(list.size()));
    }
}

}  // namespace kxw
