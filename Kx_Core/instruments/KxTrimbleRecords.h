#pragma once
// The record helpers of Trimble DC files, shared by the coordinate file, the raw and the GNSS readers. A field of
// a record is a column code, first column x 1000 + last column (1-based, inclusive; 0 or less: no field); the
// sheets show it as "05-20". Records are at most 86 characters, their first two characters the record type.

#include <QString>

class KxFeedback;
class KxLogiTerm;

/// The columns of `code` in the record: `first` 0-based, `end` exclusive; 1 when the code names a field and
/// `term` (may be null) holds on the record, else 0.
int GetTrimbleColumn(const QString& record, int code, KxLogiTerm* term, int& first, int& end);

/// The record type of the first two characters: a letter counts from 10 (A), a digit as itself; first x 10 +
/// second.
int GetTrimbleRecordType(const QString& record);

/// The version of a header (characters 6-19) without leading blanks and zeros and without trailing blanks.
QString GetTrimbleVersion(const QString& header);

/// The column code of a range text "05-20" (any of " .,-_=" between the numbers; one number alone names one
/// column); 0 for an empty text. A text beyond the columns 1 to 86, in the wrong order or without a number sets
/// `bad` (may be null) and gives the corrected range.
int ParseTrimbleRange(const QString& text, int* bad);

/// 16 when line 1 of the file is a DC header of a version the raw and GNSS readers take (V10, V07-7x), else 0 (with
/// `ask` message 5882 through `feedback`; a file that cannot be opened gives no message). `version` (may be null)
/// is 1 for V10-7x, else 0.
int DetectTrimbleType(const QString& path, int ask, KxFeedback& feedback, int* version = nullptr);

/// 1 when the condition text is empty or a term with balanced brackets that the term language takes; else
/// message 5894 through `feedback` and 0.
int ValidateTrimbleCondition(const QString& text, KxFeedback& feedback);
