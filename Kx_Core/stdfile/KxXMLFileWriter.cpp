#include "stdfile/KxXMLFileWriter.h"

#include "stdfile/KxXMLError.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cstring>

/// A file buffer that stores each line feed as carriage return and line feed. It collects what is
/// written in a buffer of its own and hands it to the file in runs between the line feeds. The file is
/// a QFile (in place) or a QSaveFile (a temporary beside the target until Commit).
class KxXMLFileWriterBuf : public std::streambuf
{
public:
    explicit KxXMLFileWriterBuf(const QString& path, KxXMLFileWriter::Target target)
    {
        if (target == KxXMLFileWriter::Target::WhenComplete) {
            auto saveFile = std::make_unique<QSaveFile>(path);
            m_saveFile = saveFile.get();
            m_file = std::move(saveFile);
        } else {
            m_file = std::make_unique<QFile>(path);
        }
        setp(m_area, m_area + sizeof m_area);
    }

    bool open() { return m_file->open(QIODevice::WriteOnly | QIODevice::Truncate); }

    /// Hands the rest to the file and closes it (renaming a temporary over the target); true when
    /// nothing failed on the way. The file takes no further bytes.
    bool finish()
    {
        if (!m_file->isOpen())
            return false;
        const bool drained = drain() && m_ok;
        if (m_saveFile) {
            if (!drained)
                m_saveFile->cancelWriting();
            return m_saveFile->commit() && drained;
        }
        const bool flushed = m_file->flush();
        m_file->close();
        return drained && flushed;
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return drain() ? 0 : -1; }

private:
    /// Hands the collected bytes to the file, each line feed as CR LF; empties the buffer. A failed
    /// write is remembered: the file is then incomplete whatever follows.
    bool drain()
    {
        const char* p = pbase();
        const char* const end = pptr();
        bool ok = p == end || m_file->isOpen();
        while (ok && p != end) {
            const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            const char* const stop = lf ? lf : end;
            ok = m_file->write(p, stop - p) == stop - p && (!lf || m_file->write("\r\n", 2) == 2);
            p = lf ? lf + 1 : end;
        }
        setp(m_area, m_area + sizeof m_area);
        m_ok = m_ok && ok;
        return ok;
    }

    std::unique_ptr<QFileDevice> m_file;
    QSaveFile* m_saveFile = nullptr;   ///< m_file in the form that replaces the target when complete
    bool m_ok = true;
    char m_area[16384];
};

KxXMLFileWriter::KxXMLFileWriter(std::wstring fileName, Target target)
    : KxXMLWriter(m_stream)   // the base only keeps the stream's address until it writes
    , m_stream(nullptr)
{
    auto buffer = std::make_unique<KxXMLFileWriterBuf>(QString::fromStdWString(fileName), target);
    if (!buffer->open())
        throw static_cast<int>(KxXMLError::kCannotOpen);
    m_buffer = std::move(buffer);
    m_stream.rdbuf(m_buffer.get());
}

KxXMLFileWriter::~KxXMLFileWriter()
{
    closeAll();
    m_stream.flush();
    // An in-place file closes with its buffer; an uncommitted temporary is removed by it.
}

bool KxXMLFileWriter::Commit()
{
    closeAll();
    m_stream.flush();
    return m_buffer->finish();
}
