/*
 * Turns calls into indented XML text on a stream, steered by the stack of open elements and two
 * flags. Values, start tags and comments call prep first, which writes either the due separator or
 * the line's indentation; m_needSep is set after a value and m_atLineStart after a line feed.
 * Opening pushes the tag after writing it and closing pops before writing, so both tags of an
 * element get the same indentation. Texts pass through writeEscaped, where the stack decides which
 * bytes are replaced; numbers go through writeValue.
 */
#include "stdfile/KxXMLWriter.h"

#include "stdfile/KxXMLConvert.h"
#include "utilities/KxCodePages.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace
{
/// Replacement texts of the bytes that a text cannot carry as they are; null where a byte goes out
/// unchanged.
using XmlWriterEscapes = std::array<const char*, 256>;

XmlWriterEscapes XmlWriterEscapeTable(std::initializer_list<std::pair<unsigned char, const char*>> entries)
{
    // The braces set every entry to null, so only the listed bytes get a replacement.
    XmlWriterEscapes table{};
    for (const auto& entry : entries)
        table[entry.first] = entry.second;
    return table;
}

/// Inside an element, unquoted: the markup bytes, and the quote and '!' that the reader's tokenizer
/// would take for delimiters.
const XmlWriterEscapes& XmlWriterTextEscapes()
{
    static const XmlWriterEscapes table =
        XmlWriterEscapeTable({{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'!', "&#33;"}});
    return table;
}

/// Inside an element, quoted: the escapes of the quoted form, the markup bytes, and the line feed,
/// which would end a quoted string with an error when read.
const XmlWriterEscapes& XmlWriterQuotedEscapes()
{
    static const XmlWriterEscapes table = XmlWriterEscapeTable(
        {{'"', "\\\""}, {'\\', "\\\\"}, {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\n', "&#10;"}});
    return table;
}

/// Before the first element, quoted: the escapes of the quoted form only.
const XmlWriterEscapes& XmlWriterRawQuotedEscapes()
{
    static const XmlWriterEscapes table = XmlWriterEscapeTable({{'"', "\\\""}, {'\\', "\\\\"}});
    return table;
}

bool XmlWriterIsAscii(const std::string& text)
{
    // The cast matters where char is signed: there a byte such as 0xE4 is negative and would never
    // reach 0x80.
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

/// A tag the writer can write as a start tag: valid, opening, named and not a comment or the like.
bool XmlWriterIsStartTag(const KxXMLTag& tag)
{
    return tag.isValid() && tag.opens() && !tag.isSpecial() && !tag.name().empty();
}

constexpr char kXmlWriterHexDigits[] = "0123456789abcdef";
} // namespace

KxXMLWriter::KxXMLWriter(std::ostream& out)
    : m_out(out)
{
}

KxXMLWriter::~KxXMLWriter()
{
    closeAll();
}

void KxXMLWriter::closeAll()
{
    while (!m_stack.empty())
        eClose(true);
    m_pending.reset();
}

bool KxXMLWriter::eTag(const std::string& tagText)
{
    // Only one tag can wait at a time; a second eTag before eOpen leaves the first and its
    // attributes as they were.
    if (m_pending) return false;
    auto tag = std::make_unique<KxXMLTag>(tagText);
    if (!XmlWriterIsStartTag(*tag)) return false;
    m_pending = std::move(tag);
    return true;
}

bool KxXMLWriter::eAtt(const std::string& name, const std::string& value)
{
    if (!m_pending) return false;
    m_pending->setAttribute(name, value);
    return true;
}

bool KxXMLWriter::eOpen(bool lineEnd)
{
    if (!m_pending) return false;
    eOpen(*m_pending, lineEnd);
    m_pending.reset();
    return true;
}

bool KxXMLWriter::eOpen(const KxXMLTag& tag, bool lineEnd)
{
    if (!XmlWriterIsStartTag(tag)) return false;
    prep();
    m_out.put('<');
    m_out << tag.toString();
    // An empty-element tag is complete in itself: it is written as one and not kept open, so the
    // next eClose closes its parent.
    const bool empty = tag.closes();
    m_out.write(empty ? "/>" : ">", empty ? 2 : 1);
    if (!empty) m_stack.push_back(tag);
    if (lineEnd) newline();
    return true;
}

void KxXMLWriter::eClose(bool lineEnd)
{
    if (m_stack.empty()) return;
    // The name is copied because pop_back destroys the tag that holds it.
    const std::string name = m_stack.back().name();
    m_stack.pop_back();
    // No separator goes between the last value and the end tag: 12.5 is followed directly by the
    // '<'.
    m_needSep = false;
    if (m_atLineStart) indent();
    m_out.write("</", 2);
    m_out << name;
    m_out.put('>');
    if (lineEnd) newline();
}

void KxXMLWriter::comment(const std::string& text)
{
    prep();
    m_out.write("<!--  ", 6);
    std::size_t run = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', run)) {
        m_out.write(text.data() + run, static_cast<std::streamsize>(lf - run));
        newline();
        indent();
        run = lf + 1;
    }
    m_out.write(text.data() + run, static_cast<std::streamsize>(text.size() - run));
    m_out.write("  -->", 5);
    newline();
}

void KxXMLWriter::write(const std::string& text, bool quoted)
{
    const bool inElement = !m_stack.empty();
    prep();
    // Only a text inside an element is converted; pure ASCII is the same in both code pages and
    // skips the conversion.
    if (inElement && !XmlWriterIsAscii(text))
        writeEscaped(ToCodePage(text, kCodePageAnsi, kCodePageUtf8), quoted);
    else
        writeEscaped(text, quoted);
    m_needSep = true;
}

void KxXMLWriter::write(const char* text, bool quoted)
{
    write(std::string(text ? text : ""), quoted);
}

void KxXMLWriter::write(const QString& text, bool quoted)
{
    // Unlike the ANSI overloads, this one gives UTF-8 before the first element as well.
    prep();
    writeEscaped(text.toUtf8().toStdString(), quoted);
    m_needSep = true;
}

void KxXMLWriter::writeEscaped(const std::string& text, bool quoted)
{
    const bool inElement = !m_stack.empty();
    const XmlWriterEscapes* escapes = nullptr;
    if (inElement) escapes = quoted ? &XmlWriterQuotedEscapes() : &XmlWriterTextEscapes();
    else if (quoted) escapes = &XmlWriterRawQuotedEscapes();
    if (quoted) m_out.put('"');
    // An unquoted text before the first element has no table and goes out in one piece.
    if (!escapes) {
        m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
    } else {
        std::size_t run = 0;
        // Unchanged bytes go out in runs: for a&b the run a is written at i = 1, then the
        // replacement, and b after the loop.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char* replacement = (*escapes)[static_cast<unsigned char>(text[i])];
            if (!replacement) continue;
            m_out.write(text.data() + run, static_cast<std::streamsize>(i - run));
            m_out << replacement;
            run = i + 1;
        }
        m_out.write(text.data() + run, static_cast<std::streamsize>(text.size() - run));
    }
    if (quoted) m_out.put('"');
}

void KxXMLWriter::write(const unsigned char* data, int count, int perLine)
{
    // This picks the int overload with width 0. The count goes first, so a reader knows how many
    // bytes follow. With count 5 and perLine 2 the lines hold 2, 2 and 1 bytes; with count 0 only
    // the line end follows.
    write(count, 0);
    const int bytesPerLine = std::max(perLine, 1);   // 0 would divide by zero
    for (int i = 0; i < count; ++i) {
        if (i % bytesPerLine == 0) {
            newline();
            indent();
        }
        // The high half goes first: 0x3C gives 3c.
        m_out.put(kXmlWriterHexDigits[data[i] >> 4]);
        m_out.put(kXmlWriterHexDigits[data[i] & 0x0F]);
    }
    newline();
}

// The number overloads pass their formatting in as a callable, so separator and indentation are
// handled in one place. The template is private and its callers are in this source, so the header
// needs no definition of it.
template <typename Put>
void KxXMLWriter::writeValue(Put put)
{
    prep();
    put(m_out);
    m_needSep = true;
}

void KxXMLWriter::write(bool value, int width)
{
    writeValue([&](std::ostream& out) { XmlPutBool(out, value, width); });
}

void KxXMLWriter::write(int value, int width)
{
    writeValue([&](std::ostream& out) { XmlPutInt(out, value, width); });
}

void KxXMLWriter::write(std::int64_t value, int width)
{
    writeValue([&](std::ostream& out) { XmlPutInt64(out, value, width); });
}

void KxXMLWriter::write(const double& value, int width, int precision)
{
    writeValue([&](std::ostream& out) { XmlPutDouble(out, value, width, precision); });
}

void KxXMLWriter::write(const double& value, int precision)
{
    write(value, 0, precision);
}

void KxXMLWriter::write(const double& value, int width, int precision, std::string noValueText)
{
    writeValue([&](std::ostream& out) { XmlPutDoubleOrText(out, value, width, precision, noValueText); });
}

void KxXMLWriter::write(const double& value, int width, int precision, const double& noValueDefault)
{
    writeValue([&](std::ostream& out) { XmlPutDoubleOrDefault(out, value, width, precision, noValueDefault); });
}

void KxXMLWriter::printexp(const double& value, int width, int precision)
{
    writeValue([&](std::ostream& out) { XmlPutExp(out, value, width, precision); });
}

void KxXMLWriter::newline()
{
    m_out.put('\n');
    m_atLineStart = true;
    m_needSep = false;
}

void KxXMLWriter::sep()
{
    m_out.put(m_sepChar);
    // A separator written by hand clears the flag too, so prep does not add a second one before
    // the next value.
    m_needSep = false;
}

void KxXMLWriter::setIndent(int count, char c)
{
    m_indentCount = count;
    m_indentChar = c;
}

void KxXMLWriter::setSep(char c)
{
    m_sepChar = c;
}

void KxXMLWriter::indent()
{
    // The cast to size_t would turn a negative count into a huge one, hence the lower bound of 0.
    // Three open elements at the default count of 2 give 6 characters.
    for (std::size_t n = m_stack.size() * static_cast<std::size_t>(std::max(m_indentCount, 0)); n > 0; --n)
        m_out.put(m_indentChar);
    // Cleared even when no character was written, so that a line is indented only once.
    m_atLineStart = false;
}

void KxXMLWriter::prep()
{
    // The two flags are not set together: newline clears m_needSep, and a value sets it only after
    // its line has begun.
    if (m_needSep) {
        sep();
        return;
    }
    if (m_atLineStart) indent();
}
