// A profile observation date file of any bytes in the project folder: every station of a line asked gives its
// trimmed date or "Kein Wert", and a second question gives the same answer.
#include "KxFuzzHost.h"
#include "files/KxFolders.h"
#include "plangen/KxPlanVars.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    KxFolders* folders = KxServices::Get().GetFolders();
    if (!folders) return 0;
    const QString path = folders->GetCurFolder(0, 1) + QStringLiteral("PROFDATE.DAT");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    KxPlanVars vars(0);
    const QString text = kxfuzz::TextOf(data, size);
    for (const QString& line : text.split(u'\n')) {
        const double station = GetDouble(line.section(u'|', 0, 0));
        const QString date = vars.GetPrfObsDate(station);
        kxfuzz::Require(date == date.trimmed(), "a date is trimmed");
        kxfuzz::Require(vars.GetPrfObsDate(station) == date, "a date is read once");
    }
    QFile::remove(path);
    host.ForgetReports();
    return 0;
}
