#pragma once
// What the device converters' fuzz targets share: the input as a device file, a conversion through the reformat
// driver into a Z-file of an empty folder, and the check that the Z-file it wrote reads back as a native raw
// file to its end, every record code within 0 to 99.
#include "KxFuzzHost.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawfile/KxNivFile.h"
#include "rawfile/KxRawFile.h"

#include "app/KxCoreServices.h"
#include "utilities/KxFeedback.h"

namespace kxfuzz
{
inline void ReadZFileBack(const QString& path, KxFeedback& feedback)
{
    KxRawFile written(feedback);
    if (!written.Open(path, 1))
        return;
    KxRawRecord record;
    uint64_t line = 1;
    for (int code = written.Read(record, line); code >= 0; code = written.Read(record, ++line))
        Require(code <= 99, "a record code has two digits");
    written.Close(0);
}

/// Writes the input as `inputName`, runs `reformat` (driver, files, target) and reads a written Z-file back.
template <typename Reformat>
int ConvertDeviceFile(const uint8_t* data, size_t size, const QString& inputName, Reformat reformat)
{
    Host& host = Host::Get();
    QStringList files{host.WriteInput(data, size, inputName)};
    KxSilentFeedback feedback;
    KxRawReformatTarget target;
    target.zFile = host.EmptyFolder(QStringLiteral("zfile")) + QStringLiteral("/out.z");
    target.report = 0;
    KxRawReformatDriver driver(feedback, KxCoreServices::Get().GetReports(1));
    if (reformat(driver, files, target) == 1)
        ReadZFileBack(target.zFile, feedback);
    host.ForgetReports();
    return 0;
}
/// The levelling file a conversion wrote reads back to its end, every record code within 0 to 99.
inline void ReadLevellingFileBack(const QString& path, KxFeedback& feedback)
{
    KxNivFile written(feedback);
    if (!written.Open(path, 1))
        return;
    KxNivRecord record;
    uint64_t line = 1;
    for (int code = written.Read(record, line); code >= 0; code = written.Read(record, ++line))
        Require(code <= 99, "a record code has two digits");
    written.Close(0);
}

/// As ConvertDeviceFile for the levelling drivers: the levelling file written is read back.
template <typename Reformat>
int ConvertLevellingFile(const uint8_t* data, size_t size, const QString& inputName, Reformat reformat)
{
    Host& host = Host::Get();
    QStringList files{host.WriteInput(data, size, inputName)};
    KxSilentFeedback feedback;
    KxRawReformatTarget target;
    target.zFile = host.EmptyFolder(QStringLiteral("zfile")) + QStringLiteral("/out.z");
    KxRawReformatDriver driver(feedback, KxCoreServices::Get().GetReports(1));
    if (reformat(driver, files, target) == 1)
        ReadLevellingFileBack(target.zFile, feedback);
    host.ForgetReports();
    return 0;
}
} // namespace kxfuzz
