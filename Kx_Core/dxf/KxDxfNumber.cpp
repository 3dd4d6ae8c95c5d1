/*
 * Converts plain decimals with std::from_chars and leaves other spellings to dxflib. Real sorts
 * out blank texts first, then lets IsPlain choose the path, and falls back to the library when the
 * value does not fit a double.
 */
#include "dxf/KxDxfNumber.h"

#include <dxflib/dl_dxf.h>

#include <charconv>
#include <system_error>

namespace
{
bool DxfNumberIsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

bool KxDxfNumber::IsPlain(const std::string& text)
{
    // "-.5e+3" passes with its single digit before the exponent; "+5", "1,5", "1e" and " 5" do not
    // and take the library's path.
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && text[i] == '-') ++i;
    std::size_t digits = 0;
    for (; i < n && DxfNumberIsDigit(text[i]); ++i)
        ++digits;
    if (i < n && text[i] == '.') {
        for (++i; i < n && DxfNumberIsDigit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = 0;
        for (; i < n && DxfNumberIsDigit(text[i]); ++i)
            ++exponent;
        if (exponent == 0) return false;
    }
    return i == n;
}

bool KxDxfNumber::IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

double KxDxfNumber::Real(const std::string& text)
{
    if (IsBlank(text)) return 0.0;
    if (IsPlain(text)) {
        double value = 0.0;
        const char* end = text.data() + text.size();
        // IsPlain has admitted the whole text, so a success must end exactly at `end`.
        const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
        // Out of the range of double (overflow, underflow): the library's stream has its own rules for those.
        if (ec == std::errc() && ptr == end) return value;
    }
    // The library's conversion reads no state of its object.
    static thread_local DL_Dxf library;
    return library.toReal(text);
}
