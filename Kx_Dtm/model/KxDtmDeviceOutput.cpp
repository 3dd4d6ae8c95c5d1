/*
 * Collects the characters a stream writes in one fixed block and passes the block to the device
 * when it is full, flushed or finished. A short or failed write clears a flag that stays cleared,
 * so from then on nothing more reaches the device and each later hand-on reports failure.
 */
#include "model/KxDtmDeviceOutput.h"

#include <algorithm>
#include <cstring>

KxDtmDeviceOutput::KxDtmDeviceOutput(QIODevice& device) : m_device(device), m_piece(kPieceSize)
{
    setp(m_piece.data(), m_piece.data() + m_piece.size());
}

bool KxDtmDeviceOutput::Finish()
{
    return HandOn();
}

KxDtmDeviceOutput::int_type KxDtmDeviceOutput::overflow(int_type c)
{
    if (!HandOn())
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize KxDtmDeviceOutput::xsputn(const char* data, std::streamsize size)
{
    std::streamsize done = 0;
    while (done < size) {
        if (pptr() == epptr() && !HandOn())
            return done;
        const std::streamsize room = std::min<std::streamsize>(epptr() - pptr(), size - done);
        std::memcpy(pptr(), data + done, static_cast<std::size_t>(room));
        pbump(static_cast<int>(room));
        done += room;
    }
    return done;
}

int KxDtmDeviceOutput::sync()
{
    return HandOn() ? 0 : -1;
}

bool KxDtmDeviceOutput::HandOn()
{
    const qint64 size = pptr() - pbase();
    m_good = m_good && (size == 0 || m_device.write(pbase(), size) == size);
    // The block is emptied even after a failed write, so its bytes are not offered again.
    setp(m_piece.data(), m_piece.data() + m_piece.size());
    return m_good;
}
