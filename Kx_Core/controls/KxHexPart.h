#pragma once
// KxHexPart: one field of an angle edit control (degrees, minutes, seconds, hours, decimals ...). The
// parts of a control are linked in order; each keeps its digits, shows them padded to its fixed digit
// count and followed by its separator (and a blank), and takes what the user types into it with its
// range and sign rules. Private to KxHexEdit.

#include <QString>

class KxHexPart
{
public:
    /// What a typed character did to the part.
    enum class Typed {
        Ignored, ///< not a character for this part
        Stay,    ///< taken; the part stays current
        Next,    ///< the next part becomes current
        Refused, ///< a digit that would leave the range: warn, the text stays
    };

    /// `maximum` is the largest magnitude the part may hold (0 for none), `digits` its fixed digit count
    /// (0 for free length), `separator` the character shown after it (0 for none); the part is linked
    /// behind `previous`.
    KxHexPart(int maximum, int signAllowed, int digits, char16_t separator, int blankAfter, KxHexPart* previous);

    KxHexPart* Previous() const { return m_previous; }
    KxHexPart* Next() const { return m_next; }
    char16_t Separator() const { return m_separator; }
    /// The digits as typed or set, without padding.
    const QString& Digits() const { return m_text; }

    /// The shown text: digits padded with "0" to the digit count, separator, blank; empty when invisible.
    QString GetText() const;
    /// Takes the part's digits from the front of `text` (up to its separator or a ".", which is dropped;
    /// the last part takes everything) and returns the rest for the next part.
    QString SetText(const QString& text);
    /// Width of the shown text in characters, with or without separator and blank.
    int GetWidth(bool withSeparator) const;
    /// Column of the part's first character in the whole text.
    int GetStart() const;

    /// A typed character: digits, "-", "." and ",", Backspace.
    Typed OnChar(char16_t ch);
    /// Steps the value (rounded half away from zero) by one within the part's range.
    void Increment(bool up);
    /// Sets the text to as many "0" as the digit count (empty for free parts); the next digit overwrites.
    void Clear();

    /// A part without a previous part is always visible.
    void SetVisible(int visible);
    /// The next digit typed starts a new text.
    void ResetTyped() { m_typed = 0; }

private:
    Typed OnDigit(char16_t digit);
    double Value() const;
    int StepWidth() const;

    KxHexPart* m_previous = nullptr;
    KxHexPart* m_next = nullptr;
    int m_maximum = 0;
    int m_digits = 0;
    char16_t m_separator = 0;
    int m_signAllowed = 0;
    int m_blankAfter = 0;
    QString m_text;
    int m_typed = 0;
    int m_visible = 1;
};
