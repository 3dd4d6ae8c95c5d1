// The geoid definition text that a project's reference system stores, on any bytes: read in either form, written
// again and looked up, with a source that answers everywhere (no grid file is read).
#include "KxFuzzHost.h"
#include "api/KxDatum.h"
#include "geoid/KxGeoid.h"
#include "geoid/KxGeoidSource.h"
#include "geoid/KxGeoidSourceMaker.h"

#include <memory>

namespace
{
class FuzzGeoidSource : public KxGeoidSource
{
public:
    bool GetUndulation(double longitude, double latitude, double* undulation) override
    {
        *undulation = 40 + 0.01 * longitude - 0.02 * latitude;
        return latitude < 89;
    }
};

class FuzzGeoidMaker : public KxGeoidSourceMaker
{
public:
    std::unique_ptr<KxGeoidSource> Open(int, const KxGeoidCorners*, double, KxFeedback&, QString&) override
    {
        return std::make_unique<FuzzGeoidSource>();
    }
};

const KxDatum& FuzzGeoidOwner()
{
    static KxDatum owner;
    static const int defined = owner.SetDefinition(
        QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                       "0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|"),
        QString());
    (void)defined;
    return owner;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    const QString text = kxfuzz::TextOf(data, size);
    KxGeoid::HasDefinition(text);
    KxGeoid geoid(&FuzzGeoidOwner());
    geoid.SetSourceMaker(std::make_shared<FuzzGeoidMaker>());
    if (!geoid.SetDefinitionText(text)) return 0;
    geoid.GetDefinitionText();
    geoid.GetUndulation(503000.0, 5703000.0);
    geoid.GetUndulation(-2e7, 3e7);
    return 0;
}
