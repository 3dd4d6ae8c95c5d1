// The MAXML coordinate file on any bytes, read in batch use with lines: opening never crashes nor asks, and
// every record handed out has a name of 16 characters, finite coordinates where its validity promises them, a
// line's vertices after its header, and no more records than the input has bytes.
#include "KxFuzzHost.h"
#include "stdfile/KxMaXMLFile.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace
{
/// Counts the questions; never stops.
class MaXmlCoorFuzzFeedback : public KxFeedback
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
    const QString path = host.WriteInput(data, size, QStringLiteral("input.mxl"));
    MaXmlCoorFuzzFeedback feedback;
    KxObjectTypes types(0);
    // Lines built from the point codes too, so that the builders see what the document gives.
    types.SetLinkMethod(4, 0, 0, nullptr);
    KxMaXMLFile file(KxMaXMLFile::kLineType, nullptr, 1);
    file.SetFeedback(&feedback);
    file.SetObjectTypes(&types);
    file.SetShowDialog(0);
    const int opened = file.Open(path, 1);
    kxfuzz::Require(opened == 0 || opened == 1, "Open answers 1 or 0");
    kxfuzz::Require(feedback.questions == 0, "batch use asks nothing");
    kxfuzz::Require(file.GetPoints().size() <= size, "no more points than bytes");
    char16_t name[17] = {};
    bool inLine = false;
    for (std::int64_t n = 1; opened; ++n) {
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        if (file.Read(name, &validity, n, &x, &y, &z, &info, nullptr) < 0)
            break;
        kxfuzz::Require(name[16] == 0 && QString::fromUtf16(name).size() == 16, "names of 16 characters");
        kxfuzz::Require(n <= 4 * static_cast<std::int64_t>(size), "records bounded by the input");
        inLine = inLine || validity == KxStdFile::kHeaderRecord;
        kxfuzz::Require(inLine || (validity & 7u) != 0, "points before the lines have a position or height");
        if ((validity & 3u) == 3u)
            kxfuzz::Require(std::isfinite(x) && std::isfinite(y), "finite positions");
        if (validity & 4u)
            kxfuzz::Require(std::isfinite(z), "finite heights");
    }
    file.Close();
    host.ForgetReports();
    return 0;
}
