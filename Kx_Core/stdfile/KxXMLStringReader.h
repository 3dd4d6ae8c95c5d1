#pragma once
// KxXMLStringReader: the XML pull reader over a text in memory (the answer of a web map service, a
// document built by a test), a copy of the given bytes. The declaration is not read ahead: the text
// counts as UTF-8 whatever it declares.

#include "stdfile/KxXMLReader.h"

#include <sstream>
#include <string>

/// The string stream of a KxXMLStringReader, a base of its own so that it stands before the
/// reader's parser is built over it.
struct KxXMLStringReaderStream
{
    explicit KxXMLStringReaderStream(const std::string& text)
        : stream(text)
    {
    }

    std::istringstream stream;
};

class KxXMLStringReader : private KxXMLStringReaderStream, public KxXMLReader
{
public:
    /// A reader over a copy of `text` (narrow bytes).
    explicit KxXMLStringReader(const std::string& text);
    ~KxXMLStringReader() override;
};
