// The MAXML raw field book on any bytes: the type check answers 27 or 0 and never throws, the units it learns are
// among the known positive factors and every attribute entry names a code and an attribute; a field book is then
// converted through the driver into a Z-file, which reads back as a native raw file.
#include "KxFuzzZFile.h"
#include "rawconv/KxRawMaXMLFile.h"

#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxfuzzmaxmlraw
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
} // namespace kxfuzzmaxmlraw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.mxl"));
    kxfuzzmaxmlraw::QuietFeedback feedback;
    KxRawMaXMLFile file;
    const int type = file.GetRawTypeNew(path, true, feedback);
    kxfuzz::Require(type == 0 || type == 27, "the type is 27 or 0");
    for (const double factor : {file.DistanceFactor(), file.AngleFactor(), file.PressureFactor()})
        kxfuzz::Require(std::isfinite(factor) && factor > 0.0, "unit factors are positive");
    for (const QString& entry : file.Entries())
        kxfuzz::Require(entry.count(u'|') >= 2, "an attribute entry names code and attribute");
    host.ForgetReports();
    return kxfuzz::ConvertDeviceFile(data, size, QStringLiteral("input.mxl"),
                                     [](KxRawReformatDriver& driver, QStringList& files,
                                        const KxRawReformatTarget& target) { return driver.ReformatMaXML(files, target); });
}
