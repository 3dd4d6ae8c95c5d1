/*
 * Starts the reader on the stream its first base holds.
 */
#include "stdfile/KxXMLStringReader.h"

KxXMLStringReader::KxXMLStringReader(const std::string& text)
    : KxXMLStringReaderStream(text)
    , KxXMLReader(stream)
{
}

KxXMLStringReader::~KxXMLStringReader() = default;
