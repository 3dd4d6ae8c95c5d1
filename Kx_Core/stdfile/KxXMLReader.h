#pragma once
// KxXMLReader: the pull reader through which the suite's XML formats are read, over a narrow input
// stream that the caller keeps alive. A format reader opens the element it expects (eOpen), loops
// over the children (eOpenToEnd with eName and eAttribute), reads values with the typed getters
// (f, i, s, b, h, text) and closes each element (eClose), which also skips whatever it did not read:
//
//     reader.eOpen("CgPoints");
//     while (reader.eOpenToEnd()) {
//         const std::string name = reader.eAttribute("name");
//         const double north = reader.f();
//         reader.eClose();
//     }
//     reader.eClose();
//
// There is no document tree: the reader keeps the stack of open elements (KxXMLTag) and one pending
// event (state). Texts are single tokens of KxXMLParser: with the default control a text is one
// whitespace-separated word (a coordinate list is read value by value; text() keeps the spaces), in
// the ANSI code page, entities decoded. Comments, CDATA sections and the document type declaration
// are dropped. An entity that the document type declaration declares is never expanded nor fetched:
// a text or a tag that refers to one throws 7368 (declaring one of the five predefined entities again
// does not change their meaning).
//
// Readers of files from outside (KxXMLFileReader) read as XML says where the suite's own dialect
// differs (readAsXml): attribute values may stand in apostrophes, and an element nested deeper than
// kXmlDepthLimit levels is refused with 7351, so that a hostile document cannot make the stack of
// open elements grow without bound.
//
// Errors are thrown as KxXMLError. Parse errors met while opening an element are also written to
// the application's error report (a warning of the sender "XMLRead") and reach the caller without
// their detail; errors met while skipping content (eClose) are only reported.
//
// A copy reads on from the same place over the same stream; the reader that reads takes the stream
// to its own place first, so a copy and its original may read by turns. One thread at a time.

#include "stdfile/KxXMLCtrl.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLParser.h"
#include "stdfile/KxXMLPos.h"
#include "stdfile/KxXMLTag.h"
#include "stdfile/KxXMLTagSplitter.h"

#include <QString>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class KxReports;

namespace KxXML
{
/// The pending event of a reader.
enum state : int {
    stText = 0,   ///< nothing pending (a text may just have been read)
    stOpen = 1,   ///< a start tag was read and pushed
    stEmpty = 2,  ///< an empty-element tag (or the XML declaration) was read and pushed
    stClose = 3,  ///< the end tag of the innermost open element was read
    stEnd = 4,    ///< the input ended with no element open
};
} // namespace KxXML

class KxXMLReader
{
public:
    /// The deepest nesting of elements a reader in XML mode accepts (the text of 7351 names it).
    static constexpr std::size_t kXmlDepthLimit = 256;

    /// A reader with the default control at the start of the stream; it keeps the application's
    /// report writer. The stream is only read later (a derived class may open it first).
    explicit KxXMLReader(std::istream& in);
    /// The same with the given control (text mode clear).
    KxXMLReader(std::istream& in, const KxXMLCtrl& ctrl);
    /// A reader at the same place as `other` (parser state, open elements, state, report writer)
    /// over the same stream.
    KxXMLReader(const KxXMLReader& other);
    KxXMLReader& operator=(const KxXMLReader&) = delete;
    virtual ~KxXMLReader();

    // ---- Start of a document

    /// Opens the first element, which must be the XML declaration, and closes it: true. Otherwise
    /// false with `message` 7391 (no declaration; the element stays open) or 7390 (the text of the
    /// error that stopped the reader).
    bool checkIntegrity(QString& message);
    /// Opens the next element and skips siblings until one is called `name`: true with it open.
    /// False with `message` 7379 when the parent ended first, else the error's full text.
    bool findElement(const std::string& name, QString& message);

    // ---- Elements

    /// Opens the next element, whatever its name; 7373 when something else comes.
    void eOpen();
    /// Opens the next element, which must be called `name` (7374, the element stays open; 7373 with
    /// `name` when something else comes).
    void eOpen(const std::string& name);
    /// Opens the next child of the innermost open element: false when there is none left (its end
    /// tag stays pending for eClose); 7373 when a text stands between the children.
    bool eOpenToEnd();
    /// Skips the rest of the innermost open element and closes it.
    void eClose();
    /// Skips the next element whole.
    void eIgnore();
    /// The name of the innermost open element; empty when none is open.
    std::string eName() const;
    /// The attribute of the innermost open element; empty when absent or no element is open.
    std::string eAttribute(const std::string& name) const;
    bool eHasAttribute(const std::string& name) const;
    /// The next event; a text token comes in `text` (state stText).
    KxXML::state eParse(std::string& text);

    // ---- Values of the current element (each reads its next token)

    /// The next text: true with it (empty at an empty element or an end tag), false when an element
    /// starts or the input ended.
    bool read(std::string& text);
    /// Typed reads: true with the converted value; false (the value unchanged) when no text or an
    /// empty one came. A text that does not convert throws its code (7352..7364) at the position.
    bool read(bool& value);
    bool read(int& value);
    bool read(int& value, bool allowEmpty, int min, int max);
    bool readhex(int& value);
    bool read(double& value);
    bool read(double& value, bool allowEmpty, const double& min, const double& max);
    /// A text checked against lengths and a character set (the empty text too).
    bool read(std::string& text, const std::string& chars, int minLength, int maxLength, bool forbidden);
    /// A text checked against a list (the empty text too).
    bool read(std::string& text, const std::set<std::string>& list, bool forbidden);

    /// Getters: the value, or KxXMLError 7370 (b), 7371 (i, h), 7372 (f), 7369 (s, text) when no
    /// value came.
    bool b();
    int i();
    int i(bool allowEmpty, int min, int max);
    int h();
    double f();
    double f(bool allowEmpty, const double& min, const double& max);
    std::string s();
    std::string s(const std::string& chars, int minLength, int maxLength, bool forbidden);
    std::string s(const std::set<std::string>& list, bool forbidden);
    /// The next text with its spaces (up to a tab, line end, '<', '>', '"' or '!').
    std::string text();
    /// The character data of the current element up to its next tag, whole as XML means it: quotes,
    /// '!', tabs and line ends are kept (each line end as one line feed), entities decoded, in the ANSI
    /// code page. Empty at an empty
    /// element or when a tag follows at once. Readers of outside documents read element texts so;
    /// text() keeps the suite's own dialect for its formats.
    std::string characterData();
    /// `n` bytes from 2n hexadecimal digits into `data` (n <= 0: nothing); 7367 while an event is
    /// pending or digits are missing.
    unsigned char* bytes(unsigned char* data, int n);
    std::string bytes(int n);
    /// The text as a hexadecimal number (reads nothing); a conversion error passes as its int code.
    int htoi(const std::string& text) const;

    // ---- Position

    /// The parser's current position.
    KxXMLPos pos() const;
    /// Back to the start of the input: no open element, position 0, 0, 0, -1, state stText.
    void reset();
    /// Size of the input in bytes (cached after the first call); the read position is kept.
    std::uint64_t size();
    KxXML::state state() const { return m_state; }
    /// The first entity (in name order) that a document type declaration read so far declares besides
    /// the predefined five; empty when none. A reader of outside files refuses such a document whole.
    std::string declaredEntity() const
    {
        return m_declaredEntities.empty() ? std::string() : *m_declaredEntities.begin();
    }

protected:
    /// The next event (the pending one without reading).
    KxXML::state parse(std::string& text);
    /// Skips what is left of the innermost open element, child elements whole; errors are reported.
    void eat();
    /// The innermost open element is called `name`.
    bool hits(const std::string& name) const;
    /// From here on apostrophes delimit attribute values too and elements nest at most
    /// kXmlDepthLimit deep.
    void readAsXml();
    /// Takes the encoding from the XML declaration and starts again at the first byte; faults are
    /// reported, not thrown.
    void initEncoding();

private:
    void ClaimStream();
    /// The next event as parse gives it, but an end tag that closes no open element (or is not closed) and the end
    /// of the input inside an element come back in `refused` instead of being thrown.
    KxXML::state ParseEvent(std::string& text, std::optional<KxXMLError>& refused);
    KxXML::state EndOfInput(std::optional<KxXMLError>& refused);
    /// False, the error in `refused`, for an end tag that closes no open element or is not closed.
    bool TakeTag(const std::string& token, std::optional<KxXMLError>& refused);
    bool TakeEndTag(const std::string& token, std::optional<KxXMLError>& refused);
    void RefuseTooDeepNesting();
    void NoteDeclaredEntities(const std::string& declaration);
    /// The first entity of the document type declaration that `token` refers to; empty when none.
    std::string DeclaredEntityIn(const std::string& token) const;
    void RefuseDeclaredEntitiesOfText(std::string& token);
    void RefuseDeclaredEntitiesOfTag();
    /// The error of `code` at the current position.
    KxXMLError Refusal(int code, const std::string& detail) const;
    [[noreturn]] void Fail(int code, const std::string& detail) const;
    void ParseForOpen();
    void Warn(const KxXMLError& error) const;
    template <class Conversion> auto Converted(Conversion conversion) const;
    template <class Value, class Conversion> bool ReadValue(Value& value, Conversion conversion);

    /// The open elements a new reader makes room for: deeper than the suite's formats nest, so that the
    /// stack of open elements is not copied over while a document is read.
    static constexpr std::size_t kStackReserve = 16;

    /// Which reader of a family of copies last moved the shared stream.
    struct StreamClaim
    {
        KxXMLReader* owner = nullptr;
    };

    KxXMLParser m_parser;
    std::vector<KxXMLTag> m_stack;
    KxXML::state m_state = KxXML::stText;
    KxReports* m_pReports = nullptr;
    KxXMLTagSplitter::Quotes m_quotes = KxXMLTagSplitter::Quotes::DoubleOnly;
    bool m_asXml = false;                       ///< readAsXml was called
    std::set<std::string> m_declaredEntities;   ///< names the document type declaration declares
    std::shared_ptr<StreamClaim> m_claim;
    std::streamoff m_streamAt = -1;             ///< where this reader left the stream to a copy; -1 never
};
