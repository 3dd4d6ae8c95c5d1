/*
 * Holds the bytes of a file in one array and decodes fields from it by absolute offset. The number
 * getters go through Unsigned, which checks the range and assembles the bytes, and differ in how
 * they reinterpret its result. Text and Part instead clip a field that is partly held.
 */
#include "gps/KxGpsBinaryReader.h"

#include "utilities/KxCodePages.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <cstring>

bool KxGpsBinaryReader::Load(const QString& path)
{
    QFile file(path);
    // A failed open leaves the bytes of an earlier Load in place.
    if (!file.open(QIODevice::ReadOnly)) return false;
    m_bytes = file.readAll();
    return true;
}

std::uint64_t KxGpsBinaryReader::Unsigned(std::int64_t offset, int width) const
{
    if (!Has(offset, width)) return 0;
    std::uint64_t value = 0;
    // Going from the highest byte down makes the result independent of the host's byte order:
    // bytes 34 12 give 0x12, then 0x1234.
    for (int k = width - 1; k >= 0; --k)
        value = (value << 8) | static_cast<unsigned char>(m_bytes[static_cast<qsizetype>(offset + k)]);
    return value;
}

std::int16_t KxGpsBinaryReader::Int16(std::int64_t offset) const
{
    // Read as two's complement: bytes FE FF give 0xFFFE, hence -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(Unsigned(offset, 2)));
}

std::int32_t KxGpsBinaryReader::Int32(std::int64_t offset) const
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(offset, 4)));
}

float KxGpsBinaryReader::Float(std::int64_t offset) const
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(Unsigned(offset, 4)));
}

double KxGpsBinaryReader::Double(std::int64_t offset) const
{
    return std::bit_cast<double>(Unsigned(offset, 8));
}

QString KxGpsBinaryReader::Text(std::int64_t offset, std::int64_t width) const
{
    if (offset < 0 || width <= 0 || offset >= Size()) return {};
    // Comparing with the remainder avoids the sum offset + width, which could overflow.
    const std::int64_t held = std::min(width, Size() - offset);
    const char* first = m_bytes.constData() + offset;
    const void* zero = std::memchr(first, 0, static_cast<std::size_t>(held));
    const std::int64_t length = zero ? static_cast<const char*>(zero) - first : held;
    return GetGenericString(QByteArray(first, static_cast<qsizetype>(length)));
}

bool KxGpsBinaryReader::Begins(std::int64_t offset, const char* tag) const
{
    const auto width = static_cast<std::int64_t>(std::strlen(tag));
    return Has(offset, width) && std::memcmp(m_bytes.constData() + offset, tag, static_cast<std::size_t>(width)) == 0;
}

KxGpsBinaryReader KxGpsBinaryReader::Part(std::int64_t offset, std::int64_t count) const
{
    if (offset < 0 || count <= 0 || offset >= Size()) return {};
    return KxGpsBinaryReader(
        m_bytes.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(std::min(count, Size() - offset))));
}
