// A project file (".KX") of any bytes, with the parameters and attributes it lists, loaded into an empty
// project database (the data files it names are absent), its parameters then written back into it.
#include "KxFuzzHost.h"
#include "coorbase/KxCoorBase.h"
#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString folder = host.EmptyFolder(QStringLiteral("project"));
    host.WriteInput(data, size, QStringLiteral("project/FUZZ.KX"));
    {
        KxSilentFeedback feedback;
        KxCoorBase base;
        if (base.LoadDatabase(folder + QStringLiteral("/FUZZ.KX"), 0, feedback) == 1)
            base.SaveAttributes(folder + QStringLiteral("/FUZZ.KX"), feedback);
        base.LockCPFile(0, QString(), feedback);
    }
    host.ForgetReports();
    return 0;
}
