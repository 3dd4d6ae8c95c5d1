// The layer file LAYER.DAT of any bytes, read as the global layer file of a layer table.
#include "KxFuzzHost.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("LAYER.DAT"));
    {
        KxLayers layers(0);
        layers.SetFileNames(QString(), path, QString(), QString(), 0);
        layers.LoadData(0);
        for (int i = 0; i < layers.GetLayerCount(1); ++i) {
            const KxLayer* layer = layers.GetLayer(i, 1);
            kxfuzz::Require(layer != nullptr, "a visible data set without its layer");
            kxfuzz::Require(layer->GetPriority() >= 0 && layer->GetPriority() <= 9, "a priority outside 0-9");
        }
    }
    host.ForgetReports();
    return 0;
}
