/*
 * A reader is ready for use once its constructor returns: file open, XML rules on, encoding known.
 * CheckRoot builds a temporary one to probe a file.
 */
#include "stdfile/KxXMLFileReader.h"

KxXMLFileReader::KxXMLFileReader(std::wstring fileName)
    : KxXMLReader(stream)
    , m_fileName(std::move(fileName))
{
    if (!buffer.open(m_fileName))
        throw KxXMLError(KxXMLError::kCannotOpen, KxXMLPos(), std::string());
    // Comes before initEncoding so that the declaration, too, is read under these rules.
    readAsXml();
    initEncoding();
}

KxXMLFileReader::~KxXMLFileReader()
{
    buffer.close();
}

KxXMLFileReader::RootCheck KxXMLFileReader::CheckRoot(const QString& path, const std::string& root, QString& message)
{
    try {
        KxXMLFileReader reader(path.toStdWString());
        if (!reader.checkIntegrity(message))
            return RootCheck::NotXml;
        // Start tags one after another until the root; an end tag or the end of the data throws.
        for (;;) {
            reader.eOpen();
            if (reader.eName() == root)
                return RootCheck::Found;
            // An empty element is closed at once, so the search goes on beside it; any other stays
            // open and the search goes down into it.
            if (reader.state() == KxXML::stEmpty)
                reader.eClose();
        }
    } catch (const KxXMLError&) {
    }
    return RootCheck::NoRoot;
}
