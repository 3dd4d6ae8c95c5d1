#include "stdfile/KxXMLFileReader.h"

#include <QFile>
#include <QString>

KxXMLFileReader::KxXMLFileReader(std::wstring fileName)
    : KxXMLReader(m_stream)   // the base only keeps the stream's address until it is read
    , m_buffer(std::make_unique<char[]>(kBufferSize))
    , m_fileName(std::move(fileName))
{
    m_stream.rdbuf()->pubsetbuf(m_buffer.get(), static_cast<std::streamsize>(kBufferSize));
    m_stream.open(QFile::encodeName(QString::fromStdWString(m_fileName)).toStdString(), std::ios::in | std::ios::binary);
    if (!m_stream.is_open())
        throw KxXMLError(KxXMLError::kCannotOpen, KxXMLPos(), std::string());
    initEncoding();
}

KxXMLFileReader::~KxXMLFileReader()
{
    m_stream.close();
}
