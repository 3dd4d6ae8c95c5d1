#pragma once
// The text conversions of the XML layer: trimming, character references, element texts as bool, int
// and double values, checks of texts against lengths, character sets and lists, and the stream writers
// that format values for the XML writer.
//
// Texts are bytes of the ANSI code page (Windows-1252). A conversion that fails throws its message
// number as a plain int (7352 to 7364, the texts of KxXMLError); the reader turns it into a KxXMLError
// with its position. Decoding never fails: what forms no known reference stays as it is.
//
// The entity tables are built once, on first use, under a once-only guard; afterwards they are only read.

#include <cstdint>
#include <ostream>
#include <set>
#include <string>

/// The text without leading (XmlTrimLeft) or trailing (XmlTrimRight) spaces and tabs.
std::string XmlTrimLeft(const std::string& text);
std::string XmlTrimRight(const std::string& text);

/// Every byte of the entity table ('&', '<', '>', '"', '\'', line feed, the German umlauts, ß, ±, ÷, §)
/// replaced by its entity text; other bytes copied.
std::string XmlEncodeEntities(const std::string& text);
/// Numeric references to 1..255 and the named references of the name table replaced by their byte.
std::string XmlDecodeEntities(const std::string& text);

/// "true", "false", or a number 0 or 1 (7353 for another number, the integer errors for no number).
bool XmlToBool(const std::string& text);
/// A decimal 32-bit number, leading white space and a sign allowed (7359 empty, 7354 not a number or
/// bytes left over, 7357 out of range or at one of the two limits).
int XmlToInt(const std::string& text);
/// XmlToInt within min..max (7356); an empty text is 0 when allowed.
int XmlToIntInRange(const std::string& text, bool allowEmpty, int min, int max);
/// XmlToInt in base 16, with an optional "0x" or "0X".
int XmlHexToInt(const std::string& text);
/// A floating-point number (leading white space, a sign, digits with '.', an exponent; read in the "C"
/// locale whatever the process's locale, and no "inf", "nan" or hexadecimal form), a decimal comma
/// accepted where no '.' stands; 1e100 (no value) for an empty text; 7355 not a number or bytes left
/// over, 7358 beyond 1e25 in magnitude.
double XmlToDouble(const std::string& text);
/// XmlToDouble within min..max (7356); no value only when allowed (7360).
double XmlToDoubleInRange(const std::string& text, bool allowEmpty, const double& min, const double& max);

/// The length within minLength..maxLength (7361, 7362), every byte in `chars` (or, forbidden, none of
/// them; 7352).
void XmlReadCheckedString(const std::string& text, const std::string& chars, int minLength, int maxLength,
                          bool forbidden);
/// The same with a byte range lo..hi (outside: every byte outside it).
void XmlCheckCharRange(const std::string& text, unsigned char lo, unsigned char hi, int minLength, int maxLength,
                       bool outside);
/// The text in the list (7364), or, forbidden, not in it (7363).
void XmlCheckInList(const std::string& text, const std::set<std::string>& list, bool forbidden);

/// Values right-aligned in a field of `width` (0: as wide as they are); a bool as 1 or 0.
std::ostream& XmlPutBool(std::ostream& out, bool value, int width);
std::ostream& XmlPutInt(std::ostream& out, int value, int width);
std::ostream& XmlPutInt64(std::ostream& out, std::int64_t value, int width);
/// Fixed notation with `precision` decimals up to 1e25 in magnitude, scientific above.
std::ostream& XmlPutDouble(std::ostream& out, const double& value, int width, int precision);
/// `noValue` (right-aligned) for the no-value 1e100, else XmlPutDouble.
std::ostream& XmlPutDoubleOrText(std::ostream& out, const double& value, int width, int precision,
                                 const std::string& noValue);
/// `noValueDefault` written in place of the no-value 1e100.
std::ostream& XmlPutDoubleOrDefault(std::ostream& out, const double& value, int width, int precision,
                                    const double& noValueDefault);
/// Scientific notation always.
std::ostream& XmlPutExp(std::ostream& out, const double& value, int width, int precision);
