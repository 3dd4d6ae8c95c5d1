// A plan text fields file of any bytes, read as the local "PLANVARS.DAT" and written back: every field read keeps
// the value between its first and second "=", and what was written reads back as the same fields; a save that
// is refused writes nothing.
#include "KxFuzzHost.h"
#include "plangen/KxPlanVars.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("PLANVARS.DAT"));
    const QString copy = path + QStringLiteral(".OUT");
    QFile::remove(copy);
    KxPlanVars vars(0);
    vars.SetFileNames(QString(), QString(), QString(), path, 0);
    vars.LoadData(0);
    QStringList names;
    for (KxDataSet* set = vars.GetNextDataSet(1, -1); set; set = vars.GetNextDataSet(0, -1)) {
        names << set->GetName();
        kxfuzz::Require(!static_cast<const QString*>(set->GetData())->contains(u'='), "a value holds no \"=\"");
    }
    vars.SetFileNames(QString(), QString(), QString(), copy, 0);
    vars.SetModified(1);
    // A field that would not read back (a CR in it, a name beginning with "!") is refused with the whole save.
    if (vars.SaveData() != 1) {
        kxfuzz::Require(!QFile::exists(copy), "a refused save writes nothing");
        host.ForgetReports();
        return 0;
    }
    KxPlanVars reread(0);
    reread.SetFileNames(QString(), QString(), QString(), copy, 0);
    reread.LoadData(0);
    for (const QString& name : names)
        kxfuzz::Require(reread.GetValue(name) && *reread.GetValue(name) == *vars.GetValue(name),
                        "a written field reads back");
    host.ForgetReports();
    return 0;
}
