#pragma once
// KxXMLFileWriter: the XML writer over an output file of its own. Every line feed written goes into the
// file as carriage return and line feed, the line end of the suite's XML files (the bytes a text-mode
// file on Windows holds). Other readers and writers are not locked out of the file.
//
// A file that cannot be opened (a missing folder, no write permission) makes the constructor throw the
// message number 7350 ("Datei kann nicht geöffnet werden") as a plain int, which the exporters catch.
// The destructor writes the end tags of the elements still open, then closes the file.

#include "stdfile/KxXMLWriter.h"

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

class KxXMLFileWriter : public KxXMLWriter
{
public:
    /// Creates (or empties) the file `fileName`; throws 7350 (int) when it cannot be opened.
    explicit KxXMLFileWriter(std::wstring fileName);
    ~KxXMLFileWriter() override;

private:
    std::unique_ptr<std::streambuf> m_buffer;
    std::ostream m_stream;
};
