// A back-scene file of any bytes: its sheets appended to a project database as back scenes in world
// coordinates, and written back.
#include "KxFuzzHost.h"
#include "coorbase/KxCoorBase.h"
#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("SZENE.M"));
    {
        KxSilentFeedback feedback;
        KxCoorBase base;
        const int loaded = base.LoadBackScene(path, feedback);
        kxfuzz::Require(loaded == 1 || base.GetBackSceneCount() == 0, "a failed back-scene load kept sheets");
        if (loaded == 1)
            base.SaveBackScene(path + QStringLiteral(".OUT"), &feedback, 0);
    }
    host.ForgetReports();
    return 0;
}
