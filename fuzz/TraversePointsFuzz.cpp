// The point list of a traverse (KxTraversePointFile) of any bytes: the names it reads are written into a new list,
// which reads back to the same names; appended once more, the list holds them twice.
#include "KxFuzzHost.h"
#include "traverse/KxTraversePointFile.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.txt"));
    QStringList names;
    if (!KxTraversePointFile::Read(path, names)) {
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(names.size() <= static_cast<qsizetype>(size), "no more names than bytes");
    const QString copy = host.EmptyFolder(QStringLiteral("traverse")) + QStringLiteral("/points.txt");
    QStringList again;
    if (!KxTraversePointFile::Write(copy, names, false)) {
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(KxTraversePointFile::Read(copy, again), "a written point list reads");
    kxfuzz::Require(again == names, "a written point list holds the same names");
    if (KxTraversePointFile::Write(copy, names, true)) {
        kxfuzz::Require(KxTraversePointFile::Read(copy, again), "an appended point list reads");
        kxfuzz::Require(again == names + names, "an appended point list holds the names twice");
    }
    host.ForgetReports();
    return 0;
}
