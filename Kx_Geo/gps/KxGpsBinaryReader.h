#pragma once
// KxGpsBinaryReader: the bytes of a binary GNSS baseline file (GeoTracer PPF and SUM, Trimble SSF/SST/SSK) and
// the little-endian decoding their readers share. Every read is bounded by the bytes held: a field that would
// reach beyond them reads as absent (the callers test Has before a record), so no count or length taken from the
// file can lead a reader outside it. Texts are single-byte in the ANSI code page (Windows-1252).

#include <QByteArray>
#include <QString>
#include <cstdint>

class KxGpsBinaryReader
{
public:
    KxGpsBinaryReader() = default;
    explicit KxGpsBinaryReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    /// Reads the whole file; false when it cannot be opened.
    bool Load(const QString& path);

    std::int64_t Size() const { return m_bytes.size(); }
    /// True when `count` bytes from `offset` on are held.
    bool Has(std::int64_t offset, std::int64_t count) const
    {
        return offset >= 0 && count >= 0 && offset <= Size() && count <= Size() - offset;
    }

    /// Little-endian numbers at `offset`; 0 when the field is not held.
    std::int16_t Int16(std::int64_t offset) const;
    std::int32_t Int32(std::int64_t offset) const;
    float Float(std::int64_t offset) const;
    double Double(std::int64_t offset) const;
    /// The text of at most `width` bytes from `offset`, up to the first zero byte, decoded from Windows-1252
    /// (shorter when the bytes end first).
    QString Text(std::int64_t offset, std::int64_t width) const;
    /// True when the bytes from `offset` on begin with `tag`.
    bool Begins(std::int64_t offset, const char* tag) const;
    /// The `count` bytes from `offset` as a reader of their own (fewer when the bytes end first).
    KxGpsBinaryReader Part(std::int64_t offset, std::int64_t count) const;

private:
    std::uint64_t Unsigned(std::int64_t offset, int width) const;

    QByteArray m_bytes;
};
