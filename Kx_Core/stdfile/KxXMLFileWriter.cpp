#include "stdfile/KxXMLFileWriter.h"

#include "stdfile/KxXMLError.h"

#include <QFile>
#include <QString>

#include <cstring>
#include <fstream>

namespace
{
/// A file buffer that stores each line feed as carriage return and line feed. It collects what is
/// written in a buffer of its own and hands it to the file in runs between the line feeds.
class XmlCrLfFileBuf : public std::streambuf
{
public:
    XmlCrLfFileBuf() { setp(m_area, m_area + sizeof m_area); }
    ~XmlCrLfFileBuf() override { close(); }

    bool open(const std::string& path)
    {
        return m_file.open(path, std::ios::out | std::ios::binary | std::ios::trunc) != nullptr;
    }

    void close()
    {
        if (!m_file.is_open()) return;
        drain();
        m_file.close();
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

    int sync() override { return drain() && m_file.pubsync() == 0 ? 0 : -1; }

private:
    /// Hands the collected bytes to the file, each line feed as CR LF; empties the buffer.
    bool drain()
    {
        const char* p = pbase();
        const char* const end = pptr();
        bool ok = true;
        while (ok && p != end) {
            const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            const char* const stop = lf ? lf : end;
            ok = m_file.sputn(p, stop - p) == stop - p && (!lf || m_file.sputn("\r\n", 2) == 2);
            p = lf ? lf + 1 : end;
        }
        setp(m_area, m_area + sizeof m_area);
        return ok;
    }

    char m_area[16384];
    std::filebuf m_file;
};
} // namespace

KxXMLFileWriter::KxXMLFileWriter(std::wstring fileName)
    : KxXMLWriter(m_stream)   // the base only keeps the stream's address until it writes
    , m_stream(nullptr)
{
    auto buffer = std::make_unique<XmlCrLfFileBuf>();
    if (!buffer->open(QFile::encodeName(QString::fromStdWString(fileName)).toStdString()))
        throw static_cast<int>(KxXMLError::kCannotOpen);
    m_buffer = std::move(buffer);
    m_stream.rdbuf(m_buffer.get());
}

KxXMLFileWriter::~KxXMLFileWriter()
{
    closeAll();
    m_stream.flush();   // the file closes with its buffer
}
