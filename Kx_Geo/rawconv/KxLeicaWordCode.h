#pragma once
// KxLeicaWordCode: a position within a GSI word as the levelling sheet writes it, "WI.ff-ll" (word index, first
// and last column counted from the word's position 1; 07 is the sign, 08-15 the data of a GSI-8 word, 08-23 of a
// GSI-16 word), held as WI + ff / 100 + ll / 10000; and the checks of the sheet's position and condition texts.

#include <QString>

class KxLeicaWordCode
{
public:
    /// The code of a position text: a word index outside 11 to 99 taken as 11, the columns kept within 1 to 23 (a
    /// last column below 1 makes both 1, the first at most the last); 0 for an empty text. With fewer than three
    /// numbers they are summed as read and `notRecognised` (may be null) is set.
    static double Parse(const QString& text, bool* notRecognised);
    /// 1 when the position text is empty or names three numbers with a first column of at least 1 and a last one
    /// of at most 24 (GSI-16) or 16 (GSI-8); else 0 with the word index in `word`.
    static int CheckPosition(const QString& text, bool gsi16, int& word);
    /// 1 when the condition text is empty or a term whose column references "[WI.ff-ll]" all name a word 1 to 99
    /// and columns as for positions; 0 when it is no term (brackets missing or unbalanced, not parsed); -1 for a bad
    /// reference, its word index in `word`.
    static int CheckCondition(const QString& text, bool gsi16, int& word);
};
