#pragma once
// The line information fields that the device converters fill from a source line: the object type, the
// attributes and the line code of a station or target.

#include <QString>

class KxObjectTypes;
struct tag_LINEINFO;

/// With `part` 0 the text becomes the object type of the line information (looked up, made when missing); with n
/// (1 to 8): the text becomes attribute n ("|"-separated). `trim` removes leading blanks and zeros and trailing
/// blanks first.
void SetRawInfoField(tag_LINEINFO& info, int part, const QString& text, bool trim, KxObjectTypes* types);
/// The text becomes the line code: a leading minus kept, a plus dropped, blanks trimmed.
void GetRecordField(tag_LINEINFO& info, const QString& text);
/// The text without leading blanks and zeros and without trailing blanks.
QString RawTrimmedName(const QString& text);
