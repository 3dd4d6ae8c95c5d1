#pragma once
// KxXMLParser: the tokenizer of the XML layer. It cuts the bytes of a KxXMLBuffer into tag tokens
// (from '<' to the matching '>', comments, CDATA sections and document type declarations as one
// token each), text tokens (up to the next delimiter) and quoted strings, and converts text tokens
// from the declared encoding to the ANSI code page with their entities decoded.
//
// Until the first '<' (the text mode) ordinary bytes are skipped, so a byte-order mark and anything
// else before the first tag is dropped; a quoted string is a token even there.
//
// Errors are thrown as KxXMLError: 7365 unclosed quoted string, 7366 unclosed tag (at the tag's
// start, with the text read so far), 7367 too few hexadecimal digits.
//
// One thread at a time.

#include "stdfile/KxXMLBuffer.h"
#include "stdfile/KxXMLCtrl.h"
#include "stdfile/KxXMLPos.h"

#include <istream>
#include <string>

/// A text token or quoted string from the declared encoding (1 UTF-8, 2 UTF-16: from UTF-8, which
/// the buffer made of UTF-16; 0 other: unchanged) to the ANSI code page, then entity-decoded.
void XmlConvertToken(std::string& token, int encoding);

class KxXMLParser
{
public:
    /// Error numbers the tokenizer throws.
    enum Message : int {
        kUnclosedString = 7365,
        kUnclosedTag = 7366,
        kTooFewHexDigits = 7367,
    };

    /// A tokenizer with the default control, text mode clear, declared encoding UTF-8.
    explicit KxXMLParser(std::istream& in);
    KxXMLParser(std::istream& in, const KxXMLCtrl& ctrl, bool textMode);
    /// Continues at the same place as `other` (control, buffer state, encoding, text mode) over the
    /// same stream.
    KxXMLParser(const KxXMLParser& other);
    KxXMLParser& operator=(const KxXMLParser&) = delete;
    virtual ~KxXMLParser();

    /// The next token into `token` (emptied first; filled only when `store`); false at the end of
    /// the input.
    bool next(std::string& token, bool store);
    /// A text token: characters up to the next delimiter, which is put back.
    bool readText(std::string& token, bool store);
    /// A quoted string, the opening quote already read; the closing quote is not kept.
    bool readString(std::string& token, bool store);
    /// A tag token from '<' to its '>' (the '<' still unread) into `token`, emptied first when
    /// `store`; its kind (comment, CDATA section) is recognised also when it is not kept.
    bool readTag(std::string& token, bool store);
    /// Reads up to the byte `c`, which is put back; the bytes before it are appended when `store`.
    /// True when at least one byte came before `c`.
    bool skipTo(std::string& text, char c, bool store);
    /// True when no further character can be read; a character read for the test is put back.
    bool atEnd();
    /// The next hexadecimal digit, skipping white space and line ends; false (the character put
    /// back) at anything else.
    bool hexDigit(char& c);
    /// `n` bytes of two hexadecimal digits each into `buffer` (dropped when it is null); 7367 when a
    /// digit is missing.
    void hexBytes(int n, unsigned char* buffer);
    /// The same, appended to `bytes` when `store`.
    void hexBytes(std::string& bytes, int n, bool store);
    /// The declared encoding by name, without regard to case: "UTF-8" (and "UTF8") 1, "UTF-16" 2, any
    /// other 0.
    void setEncoding(const std::string& name);
    /// 1 UTF-8, 2 UTF-16, 0 other.
    int encoding() const { return m_encoding; }
    /// XmlConvertToken by the declared encoding.
    void convert(std::string& token) { XmlConvertToken(token, m_encoding); }
    /// Back to the start of the input: position 0, 0, 0, -1, UTF-16 mode decided anew, text mode
    /// clear; the declared encoding stays.
    void rewind();
    /// Reads characters until `c` has been delivered; false at the end of the input.
    bool getUntil(char c);
    /// Skips delimiters other than the quote and the open byte up to `c`, which is put back: true
    /// (also at the end of the input); false, the character put back, at anything else.
    bool skipWhiteTo(char c);
    /// True when the next character is `c` or the input has ended; the character is put back.
    bool peekIs(char c);
    /// Reads up to the newline byte and puts it back.
    void skipLine();
    /// True when `c` has no delimiter flag or is the quote.
    bool isOrdinary(char c) const { return !m_ctrl.isDelimiter(c) || c == m_ctrl.quote; }
    KxXMLPos pos() const { return m_buffer.pos(); }
    /// The control; the reader clears and restores the space flag to read a text with spaces.
    KxXMLCtrl& ctrl() { return m_ctrl; }
    KxXMLBuffer& buffer() { return m_buffer; }

private:
    [[noreturn]] void fail(int message, const KxXMLPos& position, const std::string& detail) const;
    int readHexByte();
    void prepareStops();

    KxXMLCtrl m_ctrl;
    KxXMLBuffer m_buffer;
    int m_encoding = 1;
    bool m_textMode = false;
    std::string m_scratch;     ///< a tag token read without being kept (its kind needs its bytes)
    // Where runs of bytes taken straight from the stream buffer stop inside a quoted string: at the quote, open,
    // newline and escape bytes (inside a tag token they stop at the open and close bytes). Built from the control
    // on first use and again when its marks change.
    bool m_stringStop[256];
    char m_stopMarks[5] = {};
    bool m_stopsReady = false;
};
