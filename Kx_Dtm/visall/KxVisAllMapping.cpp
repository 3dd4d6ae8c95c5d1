/*
 * Joins the project's object types with the VIS-All symbol, profile, sizes and colour each is
 * exported with. Rows are texts of seven fields parted by "|": code, symbol, symbol height,
 * rotation, profile, profile height, colour; the dialog's list rows carry the description as an
 * extra second field. ObjectTypesOf supplies the types, SetTemplates or QueryTemplates the names
 * VIS-All offers, BuildMappingTable then makes the table, and SaveRows takes edited list rows
 * back. m_stored runs parallel to m_types, one row per type at the same index, and these steps
 * share it.
 */
#include "visall/KxVisAllMapping.h"

#include "files/KxData.h"
#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "visall/KxVisAllAutomation.h"
#include "visall/KxVisAllProvider.h"

#include <algorithm>

namespace kxvisallmapping
{
// The constructor splits this at the bar: the first part is the fallback symbol, the second the
// fallback profile.
const char16_t* const kDefaultNamesText = u"Topo-Kataster-Polygonpunkt|Rund-Kreis";
const char16_t* const kReplacedHeadingText =
    u"Folgende Symbol- bzw. Profildefinitionen konnten nicht geladen werden und wurden durch Standardwerte ersetzt:\n";
// The first %s takes the name that was asked for, the second its replacement; CheckedName fills
// them in that order.
const char16_t* const kSymbolReplacedText = u"\nSymbol \"%s\" wurde durch \"%s\" ersetzt.";
const char16_t* const kProfileReplacedText = u"\nProfil \"%s\" wurde durch \"%s\" ersetzt.";
const char16_t* const kGoOnQuestionText = u"\n\nWollen sie fortfahren? | &Ja | &Nein";

const char* const kTemplateStoreClass = "{1674949A-41D1-4B13-9D93-6487C40D74C1}";
const char* const kTemplateStoreIid = "{787D9107-B5B7-42E8-8B4F-4BF03D3E7D5F}";
const char* const kEnumeratorIid = "{03585722-10D5-4E13-84FD-AD90B4334C6B}";
// The template categories of the symbols and of the profiles.
const int kSymbolCategory = 28;
const int kProfileCategory = 514;

constexpr int Slot(int method)
{
    return KxVisAllAutomation::Slot(method);
}

// Rows may be shorter than seven fields; a field past the end reads as empty text.
QString FieldOf(const QStringList& fields, int index)
{
    return index < fields.size() ? fields[index] : QString();
}

// The first row whose first field is the key.
QString FirstRowOf(const QStringList& rows, const QString& key)
{
    // With duplicate keys the first row wins; no match gives an empty text, which the callers take
    // as "no row".
    for (const QString& row : rows)
        if (row.section(u'|', 0, 0) == key)
            return row;
    return QString();
}

int IsOffered(const QStringList& templates, const QString& name)
{
    // Template entries read name|key|path, so just the part before the first bar is compared, and
    // it must match exactly, case included.
    return std::any_of(templates.begin(), templates.end(),
                       [&](const QString& entry) { return entry.section(u'|', 0, 0) == name; })
               ? 1
               : 0;
}

// Releases the object at the end of the scope.
class Released
{
public:
    explicit Released(KxVisAllAutomation* object) : m_object(object) {}
    // A copy would give the same reference back twice.
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    ~Released()
    {
        if (m_object)
            m_object->Release();
    }

private:
    KxVisAllAutomation* m_object;
};
} // namespace kxvisallmapping

std::vector<KxVisAllMapping::ObjectType> KxVisAllMapping::ObjectTypesOf(KxObjectTypes& table)
{
    std::vector<ObjectType> types;
    // The first argument 1 starts the walk over the table, 0 continues it.
    for (KxDataSet* set = table.GetNextDataSet(1, -1); set; set = table.GetNextDataSet(0, -1))
    {
        const auto* type = static_cast<const KxObjectType*>(set->GetData());
        if (!type)
            continue;
        // A pen with a colour of its own keeps its low 24 bits and bit 30, so 0x41123456 becomes
        // 0x40123456. Otherwise the layer's colour counts with 24 bits, and a type without a layer
        // gets 0.
        const std::uint32_t pen = type->GetPen();
        const std::uint32_t color = KxLayer::HasRgbColor(pen) ? (pen & 0x40FFFFFFu)
                                    : type->GetLayer()     ? (type->GetLayer()->GetColor() & 0xFFFFFFu)
                                                           : 0u;
        types.push_back({type->GetCode(), type->GetDescription(), color});
    }
    return types;
}

QStringList KxVisAllMapping::ReadDefaults(const QString& path, const std::vector<ObjectType>& types)
{
    QStringList rows;
    KxFile file;
    if (!file.Open(path, 0))
        return rows;
    QString text;
    // Reads on until Read gives a negative result. Lines starting with "!" and codes the project
    // does not have are left out.
    for (std::uint64_t number = 1; file.Read(text, number, 0) >= 0; ++number)
    {
        if (text.startsWith(u'!'))
            continue;
        const QStringList fields = text.trimmed().split(u'|');
        const bool known = std::any_of(types.begin(), types.end(),
                                       [&](const ObjectType& type) { return type.code == fields[0]; });
        if (!known)
            continue;
        // Pads or cuts each row to seven fields, so "A|B" becomes "A|B|||||".
        QStringList row{fields[0]};
        for (int f = 1; f < 7; ++f)
            row << kxvisallmapping::FieldOf(fields, f);
        rows << row.join(u'|');
    }
    file.Close(1);
    return rows;
}

QString KxVisAllMapping::KeyOf(const QString& code)
{
    // A type with an empty code is stored under the yen sign. Loading and SaveRows must build the
    // key the same way, or saved rows would not be found again.
    return code.isEmpty() ? QString(QChar(0x00A5)) : code;
}

KxVisAllMapping::KxVisAllMapping(std::vector<ObjectType> types) : m_types(std::move(types))
{
    const QString names = kxw::LoadString(kDefaultNames);
    m_defaultSymbol = names.section(u'|', 0, 0);
    m_defaultProfile = names.section(u'|', 1, 1);
    // Sized at once because the rows are later written by type index.
    m_stored = QStringList(static_cast<qsizetype>(m_types.size()));
}

void KxVisAllMapping::SetTemplates(const QStringList& symbols, const QStringList& profiles)
{
    m_symbols = symbols;
    m_profiles = profiles;
    // Keeps a later QueryTemplates from overwriting the lists handed in here.
    m_haveTemplates = 1;
}

void KxVisAllMapping::QueryTemplates(KxVisAllProvider* provider)
{
    using namespace kxvisallmapping;
    if (m_haveTemplates)
        return;
    // Set before the attempt, so a missing provider or a refusing store is not asked again.
    m_haveTemplates = 1;
    KxVisAllAutomation* store =
        provider ? provider->CreateObject(QLatin1String(kTemplateStoreClass), QLatin1String(kTemplateStoreIid))
                 : nullptr;
    if (!store)
        return;
    // Stands outside the try block, so the store is given back on success, on refusal and when
    // another exception passes through.
    Released release(store);
    try
    {
        store->Invoke(Slot(1), "Prepare", {});
        QStringList symbols = QueryCategory(store, kSymbolCategory);
        QStringList profiles = QueryCategory(store, kProfileCategory);
        m_symbols = symbols;
        m_profiles = profiles;
    }
    catch (const KxVisAllError&)
    {
        // A store that refuses leaves the lists empty: every stored name then stays as it is.
        m_symbols.clear();
        m_profiles.clear();
    }
}

QStringList KxVisAllMapping::QueryCategory(KxVisAllAutomation* store, int category)
{
    using namespace kxvisallmapping;
    const QString language = QStringLiteral("German");
    KxVisAllAutomation* items = store->InvokeObject(Slot(2), "GetEnumerator", {category});
    // No object counts as a refusal here; the throw ends the query, and QueryTemplates then
    // empties both lists.
    if (!items)
        throw KxVisAllError(QLatin1String(kEnumeratorIid));
    Released releaseItems(items);
    KxVisAllAutomation* enumerator = items->QueryInterface(QLatin1String(kEnumeratorIid));
    if (!enumerator)
        throw KxVisAllError(QLatin1String(kEnumeratorIid));
    Released releaseEnumerator(enumerator);
    QStringList entries;
    enumerator->Invoke(Slot(1), "MoveFirst", {});
    // An empty answer reads as false and ends the loop.
    while (enumerator->Invoke(Slot(3), "IsValid", {}).value(0).toBool())
    {
        const QString key = enumerator->Invoke(Slot(4), "GetKey", {}).value(0).toString();
        const QString path = store->Invoke(Slot(3), "GetTemplatePath", {key}).value(0).toString();
        const QString name = store->Invoke(Slot(5), "GetTemplateName", {key, language}).value(0).toString();
        // The name comes first because the sort below and IsOffered go by it.
        entries << name + u'|' + key + u'|' + path;
        enumerator->Invoke(Slot(2), "MoveNext", {});
    }
    entries.sort();
    return entries;
}

QString KxVisAllMapping::CheckedName(const QString& name, const QStringList& templates, const QString& fallback,
                                     unsigned textId, int& replaced)
{
    // Without any template VIS-All was not reached: the names cannot be judged and stay.
    if (templates.isEmpty() || kxvisallmapping::IsOffered(templates, name))
        return name;
    // Appends to the text that BuildMappingTable began with the heading. The flag is only ever set
    // here, so one flag gathers the result over all rows.
    m_replaced += kxw::Format(kxw::LoadString(textId), name, fallback);
    replaced = 1;
    return fallback;
}

void KxVisAllMapping::BuildMappingTable(int show, int load, const QMap<QString, QString>& stored,
                                        KxFeedback& feedback)
{
    using namespace kxvisallmapping;
    m_table.clear();
    if (load == 1)
    {
        m_stored = QStringList(static_cast<qsizetype>(m_types.size()));
        for (std::size_t i = 0; i < m_types.size(); ++i)
        {
            const QString key = KeyOf(m_types[i].code);
            // The defaults row comes first and a stored row for the same key then overrides it; a
            // type found in neither keeps an empty row and is filled by FormatRow below.
            m_stored[i] = FirstRowOf(m_defaults, key);
            const auto it = stored.find(key);
            if (it != stored.end())
                m_stored[i] = it.value();
        }
    }
    m_replaced = kxw::LoadString(kReplacedHeading);
    int replaced = 0;
    for (std::size_t i = 0; i < m_types.size(); ++i)
    {
        // A skipped type is missing from the table but keeps its entry in m_stored, so SaveRows
        // still writes it.
        if (m_onlyUsed && !m_usedCodes.contains(m_types[i].code))
            continue;
        QString row;
        if (load == 1 && !m_stored[i].isEmpty())
        {
            const QStringList fields = m_stored[i].split(u'|');
            const QString symbol = CheckedName(FieldOf(fields, 1), m_symbols, m_defaultSymbol, kSymbolReplaced, replaced);
            const QString profile =
                CheckedName(FieldOf(fields, 4), m_profiles, m_defaultProfile, kProfileReplaced, replaced);
            // Replaced names go into the table row alone; m_stored keeps the names as they were
            // loaded.
            row = QStringList{fields[0], symbol, FieldOf(fields, 2), FieldOf(fields, 3), profile, FieldOf(fields, 5),
                              FieldOf(fields, 6)}
                      .join(u'|');
        }
        else
        {
            QStringList fields = FormatRow(i).split(u'|');
            // Drops the description, which FormatRow puts second, to get back to the seven stored
            // fields.
            fields.removeAt(1);
            row = fields.join(u'|');
            m_stored[i] = row;
        }
        m_table << row;
    }
    if (show == 1 && replaced)
        feedback.Ask(QStringLiteral("VISAllDlg"), 0, 1090, 0, m_replaced);
    // When a replacement happened without being shown, the text stays in m_replaced; otherwise it
    // is emptied.
    if (show == 1 || !replaced)
        m_replaced.clear();
}

QString KxVisAllMapping::FormatRow(std::size_t index)
{
    using namespace kxvisallmapping;
    const ObjectType& type = m_types[index];
    QString symbol = m_defaultSymbol;
    QString profile = m_defaultProfile;
    double symbolHeight = 3.0, rotation = 0.0, profileHeight = 0.05;
    qint64 color = type.color;
    // Overwrites all six values at once: an empty or missing number becomes 0, not the preset
    // above.
    const auto take = [&](const QString& row) {
        const QStringList fields = row.split(u'|');
        symbol = FieldOf(fields, 1);
        symbolHeight = FieldOf(fields, 2).toDouble();
        rotation = FieldOf(fields, 3).toDouble();
        profile = FieldOf(fields, 4);
        profileHeight = FieldOf(fields, 5).toDouble();
        color = FieldOf(fields, 6).toLongLong();
    };
    if (m_reset == 1)
    {
        const QString row = FirstRowOf(m_defaults, type.code);
        if (!row.isEmpty())
            take(row);
    }
    else
        for (const QString& row : m_stored)
            if (!row.isEmpty() && row.section(u'|', 0, 0) == type.code)
                take(row);
    // With no row found, code W, description Wall and colour 0 give
    // "W|Wall|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|0". Symbol height and rotation
    // keep one decimal, so 2.34 comes back as 2.3.
    return kxw::Format(QStringLiteral("%s|%s|%s|%.1f|%.1f|%s|%.2f|%d"), type.code, type.description, symbol,
                       symbolHeight, rotation, profile, profileHeight, static_cast<int>(color));
}

QMap<QString, QString> KxVisAllMapping::SaveRows(const QStringList& listRows)
{
    m_table.clear();
    for (const QString& listRow : listRows)
    {
        QStringList fields = listRow.split(u'|');
        if (fields.size() > 1)
            fields.removeAt(1);
        const QString row = fields.join(u'|');
        m_table << row;
        // Finds the row by its code, so BuildMappingTable must have filled m_stored before.
        for (QString& storedRow : m_stored)
            if (storedRow.section(u'|', 0, 0) == fields[0])
            {
                storedRow = row;
                break;
            }
    }
    QMap<QString, QString> section;
    // Goes over all types, not just the listed ones, so types without a list row keep their former
    // row in the section.
    for (std::size_t i = 0; i < m_types.size(); ++i)
        section.insert(KeyOf(m_types[i].code), m_stored[i]);
    return section;
}

KXW_REGISTER_RESOURCES(KxVisAllMapping)
{
    using namespace kxvisallmapping;
    // The ids must be the ones the class passes to LoadString, which is how these texts are found
    // again.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(KxVisAllMapping::kDefaultNames), QString::fromUtf16(kDefaultNamesText));
    r.AddString(module, static_cast<int>(KxVisAllMapping::kReplacedHeading), QString::fromUtf16(kReplacedHeadingText));
    r.AddString(module, static_cast<int>(KxVisAllMapping::kSymbolReplaced), QString::fromUtf16(kSymbolReplacedText));
    r.AddString(module, static_cast<int>(KxVisAllMapping::kProfileReplaced), QString::fromUtf16(kProfileReplacedText));
    r.AddString(module, static_cast<int>(KxVisAllMapping::kGoOnQuestion), QString::fromUtf16(kGoOnQuestionText));
}
