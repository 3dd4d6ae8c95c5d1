#include "tachy/KxRawFileStamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

std::optional<KxRawFileStamp> KxRawFileStamp::Take(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    const QFileInfo info(path);
    return KxRawFileStamp{info.size(), info.lastModified().toUTC(), hash.result()};
}
