// The KML file on any bytes, read in batch use: opening never crashes nor asks, a refused document hands out no
// record, and every record has a name of 16 characters, finite coordinates where its validity promises them, a
// line header before every vertex and arc record, and no more records than the input has bytes.
#include "KxFuzzHost.h"
#include "kml/KxKMLFile.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace
{
/// Counts the questions; never stops.
class KmlFileFuzzFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override
    {
        ++questions;
        return 2;
    }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;

    int questions = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.kml"));
    KmlFileFuzzFeedback feedback;
    KxKMLFile file(KxKMLFile::kLineType, nullptr, 8);
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    const int opened = file.Open(path, 1);
    kxfuzz::Require(opened == 0 || opened == 1, "Open answers 1 or 0");
    kxfuzz::Require(feedback.questions == 0, "batch use asks nothing");
    char16_t name[17] = {};
    bool inLine = false;
    for (std::int64_t n = 1;; ++n) {
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        if (file.Read(name, &validity, n, &x, &y, &z, &info, nullptr) < 0)
            break;
        kxfuzz::Require(opened == 1, "a refused document hands out nothing");
        kxfuzz::Require(QString::fromUtf16(name, 16).size() == 16, "names of 16 characters");
        kxfuzz::Require(n <= static_cast<std::int64_t>(size), "no more records than bytes");
        if (validity == 0x20) {
            inLine = true;
            continue;
        }
        if (validity == 1) {
            kxfuzz::Require(inLine, "an arc record belongs to a line");
            continue;
        }
        if (validity & 3u)
            kxfuzz::Require(std::isfinite(x) && std::isfinite(y), "finite positions");
        if (validity & 4u)
            kxfuzz::Require(std::isfinite(z), "finite heights");
    }
    file.Close();
    host.ForgetReports();
    return 0;
}
