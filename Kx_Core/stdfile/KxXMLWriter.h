#pragma once
// KxXMLWriter: writes XML text to a narrow output stream, element by element, for the suite's XML
// exports (LandXML, JobXML, KML, NAS). A format writer announces a tag (eTag), adds attributes (eAtt),
// writes it (eOpen), writes values (write, printexp) and closes the element (eClose); the writer keeps
// the open elements, so end tags need no name and the destructor closes whatever is still open.
//
// Layout: each open element indents by `indentCount` indentation characters (2 spaces unless
// setIndent says otherwise); consecutive values are separated by one separator character (a space);
// attributes go out in byte order of their names, values in UTF-8. The writer does not write the XML
// declaration: the format writer writes it as a raw text before the first element, then a line end.
//
// Texts are ANSI (Windows-1252) and go out in UTF-8 once an element is open; inside elements '&', '<'
// and '>' are written as character references (and in unquoted texts '"' and '!' too, which the
// reader would otherwise take as delimiters), so that what is written reads back through KxXMLReader
// as the text given. Text before the first element and comments stay raw.
//
// The writer writes straight to the stream and keeps only the open elements; it does not look at the
// stream's error state. One thread at a time.

#include "stdfile/KxXMLTag.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class KxXMLWriter
{
public:
    /// `out` is written to and not owned; it must outlive the writer.
    explicit KxXMLWriter(std::ostream& out);
    KxXMLWriter(const KxXMLWriter&) = delete;
    KxXMLWriter& operator=(const KxXMLWriter&) = delete;
    /// Closes the elements still open, each end tag on a line of its own.
    virtual ~KxXMLWriter();

    /// Announces the next start tag, given whole with '<' and '>' and optionally with attributes
    /// ("<CgPoints>", "<Point name=\"1\">"). False, and nothing announced, when a tag is already
    /// pending or the text is no start tag (an end tag, a comment, not enclosed in '<' '>').
    bool eTag(const std::string& tagText);
    /// Sets an attribute of the announced tag, the value as given (ANSI); an attribute of the same name
    /// is replaced. False without an announced tag.
    bool eAtt(const std::string& name, const std::string& value);
    /// Writes the announced tag and opens its element; with `lineEnd` a line end follows. False
    /// without an announced tag.
    bool eOpen(bool lineEnd);
    /// The same with a tag given directly. An empty-element tag ("<name .../>") is written as such and
    /// opens no element. False, writing nothing, for a tag that is no start tag.
    bool eOpen(const KxXMLTag& tag, bool lineEnd);
    /// Writes the end tag of the innermost open element, at the indentation of its start tag, and
    /// closes it; with `lineEnd` a line end follows. Nothing when no element is open.
    void eClose(bool lineEnd);

    /// A comment "<!--  text  -->" and a line end; line feeds in the text continue it on indented
    /// lines. The text is written as it is.
    void comment(const std::string& text);

    /// A text (ANSI); quoted, within double quotes with a backslash before every '"' and '\'. Before
    /// the first element the text goes out raw (the XML declaration).
    void write(const std::string& text, bool quoted);
    /// The same for a literal (so that a literal is not taken for a bool).
    void write(const char* text, bool quoted);
    /// A text of the program (UTF-16) as UTF-8, so that characters outside the ANSI code page reach the file too.
    void write(const QString& text, bool quoted);
    /// Byte data: `count`, then the bytes as lower-case hexadecimal pairs, `perLine` bytes (at least
    /// one) to an indented line of their own, and a line end. KxXMLReader::i and bytes read it back.
    void write(const unsigned char* data, int count, int perLine);
    /// 1 or 0, right-aligned in `width` (0: as wide as it is).
    void write(bool value, int width);
    void write(int value, int width);
    void write(std::int64_t value, int width);
    /// Fixed notation with `precision` decimals, scientific beyond 1e25 in magnitude.
    void write(const double& value, int width, int precision);
    void write(const double& value, int precision);
    /// `noValueText` (right-aligned in `width`) in place of the no-value 1e100.
    void write(const double& value, int width, int precision, std::string noValueText);
    /// `noValueDefault` in place of the no-value 1e100.
    void write(const double& value, int width, int precision, const double& noValueDefault);
    /// Scientific notation always.
    void printexp(const double& value, int width, int precision);

    /// The number of open elements.
    int eDepth() const { return static_cast<int>(m_stack.size()); }
    /// A line feed; the next item starts a new, indented line without a separator.
    void newline();
    /// The separator character, now.
    void sep();
    /// Indentation per open element: `count` times `c` (defaults 2 and space).
    void setIndent(int count, char c);
    /// The character between two values (default space).
    void setSep(char c);

protected:
    /// Closes every open element and drops an announced tag; a derived writer over a stream of its own
    /// calls it before the stream goes.
    void closeAll();

private:
    void indent();
    void prep();
    void writeEscaped(const std::string& text, bool quoted);
    template <typename Put>
    void writeValue(Put put);

    std::ostream& m_out;
    std::unique_ptr<KxXMLTag> m_pending;
    std::vector<KxXMLTag> m_stack;
    int m_indentCount = 2;
    char m_indentChar = ' ';
    char m_sepChar = ' ';
    bool m_atLineStart = true;
    bool m_needSep = false;
};
