#include "objects/KxObjectTypes.h"

#include "app/KxCoreServices.h"
#include "files/KxFile.h"
#include "files/KxFileName.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <algorithm>

namespace
{
const kxw::ResourceRegistry::StringEntry kStringsObjectTypes[] = {
    {5691, "Keine Linienverbindung|Verbinde zum benannten Punkt|Linien-Nummer|Linien-Steuerung 1-2...2-3|Negative "
           "Punktart nach vorne verbinden|Negative Punktart nach hinten verbinden"},
    {6930, "!  Tabelle der Objektarten auf Datei %s."},
    {6931, "!|!  Jedem Punkt und jeder Linie kann eine Objektart zugeordnet werden,              |!  wobei an Stelle "
           "von Ziffern auch Buchstaben verwendet werden dürfen.|!  Jede Objektart kann einen eigenen Satz von "
           "Attributdefinitionen enthalten.|!  Falls zu einer Objektart keine Attribute definiert werden, werden die "
           "Attribut-|!  definitionen der Standard-Objektart '' verwendet.|"},
    {6932, "!|!   1. Feld: Objektart (auch Buchstaben sind zulässig)|!   2. Feld: Symbolname (01-99, sonst "
           "selbstdefiniert)|!   3. Feld: Symbolgröße (cm)|!   4. Feld: Symboldrehung (Altgrad)|!   5. Feld: Linientyp "
           "(0=von Layer, 1-6, sonst selbstdefiniert)|!   6. Feld: Splinegenerierung (0/1)|!   7. Feld: Füllmuster (0 "
           "= keines, sonst Name)|!   8. Feld: Faktor des Füllmusters (bezogen auf den Plan)|!   9. Feld: Drehung des "
           "Füllmusters (in Altgrad)|!  10. Feld: Farbe (Von Layer = -1, sonst RGB-Nummer)|!  11. Feld: Strichstärke "
           "(Von Layer = -1, 0-9)|!  12. Feld: Kurzbezeichnung |!  13. Feld: Bedeutung   |!  14. Feld: Layer|!  "
           "15.-30. Feld: Attribute / Attributtypen (bis zu 8)|"},
    {6933, "|99|0.10|0.00|0|0|0|1.00|0.00|-1|-1||Default Code|LAYER0"},
    {6934, "|99|0.10|0.00|0|0|STANDARD|0.20|45.00|-1|-1||Default Code|LAYER0"},
    {6935, "Objektart %s"},
    {6936, "Bei der Objektart %s wurde die Attributbezeichnung %s mehrfach vergeben.\n\nEs sind jedoch nur eindeutige "
           "Attributbezeichnungen erlaubt. Die Attributbezeichnung wird automatisch angepasst und lautet nun "
           "%s.\n\nAlle weiteren mehrfachen Attributbezeichnungen werden ebenso behandelt."},
    {6940, "Punktart"},
    {6941, "Aktueller Vorgang: Laden der Objektarten"},
    {6942, "Lade Objektarten..."},
    {6953, "Objektart"},
    {6958, "Frei|Durchmesser|Datum|Zeit|Bouguer-Anomalie|Std.abw. Rechts|Std.abw. Hoch|Std.abw. Höhe|Abstand|"
           "Schwerewert|"},
    {7042, "Nicht definiert|Nicht definiert (%d)"},
    {7064, "Gemischt"},
};

constexpr unsigned kObjTypesFileHeaderId = 6930;
constexpr unsigned kObjTypesCommentId = 6931;
constexpr unsigned kObjTypesFieldsId = 6932;
constexpr unsigned kObjTypesBuiltInId = 6933;
constexpr unsigned kObjTypesLoadInfoId = 6941;
constexpr unsigned kObjTypesLoadProgressId = 6942;
constexpr int kObjTypesFileScopes = 2 | 4 | 8;
constexpr int kObjTypesWriteKept = 2;

void RegisterStringsObjectTypes(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsObjectTypes);
}

KxObjectType* ObjTypeOfData(const void* data)
{
    return static_cast<KxObjectType*>(const_cast<void*>(data));
}

/// Writes a string as lines, cut at every "|"; the text after the last "|" is not written.
void WriteObjTypesText(KxFile& file, unsigned stringId)
{
    const QStringList parts = kxw::StringTable::Load(stringId).split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        file.Write(parts.at(i), kObjTypesWriteKept);
}
} // namespace

KXW_REGISTER_RESOURCES(KxObjectTypes)
{
    RegisterStringsObjectTypes(r);
}

KxObjectTypes::KxObjectTypes(int load, KxFeedback* feedback)
{
    SetFeedback(feedback);
    SetIgnoreCase(1);
    SetScopes(kObjTypesFileScopes);
    SetTempScope();
    SetWrite(kObjTypesFileScopes);
    if (load) {
        SetFileNames(QStringLiteral("OBJTYPE.DAT"), 1, 1);
        LoadObjectTypes();
    }
    GetLinecodes(m_lineCodes);
    m_editNewTypes = 1;
    m_pendingSaves = 0;
}

KxObjectTypes::~KxObjectTypes()
{
    SaveData(1);
    CleanUp(1);
}

std::unique_ptr<KxObjectTypes> KxObjectTypes::CopyObjectTypes()
{
    auto copy = std::make_unique<KxObjectTypes>(0);
    copy->Copy(*this);
    copy->InvalidateLookup();
    copy->UpdateDefObjTypePointers();
    copy->SetVisibilityModified(0);
    return copy;
}

void KxObjectTypes::LoadObjectTypes()
{
    const int editNewTypes = m_editNewTypes;
    m_editNewTypes = 0;
    SetInfoText(kxw::StringTable::Load(kObjTypesLoadInfoId));
    LoadData(kObjTypesLoadProgressId);
    InvalidateLookup();
    KxDataSet* standard = GetDataSet(QString(), -1);
    if (!standard || standard->GetScope() != kLocal) AddNewObjectType(QString(), kLocal, 1);
    SetInfoText(QString());
    UpdateDefObjTypePointers();
    m_editNewTypes = editNewTypes;
}

KxObjectTypes::Mark KxObjectTypes::MarkTypes()
{
    return Mark{KxDataMark(*this), GetModified(), m_pendingSaves};
}

void KxObjectTypes::ForgetTypesSince(const Mark& mark)
{
    if (mark.sets.DeleteAddedSince() == 0) return;
    InvalidateLookup();
    SetModified(mark.modified);
    m_pendingSaves = mark.pendingSaves;
}

int KxObjectTypes::SaveData(int onlyIfPending)
{
    const int pending = m_pendingSaves;
    m_pendingSaves = 0;
    if (onlyIfPending && pending == 0) return 1;
    return KxData::SaveData();
}

// ---- Types --------------------------------------------------------------------------------------------------

KxObjectType* KxObjectTypes::GetObjectType(const QString& code, int create, int convert)
{
    QString key = code.trimmed();
    if (convert) key = KxObjectType::ConvertCode(key);
    const QString folded = key.toCaseFolded();
    if (KxObjectType* known = m_lookup.value(folded)) return known;
    if (KxDataSet* set = GetDataSet(key, -1)) {
        KxObjectType* type = ObjTypeOfData(set->GetData());
        m_lookup.insert(folded, type);
        return type;
    }
    return create ? AddNewObjectType(key, -1, convert) : nullptr;
}

std::unique_ptr<KxObjectType> KxObjectTypes::CreateNewObjectType(const QString& code)
{
    if (code.isEmpty()) return nullptr;
    auto type = std::make_unique<KxObjectType>();
    type->SetFeedback(&Feedback());
    type->SetDefault(GetDefaultParameters());
    type->SetCode(code, 1, 1);
    type->SetDefaultObjType(GetDefObjectType(1));
    return type;
}

KxObjectType* KxObjectTypes::AddNewObjectType(const QString& code, int scope, int convert)
{
    auto type = std::make_unique<KxObjectType>();
    type->SetFeedback(&Feedback());
    type->SetDefault(GetDefaultParameters());
    type->SetCode(code, 1, convert);
    type->SetDefaultObjType(GetDefObjectType(0));
    if (m_editNewTypes == 1) {
        // A cancelled dialog asks no more until the flag is set again; the type is added all the same.
        if (!type->Edit(0, &scope, Feedback()))
            m_editNewTypes = 0;
        else if (scope < 0)
            scope = GetDefaultScope(0);
    }
    const int target = scope < 0 ? GetDefaultScope(1) : scope;
    if (target <= kLocal) ++m_pendingSaves;
    KxObjectType* added = type.get();
    if (!AddTypeDataSet(std::move(type), target)) return nullptr;
    return added;
}

int KxObjectTypes::AddObjectType(std::unique_ptr<KxObjectType> type, int scope)
{
    type->SetDefaultObjType(GetDefObjectType(1));
    const int target = scope == -1 ? GetDefaultScope(0) : scope;
    if (target <= kLocal) ++m_pendingSaves;
    return AddTypeDataSet(std::move(type), target);
}

int KxObjectTypes::AddTypeDataSet(std::unique_ptr<KxObjectType> type, int scope)
{
    InvalidateLookup();
    const QString code = type->GetCode();
    const int added =
        scope == kTemporary ? AddTempDataSet(code, type.get(), 1) : AddDataSet(code, scope, type.get(), 1);
    if (added) type.release();
    return added;
}

std::unique_ptr<KxObjectType> KxObjectTypes::GetFreeObjectType()
{
    QString last = GetDataSets().empty() ? QString() : GetDataSets().rbegin()->second.GetName();
    IncrementName(last);
    auto type = std::make_unique<KxObjectType>();
    type->SetFeedback(&Feedback());
    type->SetDefault(GetDefaultParameters());
    type->SetDefaultObjType(GetDefObjectType(1));
    type->SetCode(last, 0, 1);
    return type;
}

QString KxObjectTypes::GetCodeOfDxfLayer(const QString& layerName)
{
    for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1)) {
        const KxObjectType* type = ObjTypeOfData(set->GetData());
        if (type->GetLayerName() == layerName) return type->GetCode();
    }
    const KxObjectType* standard = GetDefObjectType(0);
    return standard ? standard->GetCode() : QString();
}

int KxObjectTypes::GetMaxAttCount()
{
    int most = 0;
    for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1))
        most = std::max(most, ObjTypeOfData(set->GetData())->GetAttributeCount(1));
    return most;
}

QString KxObjectTypes::GetDefaultParameters()
{
    if (!m_defaultParameters.isEmpty()) return m_defaultParameters;
    if (KxDataSet* set = GetDataSet(QString(), -1)) return ObjTypeOfData(set->GetData())->GetDefinition();
    return kxw::StringTable::Load(kObjTypesBuiltInId);
}

int KxObjectTypes::EditNewObjectTypes(int on)
{
    const int previous = m_editNewTypes;
    m_editNewTypes = on;
    m_editScope = -1;
    return previous;
}

void KxObjectTypes::UpdateLayerPointers(KxLayers* layers)
{
    for (const auto& entry : GetDataSets()) {
        KxObjectType* type = ObjTypeOfData(entry.second.GetData());
        const QString name = type->GetLayerName();
        KxLayer* layer = layers && !name.isEmpty() ? layers->GetLayer(name, 0) : nullptr;
        if (layer) type->SetLayer(layer);
    }
}

void KxObjectTypes::GrowAttributeSlots(int count)
{
    for (const auto& entry : GetDataSets())
        ObjTypeOfData(entry.second.GetData())->GrowAttributeSlots(count);
}

void KxObjectTypes::UpdateDefObjTypePointers()
{
    KxObjectType* standard = GetDefObjectType(1);
    for (const auto& entry : GetDataSets())
        ObjTypeOfData(entry.second.GetData())->SetDefaultObjType(standard);
}

// ---- KxData -------------------------------------------------------------------------------------------------

int KxObjectTypes::AddDataSet(KxDataSet* set)
{
    InvalidateLookup();
    return KxData::AddDataSet(set);
}

int KxObjectTypes::AddDataSet(const QString& name, int scope, void* data, int visible)
{
    InvalidateLookup();
    return KxData::AddDataSet(name, scope, data, visible);
}

void KxObjectTypes::DeleteData(void* data)
{
    InvalidateLookup();
    delete ObjTypeOfData(data);
}

void* KxObjectTypes::CopyData(const void* data) const
{
    return KxObjectType::Copy(ObjTypeOfData(data));
}

int KxObjectTypes::CompareData(const void* a, const void* b) const
{
    return KxObjectType::CompareTo(*ObjTypeOfData(a), *ObjTypeOfData(b));
}

int KxObjectTypes::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    QString text;
    if (!ReadRecordLine(file, line, text)) return 0;
    auto type = std::make_unique<KxObjectType>(text, &Feedback());
    set->SetName(type->GetCode());
    set->SetData(type.release());
    return 1;
}

void KxObjectTypes::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    file.Write(ObjTypeOfData(set->GetData())->GetDefinition(), kObjTypesWriteKept);
}

void KxObjectTypes::SaveComment(KxFile& file, int scope)
{
    const QString rule = u'!' + QString(98, u'-');
    file.Write(rule, kObjTypesWriteKept);
    file.Write(kxw::Format(kxw::StringTable::Load(kObjTypesFileHeaderId), GetFileName(scope)), kObjTypesWriteKept);
    WriteObjTypesText(file, kObjTypesCommentId);
    WriteObjTypesText(file, kObjTypesFieldsId);
    file.Write(rule, kObjTypesWriteKept);
}
