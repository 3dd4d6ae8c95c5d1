#pragma once
// KxXMLCtrl: the character control of the XML tokenizer - which bytes are delimiters (they end a
// text token and are skipped between tokens) and which bytes open and close tags, quote strings,
// escape inside a quoted string and end a line for the position count. Copied by value; the
// tokenizer asks it once per byte.

#include <string>

class KxXMLCtrl
{
public:
    /// The default control: white space " \t\r", '<', '>', '"', '!', '\\', line feed.
    KxXMLCtrl();

    /// True when the byte has a delimiter flag.
    bool isDelimiter(char c) const { return m_table[static_cast<unsigned char>(c)]; }
    /// Sets or clears the delimiter flag of one byte.
    void setDelimiter(char c, bool on) { m_table[static_cast<unsigned char>(c)] = on; }
    /// The flagged bytes, in byte order (0 to 255).
    std::string flaggedBytes() const;
    /// Clears every flag.
    void clear();
    /// The flags, indexed by byte value (for the tokenizer's runs over ordinary bytes).
    const bool* table() const { return m_table; }

    char open = '<';        ///< begins a tag
    char close = '>';       ///< ends a tag
    char quote = '"';       ///< begins and ends a quoted string
    char bang = '!';        ///< flagged as delimiter only
    char escape = '\\';     ///< inside a quoted string, takes the next byte literally (no flag)
    char newline = '\n';    ///< ends a line for the position count; ends a quoted string with an error

private:
    bool m_table[256];
};

/// A control whose delimiters are open, close, quote, bang, newline and every byte of `white`; the
/// escape byte gets no flag.
KxXMLCtrl XmlInitCharTable(const std::string& white, char open, char close, char quote, char bang, char escape,
                           char newline);
