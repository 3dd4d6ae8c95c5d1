#pragma once
// KxXMLStreamBuf: a read-only stream buffer over a file for the XML readers. It reads in blocks of
// 16384 bytes and keeps the last 64 bytes read in front of each refill, so that putting back up to
// 64 bytes (sputbackc) never fails - the tokenizer steps back over the last characters it read, also
// across a refill. Bytes are read as they stand (no line-end translation); the file is opened
// shared, other readers and writers are not locked out. Seeks go to any byte offset (the readers
// seek to the start to rewind and to the end to learn the size).

#include <streambuf>
#include <string>

class KxXMLStreamBuf : public std::streambuf
{
public:
    static constexpr std::size_t kBlockSize = 16384;
    static constexpr std::size_t kKeepBack = 64;

    KxXMLStreamBuf();
    KxXMLStreamBuf(const KxXMLStreamBuf&) = delete;
    KxXMLStreamBuf& operator=(const KxXMLStreamBuf&) = delete;
    ~KxXMLStreamBuf() override;

    /// Opens the file for reading; false when it cannot be opened (a file already open is closed).
    bool open(const std::wstring& path);
    bool is_open() const { return m_file >= 0; }
    void close();

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    void emptyGetArea();

    int m_file = -1;
    off_type m_filePos = 0;   ///< the file offset just past the last byte read into the buffer
    char m_buffer[kKeepBack + kBlockSize];
};
