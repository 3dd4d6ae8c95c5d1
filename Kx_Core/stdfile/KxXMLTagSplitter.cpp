/*
 * Cuts the inside of a tag into tokens, one per call of next. next looks at the byte at m_at and
 * hands over to readText, readString or readTag, which append to the caller's token and move m_at
 * past what they took. Separators and a stray '>' are passed over and give no token. Once a quoted
 * value or a nested tag ends unclosed, m_failed stays set and every later call returns false with
 * an empty token.
 */
#include "stdfile/KxXMLTagSplitter.h"

const KxXMLCtrl& KxXMLTagSplitter::Ctrl()
{
    static const KxXMLCtrl ctrl = XmlInitCharTable("= \t\r", '<', '>', '"', '\v', '\v', '\n');
    return ctrl;
}

KxXMLTagSplitter::KxXMLTagSplitter(const char* bytes, std::size_t size, Quotes quotes)
    : m_ctrl(Ctrl())
    , m_bytes(bytes)
    , m_size(size)
    , m_quotes(quotes)
{
}

KxXMLTagSplitter::~KxXMLTagSplitter() = default;

bool KxXMLTagSplitter::next(std::string& token)
{
    token.clear();
    if (m_failed)
        return false;
    while (m_at < m_size) {
        const char c = m_bytes[m_at];
        const bool apostrophe = c == '\'' && m_quotes == Quotes::Both;
        if (!m_ctrl.isDelimiter(c) && !apostrophe) {
            readText(token);
            return true;
        }
        ++m_at;
        if (c == m_ctrl.quote || apostrophe)
            return readString(token, c);
        if (c == m_ctrl.open) {
            // The '<' goes back because readTag counts it as the first nesting level and keeps it
            // in the token.
            --m_at;
            return readTag(token);
        }
    }
    return false;
}

void KxXMLTagSplitter::readText(std::string& token)
{
    const std::size_t start = m_at;
    // An apostrophe is no stop here, even with Quotes::Both, so a'b stays one token.
    while (m_at < m_size && !m_ctrl.isDelimiter(m_bytes[m_at]))
        ++m_at;
    token.append(m_bytes + start, m_at - start);
}

bool KxXMLTagSplitter::readString(std::string& token, char closing)
{
    for (;;) {
        const std::size_t start = m_at;
        while (m_at < m_size && !m_ctrl.isDelimiter(m_bytes[m_at]) && m_bytes[m_at] != m_ctrl.escape
               && m_bytes[m_at] != closing)
            ++m_at;
        token.append(m_bytes + start, m_at - start);
        if (m_at >= m_size)
            break;
        char c = m_bytes[m_at++];
        if (c == closing)
            return true;
        if (c == m_ctrl.open) {
            if (m_at < m_size && m_bytes[m_at] == '/') {
                --m_at;   // a "</" ends the value without error; both bytes stay
                return true;
            }
        } else if (c == m_ctrl.newline) {
            --m_at;
            break;
        } else if (c == m_ctrl.escape) {
            if (m_at >= m_size)
                break;
            // The byte after the escape is taken as it is, so an escaped quote does not close the
            // value.
            c = m_bytes[m_at++];
        }
        // Bytes that stop the run without ending the value land here: in "P 1" the space is added
        // singly between the runs P and 1.
        token += c;
    }
    m_failed = true;
    return false;
}

bool KxXMLTagSplitter::readTag(std::string& token)
{
    enum { plain, comment, cdata } kind = plain;
    int nesting = 0;
    while (m_at < m_size) {
        const char c = m_bytes[m_at++];
        token += c;
        const std::size_t n = token.size();
        if (n == 4 && token.compare(1, 3, "!--") == 0)
            kind = comment;
        else if (n == 9 && token[1] == '!' && token[2] == '[' && token[8] == '[')
            kind = cdata;
        if (c == m_ctrl.open) {
            ++nesting;
        } else if (c == m_ctrl.close) {
            const char pair = kind == comment ? '-' : ']';
            if (kind != plain) {
                if (n >= 3 && token[n - 2] == pair && token[n - 3] == pair)
                    return true;
            } else if (nesting == 1) {
                return true;
            } else {
                // After two '<' the nesting is 2; the first '>' takes it back to 1 and the second
                // one ends the token.
                --nesting;
            }
        }
    }
    m_failed = true;
    return false;
}
