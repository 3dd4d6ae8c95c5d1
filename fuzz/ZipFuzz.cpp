// An archive of any bytes: listed (root, one folder, everything) and extracted into an empty folder.
// The signature at its start chooses the extension, so that the zip, 7z and gzip readers are all reached.
#include "KxFuzzHost.h"
#include "files/KxZip.h"

#include <QByteArray>
#include <vector>

namespace
{
QString ArchiveName(const QByteArray& bytes)
{
    if (bytes.startsWith("7z\xBC\xAF"))
        return QStringLiteral("input.7z");
    if (bytes.startsWith("\x1F\x8B"))
        return QStringLiteral("input.gz");
    return QStringLiteral("input.zip");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray head(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size < 8 ? size : 8));
    KxZip zip(host.WriteInput(data, size, ArchiveName(head)));
    std::vector<KxZipInfo> items;
    if (!zip.GetRoot(items))
        return 0;
    if (!items.empty() && items.front().m_bFolder)
        zip.GetContent(items.front().m_Path, items, 0);
    zip.GetContent(QString(), items, 1);
    zip.Extract(host.EmptyFolder(QStringLiteral("extracted")), nullptr, 1);
    return 0;
}
