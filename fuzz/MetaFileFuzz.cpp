// A drawing text metafile of any bytes, loaded into a drawing with its own layer table and saved again.
// Web-map passwords go to an in-memory credential store.
#include "KxFuzzHost.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxMemoryCredentialStore.h"
#include "drawing/KxPeephole.h"
#include "files/KxFile.h"
#include "objects/KxLayers.h"
#include "utilities/KxFeedback.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("PLAN.MF"));
    {
        KxMemoryCredentialStore credentials;
        KxCredentialStore* previous = KxCredentialStore::Install(&credentials);
        KxLayers layers(0);
        KxDrawBase draw;
        draw.SetLayers(&layers);
        KxSilentFeedback feedback;
        KxFile in;
        if (in.Open(path, 1)) {
            draw.LoadMetaFile(&in, 1, 0, 0, nullptr, feedback);
            in.Close();
        }
        KxFile out;
        if (out.Open(path + QStringLiteral(".OUT"), 4)) {
            KxDrawBase::SaveMetaFile(&out, draw.GetElements(), &layers, 1.0, 1, 1, 0, 0, feedback);
            const std::vector<std::int64_t> everyLayer(static_cast<std::size_t>(layers.GetLayerCount(0)), 1);
            for (std::int64_t i = 0; i < draw.GetPeepholeCount(); ++i)
                draw.GetPeephole(i)->SaveMetaFile(&out, everyLayer);
            out.Close(-1);
        }
        // The drawing keeps its viewports without deleting them; their owner does.
        for (std::int64_t i = 0; i < draw.GetPeepholeCount(); ++i)
            delete draw.GetPeephole(i);
        KxCredentialStore::Install(previous);
    }
    host.ForgetReports();
    return 0;
}
