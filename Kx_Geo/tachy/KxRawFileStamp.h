#pragma once
// KxRawFileStamp: what a raw file was when it was pre-read - its size, its modification time and a 128-bit hash
// of its content. A conversion compares the stamp of the file with the one taken at the pre-read and refuses to
// load from a file that changed: the stations' line ranges of the pre-read would no longer fit. The hash catches
// an edit that keeps size and time (a copy with preserved times, a coarse file-system clock).

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

struct KxRawFileStamp
{
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;

    /// The stamp of the file now; none when it cannot be read.
    static std::optional<KxRawFileStamp> Take(const QString& path);
    bool operator==(const KxRawFileStamp&) const = default;
};
