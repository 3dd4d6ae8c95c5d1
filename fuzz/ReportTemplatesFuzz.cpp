// The report template file "ORTELA.TPL" of any bytes as the standard template and as the global one: every
// visible section is loaded for output, each field it names is set twice (a text for "$" names, else a number)
// and the list lines are made. The store saved and read again keeps every visible section.
#include "KxFuzzHost.h"
#include "app/KxCoreServices.h"
#include "app/KxTplData.h"
#include "app/KxTplSection.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace
{
/// The names of the visible sections in the store's order.
QStringList TplFuzzSections(KxTplData& store)
{
    QStringList names;
    KxDataIterator it(&store, -1);
    while (KxDataSet* set = it.GetNextDataSet())
        names << set->GetName();
    return names;
}

/// The field names a section's lines refer to (<NAME> or <NAME*factor>).
QStringList TplFuzzFields(const KxTplSection& section)
{
    static const QRegularExpression reference(QStringLiteral("<([^<>*{}]+)(\\*[^<>]*)?>"));
    QStringList names;
    for (const QString& line : section.GetLines())
        for (const QRegularExpressionMatch& match : reference.globalMatch(line))
            names << match.captured(1);
    names.removeDuplicates();
    return names;
}

void TplFuzzOutput(KxTplData& store, const QString& name)
{
    KxTplSection* section = store.FindSection(name);
    if (!section || !store.LoadSection(name))
        return;
    const QStringList fields = TplFuzzFields(*section);
    for (const double value : {1234.56789, -0.000123}) {
        for (const QString& field : fields)
            store.SetValue(field, field.startsWith(u'$') ? KxTplData::kText : KxTplData::kNumeric, value,
                           QString::number(value));
    }
    QStringList lines;
    QList<unsigned> flags;
    store.MakeOutput(lines, flags, 1);
    kxfuzz::Require(lines.size() == flags.size(), "a flag for every list line");
    store.ResetValues();
}

void TplFuzzWrite(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    kxfuzz::Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "template file not written");
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString standard = host.WriteInput(data, size, QStringLiteral("ORTELA.GER"));
    const QString global = host.EmptyFolder(QStringLiteral("templates")) + QStringLiteral("/ORTELA.TPL");
    TplFuzzWrite(global, data, size);
    // No report writer owns the stores: their notes go nowhere.
    KxReports* const noReports = nullptr;
    KxTplData store(noReports, KxCoreServices::Get());
    store.RemoveAll(1);
    store.SetFileNames(standard, global, QString(), QString(), 0);
    store.Load();
    const QStringList sections = TplFuzzSections(store);
    for (const QString& name : sections)
        TplFuzzOutput(store, name);
    store.SetModified(1);
    store.SaveData();
    // The store reads its files again in place of a second store on them: a store built anew would only check the
    // folders and load the installed templates once more before it is pointed at the same files.
    store.RemoveAll(1);
    store.Load();
    kxfuzz::Require(TplFuzzSections(store) == sections, "a saved template keeps its sections");
    host.ForgetReports();
    return 0;
}
