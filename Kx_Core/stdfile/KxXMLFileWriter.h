#pragma once
// KxXMLFileWriter: the XML writer over an output file of its own. Every line feed written goes into the
// file as carriage return and line feed, the line end of the suite's XML files (the bytes a text-mode
// file on Windows holds). Other readers and writers are not locked out of the file.
//
// Two forms. `Overwrite` creates (or empties) the target at once and writes into it. `WhenComplete`
// writes a temporary file beside the target and puts it in the target's place only in Commit, after
// the whole document was written and flushed: an export that fails half-way (a full disk, an error
// thrown by the format writer) leaves the old file byte for byte and no temporary behind.
//
// A file that cannot be opened (a missing folder, no write permission) makes the constructor throw the
// message number 7350 ("Datei kann nicht geöffnet werden") as a plain int, which the exporters catch.
// The destructor writes the end tags of the elements still open, then closes the file; in the form
// `WhenComplete` without a Commit it removes the temporary and leaves the target alone.

#include "stdfile/KxXMLWriter.h"

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

class KxXMLFileWriterBuf;

class KxXMLFileWriter : public KxXMLWriter
{
public:
    enum class Target {
        Overwrite,      ///< the target is emptied and written in place
        WhenComplete,   ///< a temporary beside the target replaces it in Commit
    };

    /// Opens the output for `fileName`; throws 7350 (int) when it cannot be opened.
    explicit KxXMLFileWriter(std::wstring fileName, Target target = Target::Overwrite);
    ~KxXMLFileWriter() override;

    /// Writes the end tags of the elements still open and flushes; `WhenComplete` then renames the
    /// temporary over the target. True when every byte reached the file (and the rename succeeded);
    /// false otherwise, the target then as it was before (`WhenComplete`). Writing after Commit
    /// goes nowhere.
    bool Commit();

private:
    std::unique_ptr<KxXMLFileWriterBuf> m_buffer;
    std::ostream m_stream;
};
