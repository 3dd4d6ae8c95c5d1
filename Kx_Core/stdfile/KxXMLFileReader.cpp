#include "stdfile/KxXMLFileReader.h"

KxXMLFileReader::KxXMLFileReader(std::wstring fileName)
    : KxXMLReader(stream)
    , m_fileName(std::move(fileName))
{
    if (!buffer.open(m_fileName))
        throw KxXMLError(KxXMLError::kCannotOpen, KxXMLPos(), std::string());
    readAsXml();
    initEncoding();
}

KxXMLFileReader::~KxXMLFileReader()
{
    buffer.close();
}
