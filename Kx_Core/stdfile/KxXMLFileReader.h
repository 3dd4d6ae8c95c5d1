#pragma once
// KxXMLFileReader: the XML pull reader over a file. The file is opened for reading byte for byte
// (no line-end translation, other readers and writers not locked out) with a stream buffer of
// 16,384 bytes; its XML declaration is read at once (faults there go to the error report, see
// KxXMLReader::initEncoding). A file that cannot be opened throws KxXMLError 7350 at position
// 0, 0, 0, -1.

#include "stdfile/KxXMLReader.h"

#include <fstream>
#include <memory>
#include <string>

class KxXMLFileReader : public KxXMLReader
{
public:
    explicit KxXMLFileReader(std::wstring fileName);
    ~KxXMLFileReader() override;

    /// The file name given to the constructor.
    std::wstring GetFilename() const { return m_fileName; }

private:
    static constexpr std::size_t kBufferSize = 16384;

    std::unique_ptr<char[]> m_buffer;
    std::ifstream m_stream;
    std::wstring m_fileName;
};
