// The LandXML raw measurement document on any bytes: the type check answers 23 or 0 and never throws, and every
// property key it collects ends with "|"; a document is then converted through the driver into a Z-file, which
// reads back as a native raw file, and read as a stake-out file record by record.
#include "KxFuzzZFile.h"
#include "rawconv/KxRawLandXMLConverter.h"
#include "rawconv/KxRawLandXMLFile.h"
#include "stdfile/KxXMLError.h"

#include "utilities/KxFeedback.h"

#include <stdexcept>

namespace kxfuzzlandxmlraw
{
class QuietFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};

/// The stake-out records of the document; a reader error may end them.
void ReadStakeOut(const QString& path, KxFeedback& feedback)
{
    KxRawLandXMLFile reader(feedback);
    if (!reader.Open(path, 1))
        return;
    QString name;
    try {
        int records = 0;
        for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
            kxfuzz::Require(kind == 10 || kind == 30, "a record is a station or a target");
            kxfuzz::Require(++records < 1000000, "the records end");
            // The caller takes a target's items and clears them, as the stake-out report does.
            if (kind == 30)
                reader.ClearTarget();
        }
    } catch (const KxXMLError&) {
    } catch (const std::exception&) {
    } catch (int) {
    }
    reader.KxFile::Close(0);
}
} // namespace kxfuzzlandxmlraw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.xml"));
    kxfuzzlandxmlraw::QuietFeedback feedback;
    KxRawLandXMLFile file(feedback);
    const int type = file.Detect(path, true, feedback);
    kxfuzz::Require(type == 0 || type == 23, "the type is 23 or 0");
    for (const QString& key : file.PropertyNames())
        kxfuzz::Require(key.endsWith(u'|'), "a property key ends with its bar");
    if (type == 23)
        kxfuzzlandxmlraw::ReadStakeOut(path, feedback);
    host.ForgetReports();
    return kxfuzz::ConvertDeviceFile(data, size, QStringLiteral("input.xml"),
                                     [](KxRawReformatDriver& driver, QStringList& files,
                                        const KxRawReformatTarget& target) {
                                         return driver.ReformatLandXML(files, KxRawLandXMLOptions(), target);
                                     });
}
