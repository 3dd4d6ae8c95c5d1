#pragma once
// KxXMLTagSplitter: cuts the inside of one tag (the bytes between '<' and '>') into its tokens, as the
// tokenizer does with the tag's own control: '=', space, tab, carriage return and line feed separate
// the parts, double quotes delimit values (a vertical tab escapes inside them; a line feed or the end
// of the text leaves a value unclosed, and a "</" ends it early), and a '<' starts a nested tag token
// up to its matching '>'. With Quotes::Both an apostrophe delimits a value as well, as XML allows
// (name='P1'); inside it a double quote is a plain byte, and inside a double-quoted value an
// apostrophe is one. It reads the bytes in place, with no stream, position count or
// look-back ring, so that a tag is split at a fraction of the cost. The bytes are taken as they
// stand: they were decoded when the tag was read, so no byte-order mark is looked for in them.

#include "stdfile/KxXMLCtrl.h"

#include <cstddef>
#include <string>

class KxXMLTagSplitter
{
public:
    /// The control of a tag's inside: white space "= \t\r", '<', '>', '"', line feed as newline and
    /// a vertical tab as bang and escape.
    static const KxXMLCtrl& Ctrl();
    /// Which bytes open a quoted value.
    enum class Quotes {
        DoubleOnly,   ///< '"' only: an apostrophe is part of the value (the suite's own files)
        Both,         ///< '"' or '\'', each value closed by the quote that opened it (XML)
    };

    /// Over `size` bytes that outlive the splitter.
    KxXMLTagSplitter(const char* bytes, std::size_t size, Quotes quotes = Quotes::DoubleOnly);
    KxXMLTagSplitter(const KxXMLTagSplitter&) = delete;
    KxXMLTagSplitter& operator=(const KxXMLTagSplitter&) = delete;
    virtual ~KxXMLTagSplitter();

    /// The next token into `token` (emptied first); false when no token is left or the splitter
    /// has failed. A quoted value or nested tag that is not closed fails the splitter: the token
    /// keeps the bytes read so far.
    bool next(std::string& token);
    /// No byte left, or failed.
    bool atEnd() const { return m_failed || m_at >= m_size; }
    /// A quoted value or a nested tag was not closed.
    bool failed() const { return m_failed; }

private:
    void readText(std::string& token);
    bool readString(std::string& token, char closing);
    bool readTag(std::string& token);

    const KxXMLCtrl& m_ctrl;
    const char* m_bytes;
    std::size_t m_size;
    std::size_t m_at = 0;
    Quotes m_quotes;
    bool m_failed = false;
};
