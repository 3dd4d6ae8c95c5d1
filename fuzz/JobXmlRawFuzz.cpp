// The JobXML field book on any bytes: a field book (as the recognition says) is converted through the driver into a
// Z-file, which reads back as a native raw file, with the remarks and the report pass on; read for the stake-out
// comparison it hands over no more stations and targets than the input has bytes, and then ends.
#include "KxFuzzZFile.h"
#include "fieldrep/KxRawJobXMLReader.h"
#include "rawconv/KxRawJobXMLOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxRawJobXMLOptions options;
    options.listPrisms = 1;
    options.lastPartOnly = 1;
    options.lineAttribute = QStringLiteral("Code");
    options.attributes = {QStringLiteral(".|Code|1"), QStringLiteral(".|Image|2")};
    kxfuzz::ConvertDeviceFile(data, size, QStringLiteral("input.jxl"),
                              [&](KxRawReformatDriver& driver, QStringList& files, KxRawReformatTarget& target) {
                                  target.report = 1;
                                  return driver.ReformatJobXML(files, options, target);
                              });
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.jxl"));
    KxSilentFeedback feedback;
    KxRawJobXMLReader reader(feedback);
    if (reader.Open(path, 1) == 1) {
        QString name;
        std::int64_t line = 0;
        std::size_t handed = 0;
        for (unsigned kind = reader.ReadNext(name, &line); kind != 0; kind = reader.ReadNext(name, &line)) {
            kxfuzz::Require(kind == 10 || kind == 30, "a station or a target");
            kxfuzz::Require(++handed <= size, "no more records than bytes");
        }
        kxfuzz::Require(reader.ReadNext(name, &line) == 0, "the end stays the end");
        reader.Close(0);
    }
    host.ForgetReports();
    return 0;
}
