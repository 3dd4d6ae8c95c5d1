#pragma once
// KxXMLFileReader: the XML pull reader over a file. The file is read byte for byte (no line-end
// translation; other readers and writers are not locked out) through KxXMLStreamBuf, 16,384 bytes at
// a time; its XML declaration is read at once to learn the text encoding (faults there go to the
// error report, see KxXMLReader::initEncoding). A file that cannot be opened throws KxXMLError 7350
// at position 0, 0, 0, -1. The files come from outside, so the reader reads as XML says (apostrophes
// around attribute values, nesting bounded: KxXMLReader::readAsXml).

#include "stdfile/KxXMLReader.h"
#include "stdfile/KxXMLStreamBuf.h"

#include <QString>

#include <istream>
#include <string>

/// The file stream of a KxXMLFileReader, a base of its own so that it stands before the reader's
/// parser is built over it.
struct KxXMLFileReaderStream
{
    KxXMLFileReaderStream()
        : stream(&buffer)
    {
    }

    KxXMLStreamBuf buffer;
    std::istream stream;
};

class KxXMLFileReader : private KxXMLFileReaderStream, public KxXMLReader
{
public:
    explicit KxXMLFileReader(std::wstring fileName);
    /// Closes the file, then the reader goes.
    ~KxXMLFileReader() override;

    /// The file name given to the constructor.
    std::wstring GetFilename() const { return m_fileName; }

    /// What a format's integrity check asks of a file from outside.
    enum class RootCheck { Found, NotXml, NoRoot };
    /// Whether the file is XML (else `message` says why) and has an element called `root`, opened from the
    /// start of the document one after the other, before an end tag or the end of the data.
    static RootCheck CheckRoot(const QString& path, const std::string& root, QString& message);

private:
    std::wstring m_fileName;
};
