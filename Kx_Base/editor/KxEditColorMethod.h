#pragma once
// KxEditColorMethod: what the text buffer needs of a syntax-colouring method (the rules chosen for a
// document by its file name): whether it compares case-sensitively, whether it has constructs that can
// reach into other lines (block comments, long strings) and how long their longest delimiter is, the test
// for such a token in a piece of text, and the state flags a line ends with. The colour areas a method
// works out on the way are the painter's business; the buffer keeps only the flags.
//
// Flags of a line: bits 0 and 1 are the state handed to the next line (a construct still open at the line's
// end), bits 2 and 3 the method's own marks (bit 3: the line holds a token that can span lines).

#include <string_view>

class KxEditColorMethod
{
public:
    virtual ~KxEditColorMethod() = default;

    virtual bool IsCaseSensitive() const = 0;
    /// True when the method has a construct that can reach into other lines.
    virtual bool HasSpanningTokens() const = 0;
    /// Characters of the longest delimiter of such a construct.
    virtual int LongestSpanningDelimiter() const = 0;
    /// True when the text holds a token that can reach into other lines.
    virtual bool TestSpanningTokens(std::u16string_view text) const = 0;
    /// The flags (bits 0 to 3) of a line coloured from the opening state (the previous line's bits 0 and 1).
    virtual unsigned LineFlags(std::u16string_view line, unsigned openState) const = 0;
};
