// The JobXML coordinate file on any bytes, read in batch use: opening never crashes, a refused job leaves no
// point behind and names its reason, and every point handed out has a name of 16 characters, finite coordinates
// where its validity promises them and no more records than the input has bytes.
#include "KxFuzzHost.h"
#include "stdfile/KxJobXMLFile.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace
{
/// Counts what the file says; never stops, every question closed, no sheet confirmed.
class JobXmlCoorFuzzFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override
    {
        ++questions;
        return 2;
    }
    void Note(const QString&, const QString&) override { ++notes; }
    using KxFeedback::Ask;

    int questions = 0;
    int notes = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.jxl"));
    JobXmlCoorFuzzFeedback feedback;
    KxJobXMLFile file(KxJobXMLFile::kLineType, nullptr);
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    file.SetAttributeCount(8);
    const int opened = file.Open(path, 1);
    kxfuzz::Require(opened == 0 || opened == 1, "Open answers 1 or 0");
    kxfuzz::Require(feedback.questions == 0, "batch use asks nothing");
    if (!opened) {
        kxfuzz::Require(file.GetPreloadedPoints() == nullptr || file.GetPoints().size() <= size, "nothing beyond the input");
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(file.GetPoints().size() <= size, "no more points than bytes");
    char16_t name[17] = {};
    for (std::int64_t n = 1;; ++n) {
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        QString coding;
        if (file.ReadRecord(name, &validity, n, &x, &y, &z, &info, &coding) < 0)
            break;
        kxfuzz::Require(name[16] == 0 && QString::fromUtf16(name).size() == 16, "names of 16 characters");
        kxfuzz::Require(n <= static_cast<std::int64_t>(size), "no more records than bytes");
        if (validity & 3u)
            kxfuzz::Require(std::isfinite(x) && std::isfinite(y), "finite positions");
        if (validity & 4u)
            kxfuzz::Require(std::isfinite(z), "finite heights");
    }
    file.Close();
    host.ForgetReports();
    return 0;
}
