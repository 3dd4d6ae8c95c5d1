// The profile collection's native ".6" reader on any bytes: what it files is written, read into a new collection
// and written again; from then on reading and writing give the same bytes (the first save may still drop points
// whose flags the file cannot carry and join points that its four decimals put on one place).
#include "KxFuzzHost.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QString>

namespace
{
/// Goes on past every question (the line check's "Fortfahren"), so that refused lines reach the reader too.
class ProfilesStandardFuzzGoOn : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return -2; }
    void Note(const QString&, const QString&) override {}
};

QByteArray ProfilesStandardFuzzBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Reads the file into a new collection and writes it to `to`; the bytes written (empty when nothing was).
QByteArray ProfilesStandardFuzzCycle(const QString& from, const QString& to)
{
    KxProfilesFacade profiles(nullptr);
    ProfilesStandardFuzzGoOn goOn;
    profiles.LoadStandard(from, &goOn);
    QFile::remove(to);
    kxfuzz::Require(profiles.SaveStandard(to, 4, nullptr) == 1, "what was read can be written");
    return ProfilesStandardFuzzBytes(to);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString input = host.WriteInput(data, size, QStringLiteral("input.6"));
    const QString folder = host.EmptyFolder(QStringLiteral("profiles"));
    const QString first = folder + QStringLiteral("/first.6");
    const QString second = folder + QStringLiteral("/second.6");
    const QString third = folder + QStringLiteral("/third.6");
    if (ProfilesStandardFuzzCycle(input, first).isEmpty()) {
        host.ForgetReports();
        return 0;
    }
    const QByteArray written = ProfilesStandardFuzzCycle(first, second);
    kxfuzz::Require(ProfilesStandardFuzzCycle(second, third) == written, "a written file reads back to its bytes");
    host.ForgetReports();
    return 0;
}
