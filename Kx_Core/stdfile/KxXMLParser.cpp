/*
 * Cuts a byte stream into tokens (whole tags, quoted strings and words of text), which next()
 * tells apart by their first byte. It puts that byte back for readTag and readText, whereas
 * readString starts behind the opening quote. Bytes are taken from the buffer in runs, and single
 * ones are examined where a run stops. m_ctrl says which bytes are special, and m_textMode,
 * switched on by the first tag, whether loose text counts. The other methods move over raw bytes
 * or read hex data from the same position. Tokens come out undecoded; XmlConvertToken is a
 * separate step.
 */
#include "stdfile/KxXMLParser.h"

#include "stdfile/KxXMLConvert.h"
#include "stdfile/KxXMLError.h"
#include "utilities/KxCodePages.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
bool IsXmlHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a byte that IsXmlHexDigit accepted. Setting bit 0x20 folds upper case to lower: 'B'
// (0x42) becomes 'b' (0x62), which gives 1 + 10 = 11.
int XmlHexDigitValue(char c)
{
    if (c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

bool XmlEqualsNoCase(const std::string& text, const char* name)
{
    const std::size_t length = std::strlen(name);
    // The lengths must agree first, because std::equal below reads as many bytes of `name` as
    // `text` has.
    if (text.size() != length)
        return false;
    return std::equal(text.begin(), text.end(), name, [](char a, char b) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; };
        return lower(a) == lower(b);
    });
}

bool XmlHasHighByte(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

/// UTF-8 to ANSI for the common case of Western European text: ASCII and the characters U+00A0 to
/// U+00FF (two bytes C2 or C3 and a continuation), which have the same byte in Windows-1252. False,
/// `ansi` unspecified, for anything else (the general conversion decides then).
bool XmlLatinUtf8ToAnsi(const std::string& utf8, std::string& ansi)
{
    ansi.clear();
    ansi.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            ansi += static_cast<char>(byte);
            continue;
        }
        if (i + 1 >= utf8.size())
            return false;
        const unsigned char next = static_cast<unsigned char>(utf8[i + 1]);
        if ((byte != 0xC2 && byte != 0xC3) || (next & 0xC0) != 0x80)
            return false;
        // For "ä", the bytes C3 A4, this is 3 << 6 | 0x24 = 0xE4, the Windows-1252 byte of that
        // letter.
        const unsigned character = (byte & 0x1Fu) << 6 | (next & 0x3Fu);
        // C2 80 to C2 9F are control characters in Unicode, while Windows-1252 has other
        // characters at most of these bytes, so they may not be copied through.
        if (character < 0xA0)
            return false;
        ansi += static_cast<char>(character);
        ++i;
    }
    return true;
}
} // namespace

KxXMLParser::KxXMLParser(std::istream& in)
    : m_buffer(in, &m_ctrl)
{
}

KxXMLParser::KxXMLParser(std::istream& in, const KxXMLCtrl& ctrl, bool textMode)
    : m_ctrl(ctrl)
    , m_buffer(in, &m_ctrl)
    , m_textMode(textMode)
{
}

KxXMLParser::KxXMLParser(const KxXMLParser& other)
    : m_ctrl(other.m_ctrl)
    , m_buffer(other.m_buffer)
    , m_encoding(other.m_encoding)
    , m_textMode(other.m_textMode)
{
    // The copied buffer must ask this parser's own control; otherwise it would depend on the
    // lifetime and later changes of the other parser's.
    m_buffer.setCtrl(&m_ctrl);
}

KxXMLParser::~KxXMLParser() = default;

// Never returns normally. Callers rely on that and have no return statement of their own behind
// it.
void KxXMLParser::fail(int message, const KxXMLPos& position, const std::string& detail) const
{
    throw KxXMLError(message, position, detail);
}

// False means the end of the data. Until the first tag, and unless text mode is on, ordinary bytes
// are skipped one by one, so a byte order mark before the first '<' yields no token.
bool KxXMLParser::next(std::string& token, bool store)
{
    token.clear();
    char c = 0;
    while (m_buffer.get(c)) {
        if (m_ctrl.isDelimiter(c)) {
            if (c == m_ctrl.quote)
                return readString(token, store);
            if (c == m_ctrl.open) {
                m_textMode = true;
                m_buffer.unget(1);
                return readTag(token, store);
            }
            continue;
        }
        if (m_textMode) {
            m_buffer.unget(1);
            return readText(token, store);
        }
    }
    return false;
}

// White space is flagged as delimiter, so a token is one word: "ab cd" comes out as "ab" and then
// "cd". The delimiter stays unread, since it may be the '<' or quote that next() has to see.
bool KxXMLParser::readText(std::string& token, bool store)
{
    const bool* delimiters = m_ctrl.table();
    char c = 0;
    for (;;) {
        m_buffer.takeRun(token, store, delimiters);
        if (!m_buffer.get(c))
            return true;
        if (m_ctrl.isDelimiter(c)) {
            m_buffer.unget(1);
            return true;
        }
        if (store)
            token += c;
    }
}

// The closing quote is consumed but not stored, so "" gives true with an empty token.
bool KxXMLParser::readString(std::string& token, bool store)
{
    prepareStops();
    char c = 0;
    for (;;) {
        m_buffer.takeRun(token, store, m_stringStop);
        if (!m_buffer.get(c))
            fail(kUnclosedString, pos(), std::string());
        if (c == m_ctrl.quote)
            return true;
        if (c == m_ctrl.open) {
            char after = 0;
            if (m_buffer.get(after)) {
                if (after == '/') {
                    // An end tag also ends a string that lacks its closing quote. Both bytes go
                    // back so that the tag is read as the next token; a '<' before anything else
                    // is part of the string.
                    m_buffer.unget(2);
                    return true;
                }
                m_buffer.unget(1);
            }
        } else if (c == m_ctrl.newline) {
            // Put back so that the reported position is still on the line of the string.
            m_buffer.unget(1);
            fail(kUnclosedString, pos(), std::string());
        } else if (c == m_ctrl.escape) {
            // The escape byte is overwritten and so dropped; the byte after it is stored
            // unexamined, which lets \" put a quote into the string.
            if (!m_buffer.get(c))
                fail(kUnclosedString, pos(), std::string());
        }
        if (store)
            token += c;
    }
}

namespace
{
enum class KxXMLTagKind { plain, comment, cdata };

/// Whether the tag token begun in `t` is a comment or a CDATA section, which end at "-->" and "]]>", as its 4th and
/// 9th bytes decide once they are read; a document type declaration nests its '<' and '>' like a plain tag.
KxXMLTagKind XmlTagKindOf(const std::string& t)
{
    if (t.size() >= 4 && t[1] == '!' && t[2] == '-' && t[3] == '-')
        return KxXMLTagKind::comment;
    if (t.size() >= 9 && t[1] == '!' && t[2] == '[' && t[8] == '[')
        return KxXMLTagKind::cdata;
    return KxXMLTagKind::plain;
}

bool XmlTagEndsAt(const std::string& t, char pair)
{
    // The close byte was just appended, so the pair stands before it: in "<!--a-->", 8 bytes long,
    // t[6] and t[5] are compared.
    const std::size_t n = t.size();
    return n >= 3 && t[n - 2] == pair && t[n - 3] == pair;
}
} // namespace

bool KxXMLParser::readTag(std::string& token, bool store)
{
    // Taken while the '<' is still unread, so an unclosed tag is reported where it begins and not
    // at the end of the data.
    const KxXMLPos start = pos();
    // The bytes are collected even when the caller does not want them, because the kind of the tag
    // and the error's argument depend on them.
    std::string& t = store ? token : m_scratch;
    t.clear();
    int nesting = 0;
    char c = 0;
    while (m_buffer.get(c)) {
        t += c;
        if (c == m_ctrl.open) {
            ++nesting;
        } else if (c == m_ctrl.close) {
            // The kind is asked only here, at a close byte: what decides it has been read by then.
            const KxXMLTagKind kind = XmlTagKindOf(t);
            if (kind == KxXMLTagKind::comment) {
                if (XmlTagEndsAt(t, '-'))
                    return true;
            } else if (kind == KxXMLTagKind::cdata) {
                if (XmlTagEndsAt(t, ']'))
                    return true;
            } else if (nesting == 1) {
                // In "<!DOCTYPE a [<!ELEMENT b ANY>]>" the count is 2 at the first '>', which
                // lowers it to 1; the last '>' then ends the token.
                return true;
            } else {
                --nesting;
            }
        }
        m_buffer.takeRunBefore(t, true, m_ctrl.open, m_ctrl.close);
    }
    fail(kUnclosedTag, start, t);
}

// Strings need a table of their own: white space and '>' are ordinary bytes inside quotes, while
// the escape byte, which has no delimiter flag, must stop a run. It is rebuilt only when one of
// the marks has changed.
void KxXMLParser::prepareStops()
{
    const char marks[] = {m_ctrl.open, m_ctrl.close, m_ctrl.quote, m_ctrl.newline, m_ctrl.escape};
    if (m_stopsReady && std::equal(std::begin(marks), std::end(marks), m_stopMarks))
        return;
    std::copy(std::begin(marks), std::end(marks), m_stopMarks);
    std::fill(std::begin(m_stringStop), std::end(m_stringStop), false);
    for (char c : {m_ctrl.quote, m_ctrl.open, m_ctrl.newline, m_ctrl.escape})
        m_stringStop[static_cast<unsigned char>(c)] = true;
    m_stopsReady = true;
}

// Leaves `c` unread. The result tells whether bytes were passed, not whether `c` was found: it is
// false when `c` comes at once, and can be true at the end of the data.
bool KxXMLParser::skipTo(std::string& text, char c, bool store)
{
    bool any = false;
    char next = 0;
    for (;;) {
        if (m_buffer.takeRunBefore(text, store, c, c) > 0)
            any = true;
        if (!m_buffer.get(next))
            return any;
        if (next == c) {
            m_buffer.unget(1);
            return any;
        }
        any = true;
        if (store)
            text += next;
    }
}

bool KxXMLParser::atEnd()
{
    char c = 0;
    if (!m_buffer.get(c))
        return true;
    m_buffer.unget(1);
    return false;
}

bool KxXMLParser::hexDigit(char& c)
{
    while (m_buffer.get(c)) {
        if (IsXmlHexDigit(c))
            return true;
        // White space and line feeds may stand between digits, so hex data can run over several
        // lines. Marks that belong to a string or tag end the search and are put back.
        const bool skipped = m_ctrl.isDelimiter(c) &&
                             (c == m_ctrl.newline || (c != m_ctrl.quote && c != m_ctrl.open &&
                                                      c != m_ctrl.close && c != m_ctrl.escape));
        if (!skipped) {
            m_buffer.unget(1);
            return false;
        }
    }
    return false;
}

int KxXMLParser::readHexByte()
{
    char high = 0;
    char low = 0;
    // The order matters: the first digit read is the high one, so "4" and "1" give 4 << 4 | 1 =
    // 0x41.
    if (!hexDigit(high) || !hexDigit(low))
        fail(kTooFewHexDigits, pos(), std::string());
    return XmlHexDigitValue(high) << 4 | XmlHexDigitValue(low);
}

void KxXMLParser::hexBytes(int n, unsigned char* buffer)
{
    for (int i = 0; i < n; ++i) {
        const int byte = readHexByte();
        // With a null buffer the digits are still read and checked, just not kept; otherwise the
        // buffer needs room for n bytes.
        if (buffer != nullptr)
            buffer[i] = static_cast<unsigned char>(byte);
    }
}

void KxXMLParser::hexBytes(std::string& bytes, int n, bool store)
{
    // A negative n must not get here, as the cast would turn it into a huge size.
    if (store && n > 0)
        bytes.reserve(bytes.size() + static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int byte = readHexByte();
        if (store)
            bytes += static_cast<char>(byte);
    }
}

void KxXMLParser::setEncoding(const std::string& name)
{
    // "utf8" is no registered name, but devices write it for UTF-8 and mean it.
    const bool utf8 = XmlEqualsNoCase(name, "UTF-8") || XmlEqualsNoCase(name, "UTF8");
    // Any other name gives 0, and XmlConvertToken then leaves bytes from 0x80 up as they are.
    m_encoding = utf8 ? 1 : XmlEqualsNoCase(name, "UTF-16") ? 2 : 0;
}

void XmlConvertToken(std::string& token, int encoding)
{
    if ((encoding == 1 || encoding == 2) && XmlHasHighByte(token)) {
        std::string ansi;
        token = XmlLatinUtf8ToAnsi(token, ansi) ? std::move(ansi) : ToCodePage(token, 65001, 0);
    }
    // References are decoded after the conversion: "&#228;" becomes the single byte 0xE4, which a
    // UTF-8 conversion would then take for a broken sequence.
    if (token.find('&') != std::string::npos)
        token = XmlDecodeEntities(token);
}

void KxXMLParser::rewind()
{
    std::istream& in = m_buffer.stream();
    // Reading to the end leaves the stream in a failed state, in which seekg would not move it.
    in.clear();
    in.seekg(0, std::ios::beg);
    m_buffer.restart();
    m_textMode = false;
}

// Unlike skipTo, this consumes `c` as well.
bool KxXMLParser::getUntil(char c)
{
    char next = 0;
    while (m_buffer.get(next))
        if (next == c)
            return true;
    return false;
}

bool KxXMLParser::skipWhiteTo(char c)
{
    char next = 0;
    while (m_buffer.get(next)) {
        if (next == c) {
            m_buffer.unget(1);
            return true;
        }
        // A quote or '<' is a delimiter too, but it begins a token, so it stops the search like an
        // ordinary byte and is left for next().
        if (!m_ctrl.isDelimiter(next) || next == m_ctrl.quote || next == m_ctrl.open) {
            m_buffer.unget(1);
            return false;
        }
    }
    return true;
}

bool KxXMLParser::peekIs(char c)
{
    char next = 0;
    // The end of the data counts as a match; atEnd tells the two apart.
    if (!m_buffer.get(next))
        return true;
    m_buffer.unget(1);
    return next == c;
}

void KxXMLParser::skipLine()
{
    char next = 0;
    while (m_buffer.get(next)) {
        if (next == m_ctrl.newline) {
            // The line feed stays unread, so a second call without reading on does not move.
            m_buffer.unget(1);
            return;
        }
    }
}
