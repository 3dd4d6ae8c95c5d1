// The Leica Sprinter field-book converter on any bytes: the report is converted through the levelling driver into
// a native levelling file, which reads back to its end, every record code within 0 to 99.
#include "KxFuzzZFile.h"
#include "rawfile/KxNivFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KxNivOptions options;
    options.strikeRepeated = size > 1 && (data[size - 1] & 1);
    kxfuzz::Host& host = kxfuzz::Host::Get();
    QStringList files{host.WriteInput(data, size, QStringLiteral("input.csv"))};
    KxSilentFeedback feedback;
    KxRawReformatTarget target;
    target.zFile = host.EmptyFolder(QStringLiteral("niv")) + QStringLiteral("/out.z");
    KxRawReformatDriver driver(feedback, KxCoreServices::Get().GetReports(1));
    if (driver.ReformatLeicaSprinter(files, options, target) == 1) {
        KxNivFile written(feedback);
        if (written.Open(target.zFile, 1)) {
            KxNivRecord record;
            uint64_t line = 1;
            for (int code = written.Read(record, line); code >= 0; code = written.Read(record, ++line))
                kxfuzz::Require(code <= 99, "a record code has two digits");
            written.Close(0);
        }
    }
    host.ForgetReports();
    return 0;
}
