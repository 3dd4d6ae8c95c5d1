#pragma once
// KxXMLTagSplitter: cuts the inside of one tag (the bytes between '<' and '>') into its tokens, as the
// tokenizer does with the tag's own control: '=', space, tab, carriage return and line feed separate
// the parts, only double quotes delimit values (a vertical tab escapes inside them; a line feed or
// the end of the text leaves a value unclosed, and a "</" ends it early), and a '<' starts a nested
// tag token up to its matching '>'. It reads the bytes in place, with no stream, position count or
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
    /// Over `size` bytes that outlive the splitter.
    KxXMLTagSplitter(const char* bytes, std::size_t size);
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
    bool readString(std::string& token);
    bool readTag(std::string& token);

    const KxXMLCtrl& m_ctrl;
    const char* m_bytes;
    std::size_t m_size;
    std::size_t m_at = 0;
    bool m_failed = false;
};
