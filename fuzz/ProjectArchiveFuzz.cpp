// A project hand-over archive (".KXZ") of any bytes, unpacked directly beside itself as a handed-over project
// is, then the project file it brought loaded.
#include "KxFuzzHost.h"
#include "coorbase/KxCoorBase.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString folder = host.EmptyFolder(QStringLiteral("handover"));
    const QString archive = host.WriteInput(data, size, QStringLiteral("handover/FUZZ.KXZ"));
    {
        KxSilentFeedback feedback;
        int changedNames = 0;
        const QString project = folder + QStringLiteral("/FUZZ.KX");
        if (KxCoorBase::UnzipArchive(archive, 1, &changedNames, feedback) == 1 && QFileInfo(project).isFile()) {
            KxCoorBase base;
            base.LoadDatabase(project, 0, feedback);
            base.LockCPFile(0, QString(), feedback);
        }
    }
    host.ForgetReports();
    return 0;
}
