// A TIFF height raster of any bytes, placed by a world file of 2 m cells: opened (the sample layout checked, every
// row or row of tiles read) and every point read.
#include "KxFuzzHost.h"
#include "tiffdgm/KxTiffDGMFile.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.tif"));
    const QByteArray world("2\n0\n0\n-2\n1000\n2000\n");
    host.WriteInput(reinterpret_cast<const uint8_t*>(world.constData()), static_cast<size_t>(world.size()),
                    QStringLiteral("input.tfw"));
    KxTiffDGMFile file;
    file.SetShowDialog(0);
    if (file.Open(path, 1)) {
        std::int64_t delivered = 0;
        for (std::int64_t record = 1;; ++record) {
            char16_t name[KxStdFile::kNameLength];
            std::uint32_t validity = 0;
            double x = 0, y = 0, z = 0;
            tag_OBJINFO info;
            const std::int64_t result = file.Read(name, &validity, record, &x, &y, &z, &info, nullptr);
            if (result < 0)
                break;
            kxfuzz::Require(result == ++delivered && validity == 7, "a point out of turn");
        }
        kxfuzz::Require(delivered == static_cast<std::int64_t>(file.GetPointCount()), "points left over");
    }
    host.ForgetReports();
    return 0;
}
