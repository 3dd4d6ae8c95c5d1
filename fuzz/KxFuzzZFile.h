#pragma once
// What the device converters' fuzz targets share: the input as a device file, a conversion through a reformat
// driver into a Z-file of an empty folder, both in memory where the system has one, and the check that the native
// raw or levelling file it wrote reads back to its end, every record code within 0 to 99.
#include "KxFuzzHost.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawfile/KxNivFile.h"
#include "rawfile/KxRawFile.h"

#include "app/KxCoreServices.h"
#include "utilities/KxFeedback.h"

namespace kxfuzz
{
/// Reads the written file back as a `File` (KxRawFile or KxNivFile) with records of `Record`.
template <typename File, typename Record>
void ReadZFileBack(const QString& path, KxFeedback& feedback)
{
    File written(feedback);
    if (!written.Open(path, 1))
        return;
    Record record;
    uint64_t line = 1;
    for (int code = written.Read(record, line); code >= 0; code = written.Read(record, ++line))
        Require(code <= 99, "a record code has two digits");
    written.Close(0);
}

/// Writes the input as `inputName`, runs `reformat` (driver, files, target) and reads a written file back.
template <typename File, typename Record, typename Reformat>
int ConvertInto(const uint8_t* data, size_t size, const QString& inputName, Reformat reformat)
{
    Host& host = Host::Get();
    QStringList files{host.WriteMemoryInput(data, size, inputName)};
    KxSilentFeedback feedback;
    KxRawReformatTarget target;
    // The driver replaces the Z-file through a new file that it flushes to disk: in memory, neither the file's
    // creation nor the flush waits for a disk.
    target.zFile = host.EmptyMemoryFolder(QStringLiteral("zfile")) + QStringLiteral("/out.z");
    target.report = 0;
    KxRawReformatDriver driver(feedback, KxCoreServices::Get().GetReports(1));
    if (reformat(driver, files, target) == 1)
        ReadZFileBack<File, Record>(target.zFile, feedback);
    host.ForgetReports();
    return 0;
}

/// A raw conversion into a native raw file.
template <typename Reformat>
int ConvertDeviceFile(const uint8_t* data, size_t size, const QString& inputName, Reformat reformat)
{
    return ConvertInto<KxRawFile, KxRawRecord>(data, size, inputName, reformat);
}

/// A levelling conversion into a native levelling file.
template <typename Reformat>
int ConvertLevellingFile(const uint8_t* data, size_t size, const QString& inputName, Reformat reformat)
{
    return ConvertInto<KxNivFile, KxNivRecord>(data, size, inputName, reformat);
}
} // namespace kxfuzz
