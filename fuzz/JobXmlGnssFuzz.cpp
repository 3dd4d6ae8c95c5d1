// The GNSS work of a JobXML field book on any bytes: an opened file hands over only stations (20) and rovers (40),
// no more than the input has bytes, a rover only after a station, and then ends for good; its field-book list writes
// no more blocks than the input has bytes.
#include "KxFuzzHost.h"
#include "app/KxReports.h"
#include "fieldrep/KxGpsJobXMLFile.h"
#include "utilities/KxFeedback.h"

namespace
{
/// Takes every block and counts them.
class JobXmlGnssFuzzReports : public KxReports
{
public:
    int LoadTemplate(const QString&, int) override { return 1; }
    void SetListValue(const QString&, const QString&) override {}
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override
    {
        ++blocks;
        return 1;
    }
    std::size_t blocks = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.jxl"));
    KxSilentFeedback feedback;
    KxGpsJobXMLFile file(feedback);
    if (file.Open(path, 1) == 1) {
        QString name;
        std::size_t handed = 0;
        bool station = false;
        for (unsigned kind = file.ReadNext(name, nullptr); kind != 0; kind = file.ReadNext(name, nullptr)) {
            kxfuzz::Require(kind == 20 || kind == 40, "a station or a rover");
            kxfuzz::Require(++handed <= size + 1, "no more records than bytes");
            station = station || kind == 20;
            kxfuzz::Require(station, "a rover only after a station");
            if (kind == 20)
                file.ClearRefPoint();
            else
                file.ClearRover();
        }
        kxfuzz::Require(file.ReadNext(name, nullptr) == 0, "the end stays the end");
        file.Close(0);
    }
    if (file.Open(path, 1) == 1) {
        JobXmlGnssFuzzReports reports;
        file.FieldbookReport(&reports, QStringList());
        kxfuzz::Require(reports.blocks <= size, "no more blocks than bytes");
        file.Close(0);
    }
    host.ForgetReports();
    return 0;
}
