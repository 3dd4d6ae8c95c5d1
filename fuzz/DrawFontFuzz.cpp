// A vector font file SCRIP1.DAT of any bytes in the application's data folder, loaded by the drawing font of
// number 1 and measured on a text of every glyph it may hold.
#include "KxFuzzHost.h"
#include "objects/KxDrawFont.h"

#include <QFile>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.DataFolder() + QStringLiteral("SCRIP1.DAT");
    {
        QFile file(path);
        kxfuzz::Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "font file not written");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    {
        KxDrawFont font(1);
        if (font.LoadFont() == 1) {
            const double length = font.GetTextLen(QStringLiteral("Ag!0 ÄÖÜß~%"));
            kxfuzz::Require(!std::isnan(length), "a text length that is not a number");
        }
    }
    host.ForgetReports();
    return 0;
}
