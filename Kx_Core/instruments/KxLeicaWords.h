#pragma once
// The words of Leica GSI records, shared by every Leica reader and writer.
//
// A GSI-16 line begins with "*" and has words of 24 characters from offset 1; any other line is GSI-8 with words
// of 16 characters from offset 0. Inside a word, counted from position 1: 1-2 the word index, 3-6 information (6
// the unit digit), 7 the sign, then the value digits right-aligned up to the separating blank (8-15, or 8-23).
//
// A word code names a column range inside a word as word + first / 100 + last / 10000 (42.0815: word 42, columns
// 8 to 15); word 0 names nothing. A record's words are scanned by the caller into two parallel arrays, the word
// indices in their order and the offset of each word's first character in the line; the functions below search
// those arrays and never re-scan the line.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

class KxFeedback;
class KxLeicaTerm;

/// The word code of a position text such as "42.08-15" (any of " .,-_=" separates the numbers); 0 for an empty
/// text. With three numbers a word index outside 11 to 99 becomes 11 and the columns are kept within 1 to 23 (a
/// last column below 1 makes both 1, the first at most the last). With fewer the numbers are summed as read and
/// `notRecognised` (may be null) is set to 1; else it is 0.
double ParseLeicaWordCode(const QString& text, int* notRecognised);

/// The word index of `code`; `first` the 0-based first column (0 to 22), `end` the exclusive end (1 to 23), the
/// first always below the end.
int DecodeLeicaWordCode(double code, int& first, int& end);

/// Converts the raw value of a word (the signed integer of its sign and data places) in place by its unit digit:
/// lengths to metres, angles to gon. Unknown digits read as millimetres.
void ConvertLeicaUnit(char16_t unit, double& value);

/// The value of word `ordinal` (0-based) of the line. Point numbers (11), code-block infos (41 to 49) and remarks
/// (71 to 79) keep their plain number unless `convertAlways`; every other word is converted by its unit digit.
double GetLeicaWordValue(QStringView line, int ordinal, int convertAlways);

/// Locates the columns of `code` in the record: 1 with `start` the offset of the first character in the line and
/// `end` the exclusive end; 0 when the word is missing or `term` (may be null) refers to no word of the record or
/// does not hold. With two words of the index the first is taken.
int FindLeicaWord(QStringView line, double code, const KxLeicaTerm* term, const std::uint32_t* words, int count,
                  const std::int32_t* positions, std::int64_t& start, std::int64_t& end);
/// FindLeicaWord of a code decoded before (DecodeLeicaWordCode's word index, first column and end), for readers that
/// look for the same codes in every record.
int FindLeicaWord(QStringView line, int word, int first, int last, const KxLeicaTerm* term, const std::uint32_t* words,
                  int count, const std::int32_t* positions, std::int64_t& start, std::int64_t& end);

/// 1 when `term` is given, refers to at least one word of the record and holds over it; else 0.
int CheckLeicaCondition(QStringView line, const KxLeicaTerm* term, const std::uint32_t* words, int count,
                        const std::int32_t* positions);

/// The texts of the term's column references in the record, one per reference at its own index: the characters
/// of the referenced columns, blanks where the word is missing or the line is shorter.
void ExtractLeicaConditionTexts(QStringView line, const std::uint32_t* words, int count, const std::int32_t* positions,
                                const int* firstColumns, const int* lastColumns, const int* referenceWords,
                                int referenceCount, QStringList& texts);

/// 1 when the position text is empty or names three numbers with a first column of at least 1 and a last column
/// of at most 24 (GSI-16) or 16 (GSI-8); else message 5811 through `feedback` and 0.
int ValidateLeicaPosition(const QString& text, int gsi16, KxFeedback& feedback);

/// 1 when the condition text is empty or a term whose references all name a word 1 to 99 and columns as for
/// positions; else message 5806 (no term) or 5811 (the first bad reference) through `feedback` and 0.
int ValidateLeicaCondition(const QString& text, int gsi16, KxFeedback& feedback);
