/*
 * Feeds a file through one buffer: a strip for putting back, then the block last read. open, close
 * and a seek that moves leave the get area empty at the border between the two, and the next read
 * lets underflow fill it. m_filePos tracks the file offset of the descriptor, so the reader's own
 * position is m_filePos less the bytes still unread.
 */
#include "stdfile/KxXMLStreamBuf.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

KxXMLStreamBuf::KxXMLStreamBuf()
{
    emptyGetArea();
}

KxXMLStreamBuf::~KxXMLStreamBuf()
{
    close();
}

bool KxXMLStreamBuf::open(const std::wstring& path)
{
    close();
    const QByteArray name = QFile::encodeName(QString::fromStdWString(path));
    const int file = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat status = {};
    // A directory can be opened read-only and would fail only at the first read, so it is refused
    // here.
    if (::fstat(file, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(file);
        return false;
    }
    m_file = file;
    m_filePos = 0;
    emptyGetArea();
    return true;
}

void KxXMLStreamBuf::close()
{
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
    m_filePos = 0;
    emptyGetArea();
}

void KxXMLStreamBuf::emptyGetArea()
{
    char* start = m_buffer + kKeepBack;
    setg(start, start, start);
}

KxXMLStreamBuf::int_type KxXMLStreamBuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (m_file < 0)
        return traits_type::eof();
    const std::size_t keep = std::min<std::size_t>(kKeepBack, static_cast<std::size_t>(gptr() - eback()));
    char* start = m_buffer + kKeepBack;
    // The ranges can overlap after short reads: after two reads of 10 bytes, 20 bytes move from
    // start - 10 to start - 20.
    std::memmove(start - keep, gptr() - keep, keep);
    ssize_t got = 0;
    do {
        got = ::read(m_file, start, kBlockSize);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        // At the end the kept bytes can still be put back.
        setg(start - keep, start, start);
        return traits_type::eof();
    }
    m_filePos += got;
    setg(start - keep, start, start + got);
    return traits_type::to_int_type(*gptr());
}

KxXMLStreamBuf::pos_type KxXMLStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                 std::ios_base::openmode which)
{
    const pos_type failed(off_type(-1));
    if (m_file < 0 || (which & std::ios_base::in) == 0)
        return failed;
    const off_type current = m_filePos - (egptr() - gptr());
    // Asking for the position keeps the buffer: with 16384 bytes read and 100 unread it is 16284.
    if (direction == std::ios_base::cur && offset == 0)
        return pos_type(current);
    off_type target = offset;
    if (direction == std::ios_base::cur)
        target = current + offset;
    const int whence = direction == std::ios_base::end ? SEEK_END : SEEK_SET;
    if (whence == SEEK_SET && target < 0)
        return failed;
    const off_t reached = ::lseek(m_file, static_cast<off_t>(target), whence);
    if (reached < 0)
        return failed;
    m_filePos = reached;
    // The buffered bytes belong to the old place; a failed lseek returns earlier and leaves them
    // usable.
    emptyGetArea();
    return pos_type(off_type(reached));
}

KxXMLStreamBuf::pos_type KxXMLStreamBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    return seekoff(off_type(position), std::ios_base::beg, which);
}
