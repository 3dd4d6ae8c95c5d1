// The Sokkia SDR converter on any bytes: the file is detected as SDR 2x or SDR 33 and converted through the
// driver with conditions on the record types into a Z-file, which reads back as a native raw file.
#include "KxFuzzHost.h"
#include "KxFuzzZFile.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawSokkiaOptions.h"

#include "app/KxCoreServices.h"
#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.sdr"));
    KxSilentFeedback feedback;
    KxRawSokkiaOptions options;
    const int fields[][3] = {{7, 5020, 2},   {8, 21036, 2},  {12, 5020, 3},  {11, 21036, 9}, {30, 37052, 9},
                             {32, 53068, 9}, {31, 69084, 9}, {34, 85100, 9}, {21, 85100, 9}, {2, 5020, 6}};
    for (const auto& f : fields) {
        options.fields[f[0]] = f[1];
        options.conditionColumns[f[0]] = 1002;
        options.conditionValues[f[0]] = f[2];
    }
    options.allLines = size > 1 && (data[size - 1] & 1);
    KxRawReformatTarget target;
    target.zFile = host.EmptyFolder(QStringLiteral("sdr")) + QStringLiteral("/out.z");
    target.report = 0;
    QStringList files{path};
    KxRawReformatDriver driver(feedback, KxCoreServices::Get().GetReports(1));
    if (driver.ReformatSokkia(files, options, target) == 1)
        kxfuzz::ReadZFileBack(target.zFile, feedback);
    host.ForgetReports();
    return 0;
}
