#pragma once
// KxDtmDeviceOutput: a stream buffer that hands what a std::ostream writes to an open QIODevice in pieces of 1 MB,
// so that a text writer can write a file of some hundred megabytes without holding it whole (nor faulting in that
// much fresh memory). Finish hands on the rest and tells whether the device took every byte. One thread.

#include <QIODevice>

#include <streambuf>
#include <vector>

class KxDtmDeviceOutput : public std::streambuf
{
public:
    static constexpr std::size_t kPieceSize = std::size_t(1) << 20;

    /// `device` is open for writing, not owned, and outlives the buffer.
    explicit KxDtmDeviceOutput(QIODevice& device);
    KxDtmDeviceOutput(const KxDtmDeviceOutput&) = delete;
    KxDtmDeviceOutput& operator=(const KxDtmDeviceOutput&) = delete;

    /// Hands on what is buffered; true when the device took all bytes written so far.
    bool Finish();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

private:
    /// Writes the buffered bytes to the device and empties the buffer.
    bool HandOn();

    QIODevice& m_device;
    std::vector<char> m_piece;
    bool m_good = true;
};
