#pragma once
// KxXMLReader: the pull reader through which the suite's XML formats are read, over a narrow input
// stream that the caller keeps alive. A format reader opens the element it expects (eOpen), reads
// texts (read) and closes each element (eClose), which skips whatever it did not read. There is no
// document tree: the reader keeps the names of the open elements and one pending event (state).
//
// Parsing is Qt's QXmlStreamReader, fed from the stream in blocks of 16,384 bytes. Safety: no
// external entity is ever resolved (a reference to one is error 7352), and no entity declared in a
// document type declaration is expanded (the expansion limit is 0: such a reference is error 7376);
// the declaration itself is skipped. Comments and processing instructions are skipped too.
//
// Positions (pos) count characters as Qt's parser does: line from 0, column, offset. The reader does
// not know the length of the previous line and answers -1 for it.
//
// Errors are thrown as KxXMLError; errors met while opening an element are also written to the
// application's error report as warnings of the sender "XMLRead".
//
// One thread at a time.

#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLPos.h"

#include <QXmlStreamReader>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class KxReports;

namespace KxXML
{
/// The pending event of a reader.
enum state : int {
    stText = 0,   ///< nothing pending (a text may just have been read)
    stOpen = 1,   ///< a start tag was read
    stEmpty = 2,  ///< an empty-element tag was read
    stClose = 3,  ///< the end tag of the innermost open element was read
    stEnd = 4,    ///< the input ended with no element open
};
} // namespace KxXML

class KxXMLReader
{
public:
    /// A reader at the start of the stream; it keeps the application's report writer.
    explicit KxXMLReader(std::istream& in);
    /// A reader at the same place as `other` (its open elements, state and size), over the same
    /// stream: the copy reads the stream again up to that place.
    KxXMLReader(const KxXMLReader& other);
    KxXMLReader& operator=(const KxXMLReader&) = delete;
    virtual ~KxXMLReader();

    /// The current position.
    KxXMLPos pos() const;
    /// Back to the start of the input: no open element, position 0, 0, 0, -1, state 0.
    void reset();
    /// Size of the input in bytes (cached after the first call); the read position is kept.
    std::uint64_t size();
    KxXML::state state() const { return m_state; }

    /// Opens the next element, whatever its name; 7373 when something else comes.
    void eOpen();
    /// Opens the next element, which must be called `name`: 7374 (the element stays open) otherwise.
    void eOpen(const std::string& name);
    /// Skips the rest of the innermost open element and closes it.
    void eClose();
    /// The name of the innermost open element; empty when none is open.
    std::string eName() const;
    /// The next text of the current element (whitespace at its ends dropped) into `text`: true when
    /// a text was read or the element ends (then empty), false when an element starts or the input
    /// ended.
    bool read(std::string& text);

protected:
    /// Reads the XML declaration; a fault there is written to the error report as a warning
    /// (sender "XMLRead") instead of being thrown. Afterwards the reader is at the start again.
    void initEncoding();

private:
    /// The next event; a pending event is returned without reading.
    KxXML::state parse(std::string& text);
    QXmlStreamReader::TokenType NextToken();
    bool FeedMore();
    void Replay(std::int64_t tokens);
    [[noreturn]] void ThrowParseError();
    std::string Innermost() const;
    void Warn(const KxXMLError& error) const;
    /// parse for eOpen: a parse error is reported as a warning and thrown without its detail.
    void ParseForOpen();
    void OpenFailed(const std::string& name);

    std::istream* m_pIn;
    std::unique_ptr<QXmlStreamReader> m_pXml;
    std::int64_t m_fed = 0;      ///< bytes handed to the parser
    std::int64_t m_tokens = 0;   ///< tokens taken from the parser (to replay a copy)
    std::int64_t m_size = -1;
    std::vector<std::string> m_stack;
    KxXML::state m_state = KxXML::stText;
    KxReports* m_pReports = nullptr;
};
