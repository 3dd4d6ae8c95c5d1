#include "tachy/KxRawFileStamp.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

#include <array>

namespace
{
constexpr qint64 kStampBlockBytes = qint64(1) << 20;
constexpr std::array<size_t, 2> kStampSeeds = {0x6a09e667f3bcc908ull, 0xbb67ae8584caa73bull};
} // namespace

// The hash has to tell an edit, not to withstand one made to deceive it, and stamps are compared within the running
// program only: two of Qt's 64-bit hashes, seeded apart and chained from block to block, cost a small part of
// what a SHA-256 of a large file costs.
std::optional<KxRawFileStamp> KxRawFileStamp::Take(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::array<size_t, 2> hash = kStampSeeds;
    QByteArray block(kStampBlockBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(block.data(), kStampBlockBytes);
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        for (size_t& h : hash)
            h = qHashBits(block.constData(), static_cast<size_t>(read), h);
    }
    const QFileInfo info(path);
    return KxRawFileStamp{info.size(), info.lastModified().toUTC(),
                          QByteArray(reinterpret_cast<const char*>(hash.data()), sizeof(hash))};
}
