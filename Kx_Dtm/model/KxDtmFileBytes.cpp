/*
 * Reads as many bytes as the file's size gives at the start, looping because one read may deliver
 * fewer than asked, and hands out either all of them or none.
 */
#include "model/KxDtmFileBytes.h"

#include "utilities/KxLargeMemory.h"

#include <QFile>

#include <algorithm>

bool KxDtmFileBytes::Read(QFile& file, QByteArray& bytes, QString& reason)
{
    const qint64 size = std::max<qint64>(0, file.size());
    // The buffer starts with undefined content, so each path that does not fill it completely has
    // to clear it.
    bytes = QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
    // The file is read into it from start to end: a large file on large pages.
    KxLargeMemory::Advise(bytes.data(), static_cast<std::size_t>(size));
    qint64 read = 0;
    while (read < size) {
        const qint64 got = file.read(bytes.data() + read, size - read);
        if (got < 0) {
            bytes.clear();
            reason = QStringLiteral("the file cannot be read: %1").arg(file.errorString());
            return false;
        }
        // No bytes without an error means the end came early: with a size of 100 and 40 bytes
        // read, the reason names 40 of 100.
        if (got == 0) break;
        read += got;
    }
    if (read == size) return true;
    bytes.clear();
    reason = QStringLiteral("the file ended after %1 of its %2 bytes").arg(read).arg(size);
    return false;
}
