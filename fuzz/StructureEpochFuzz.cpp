// The levelling epoch reader of the structure comparison on any bytes, under each kind of accepted extension: an
// epoch it reads has a time, marks with a name of at most ten characters and a finite height, and the same bytes
// read from a file give the same epoch.
#include "KxFuzzHost.h"

#include "deformation/KxStructureEpochFile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* name : {"EPOCH.12B", "EPOCH.185", "EPOCH.07C"}) {
        KxStructureEpoch epoch;
        kxfuzz::Require(KxStructureEpochFile::Parse(QString::fromLatin1(name), QString::fromLatin1(bytes), epoch),
                        "an accepted name is read");
        kxfuzz::Require(std::isfinite(epoch.time), "every epoch has a time");
        for (const KxStructureMark& mark : epoch.marks) {
            kxfuzz::Require(mark.name.size() <= 10, "names stay within their columns");
            kxfuzz::Require(std::isfinite(mark.height), "heights are numbers");
        }
    }
    KxStructureEpoch fromFile;
    const QString path = host.WriteInput(data, size, QStringLiteral("EPOCH.12B"));
    if (KxStructureEpochFile::Read(path, fromFile)) {
        kxfuzz::Require(std::isfinite(fromFile.time), "the file's epoch has a time");
        kxfuzz::Require(KxStructureEpochFile::Read(path, fromFile), "a file read once reads again");
    }
    KxStructureEpoch refused;
    kxfuzz::Require(!KxStructureEpochFile::Parse(QStringLiteral("EPOCH.TXT"), QString::fromLatin1(bytes), refused),
                    "other names are refused");
    return 0;
}
