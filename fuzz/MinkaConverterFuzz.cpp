// The Minka converter on any bytes: the file is converted through the driver into a Z-file, which reads back as
// a native raw file.
#include "KxFuzzHost.h"
#include "KxFuzzZFile.h"
#include "rawconv/KxRawReformatDriver.h"

#include "app/KxCoreServices.h"
#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.mes"));
    KxSilentFeedback feedback;
    KxRawReformatTarget target;
    target.zFile = host.EmptyFolder(QStringLiteral("minka")) + QStringLiteral("/out.z");
    target.report = 0;
    QStringList files{path};
    KxRawReformatDriver driver(feedback, KxCoreServices::Get().GetReports(1));
    if (driver.ReformatMinka(files, target) == 1)
        kxfuzz::ReadZFileBack(target.zFile, feedback);
    host.ForgetReports();
    return 0;
}
