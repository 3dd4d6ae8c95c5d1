/*
 * Manages the table of line types: it loads them from the scope files, adds the built-in types 1
 * to 6 and finds or makes types by name or number. Loading keeps the geometry as text lines;
 * ExpandGeometry later turns them into draw items, and m_expanded tells SaveDataSet which of the
 * two forms to write. The table owns one KxLineTypeDC, to which its types hold plain pointers, so
 * each path that adds or copies a type must set that pointer. Unknown names lead to temporary
 * types, and counters limit the messages about them to the first case.
 */
#include "objects/KxLineTypes.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <vector>

namespace
{
const KxDataSetTableString kStringsLineTypes[] = {
    {5370, "Fehler in Datei %s Zeile %Id: Bitte korrigieren Sie den Fehler und laden Sie die Linien erneut."},
    {5371, "Das Linienmuster %s ist unbekannt.\n\nDas Linienmuster wird mit der Standarddarstellung temporär "
           "angelegt. Mit dem Linieneditor können Sie die Darstellung des Linienmusters anpassen.\n\nAlle weiteren "
           "unbekannten Linienmuster werden ebenso behandelt."},
    {5372, "Das Muster der neuen Linie %s verursacht eine (indirekte) Selbstreferenzierung im aktuellen Linienmuster "
           "%s.\nDie Linie wird nicht zum aktuellen Linienmuster hinzugefügt!"},
    {5373, "Beim Laden wurde das negative Linienmuster %d gefunden.\nPolylinien mit negativem Linienmuster wurden "
           "bislang durch einen Spline ausgerundet. Dieser Mechanismus wird jetzt nicht mehr unterstützt. Daher wird "
           "der Linientyp %d verwendet.\n\nAlle weiteren Polylinien mit negativen Linientypen werden ebenso "
           "behandelt.\n\nTipp: Über 'Bearbeiten / Polylinie / Spline' können Sie selektierte Linien in Splines "
           "umwandeln."},
    {5374, "Aktueller Vorgang: Laden der Linienmuster"},
};

constexpr unsigned kLineTypesFileIndex = 2;
constexpr unsigned kLineTypesHelpId = 5370;
constexpr unsigned kLineTypesFileErrorId = 5370;
constexpr unsigned kLineTypesUnknownId = 5371;
constexpr unsigned kLineTypesNegativeId = 5373;
constexpr unsigned kLineTypesInfoPicture = 1050;
constexpr unsigned kLineTypesErrorPicture = 1090;
constexpr int kLineTypesKeepBlanks = 2;
/// Dash length of a type made for a name the table lacks (plan cm).
constexpr double kLineTypesMissingDash = 0.7;

/// Period and dashes (start, end) of the built-in types 1 to 6, and the pattern CAD programs get for them:
/// each dash's length and the gap after it (negative), written as decimal values rather than differences.
struct LineTypesBuiltIn
{
    double period;
    int dashCount;
    double dashes[2][2];
    double dxfPattern[4];
};

// Type 1 has no dashes because drawing treats number 1 as a solid line. In the others the absolute
// pattern values add up to the period: for type 5, 0.24 + 0.09 + 0.08 + 0.09 = 0.5. The gap of
// 0.09 is the way from the end of the first dash at 0.24 to the start of the second at 0.33. A
// change to a dash therefore needs the same change in the pattern.
const LineTypesBuiltIn kLineTypesBuiltIn[KxLineTypes::kBuiltInCount] = {
    {1.0, 0, {{0, 0}, {0, 0}}, {0, 0, 0, 0}},
    {0.16, 1, {{0, 0.06}, {0, 0}}, {0.06, -0.1, 0, 0}},
    {0.26, 1, {{0, 0.11}, {0, 0}}, {0.11, -0.15, 0, 0}},
    {0.36, 1, {{0, 0.16}, {0, 0}}, {0.16, -0.2, 0, 0}},
    {0.5, 2, {{0, 0.24}, {0.33, 0.41}}, {0.24, -0.09, 0.08, -0.09}},
    {0.8, 2, {{0, 0.4}, {0.54, 0.66}}, {0.4, -0.14, 0.12, -0.14}},
};

/// The name of a "[name]" line: its section text made DXF-safe, "L" when empty (a blank name is kept).
QString LineTypesSectionName(const QString& line)
{
    const QString name = KxSectionText(line);
    return name.isEmpty() ? QStringLiteral("L") : KxLayer::MakeDxfName(name);
}
} // namespace

KXW_REGISTER_RESOURCES(KxLineTypes)
{
    KxRegisterTableStrings(r, kStringsLineTypes);
}

KxLineTypes::KxLineTypes(int load, KxFeedback* feedback)
    : KxDataSetTable(&KxLineType::CopyLineType), m_pDC(std::make_unique<KxLineTypeDC>())
{
    SetFeedback(feedback);
    SetFileScopes();
    // With load 0 the table stays without files and built-in types, which CopyLineTypes relies on
    // to fill it from another table.
    if (!load) return;
    NameScopeFiles(kLineTypesFileIndex);
    LoadLineTypeData();
}

KxLineTypes::~KxLineTypes()
{
    CleanUp(1);
}

int KxLineTypes::IsOldLayout(int scope) const
{
    // A scope outside the array counts as the sectioned layout.
    return scope >= 0 && scope < kFileScopeCount ? m_oldLayout[scope] : 0;
}

void KxLineTypes::LoadLineTypeData()
{
    // The layouts must be known before LoadData, since LoadDataSet picks its reader by the scope's
    // flag.
    const int anyOld = FindOldLayouts(m_oldLayout);
    LoadData(0);
    MakeBuiltInTypes();
    // A file of the old layout is written in the sectioned layout by the next save.
    SetModified(anyOld);
}

void KxLineTypes::MakeBuiltInTypes()
{
    for (int number = 1; number <= kBuiltInCount; ++number) {
        const LineTypesBuiltIn& builtIn = kLineTypesBuiltIn[number - 1];
        auto* type = new KxLineType(QString(), builtIn.period);
        // Gives the type both its number and its name, "1" to "6", and the name is used as the key
        // below.
        type->SetNumber(number);
        type->SetLineTypeDC(m_pDC.get());
        for (int i = 0; i < builtIn.dashCount; ++i) {
            tagDRAWDESC* dash = KxMakeTablePolyline({builtIn.dashes[i][0], 0.0, builtIn.dashes[i][1], 0.0});
            // The type is still added, with the dashes made so far.
            if (!dash) break;
            type->AddDrawItem(dash);
        }
        if (!AddDataSet(type->GetName(), kBuiltIn, type, 1)) delete type;
    }
}

// Returns two values for each dash, a length and a negative gap: four for type 5, two for type 2.
// The result is empty for type 1 and likewise for a number outside 1 to 6.
std::vector<double> KxLineTypes::GetDxfPattern(int number)
{
    if (number < 1 || number > kBuiltInCount) return {};
    const LineTypesBuiltIn& builtIn = kLineTypesBuiltIn[number - 1];
    return std::vector<double>(builtIn.dxfPattern, builtIn.dxfPattern + 2 * builtIn.dashCount);
}

// ---- Look-ups ---------------------------------------------------------------------------------------------

KxLineType* KxLineTypes::GetLineType(const QString& name, int create)
{
    if (KxDataSet* set = GetDataSet(name, -1)) return ItemOf(set->GetData());
    if (!create) return nullptr;
    // An empty name means the solid type "1". The second call has a non-empty name, so the
    // recursion ends there.
    if (name.isEmpty()) return GetLineType(QStringLiteral("1"), 1);
    return AddNewLineType(name, 1);
}

KxLineType* KxLineTypes::FindNumber(int number)
{
    // The visible data sets in key order, as the store's iterator gives them (which ends at a data set
    // without payload), walked over the map itself: the iterator searches the map again by name for every
    // step, and this runs for every line a drawing makes.
    UpdateVisibility();
    // The numbers are compared here, not the names, so a type whose number was not set can only be
    // found by its name.
    for (const auto& [key, set] : GetDataSets()) {
        if (set.GetVisible() != 1) continue;
        KxLineType* type = ItemOf(set.GetData());
        if (!type) return nullptr;
        if (type->GetNumber() == number) return type;
    }
    return nullptr;
}

// Numbers from -99 to 6 are first looked up by number, others go straight to the name. For -3 the
// user is told once, the sign is dropped, type 3 is sought by number and then by the name "3". A
// value of 7 is sought as "7", and -100 keeps its sign in the name.
KxLineType* KxLineTypes::GetLineType(int number, int create)
{
    if (number >= -99 && number <= kBuiltInCount) {
        if (number < 0) {
            const int magnitude = -number;
            // Counts each negative number, but only the first one brings up the message.
            if (m_negativeCount++ == 0)
                Feedback().Ask(QStringLiteral("LineType"), kLineTypesHelpId, kLineTypesInfoPicture, 0,
                               kLineTypesNegativeId, number, magnitude);
            number = magnitude;
        }
        if (KxLineType* type = FindNumber(number)) return type;
    }
    return GetLineType(QString::number(number), create);
}

// Makes a temporary type with period 1.0 and one dash of 0.7, which leaves a gap of 0.3. With
// report set, the missing name is counted and the first one is told to the user. An empty name or
// a failed dash gives null.
KxLineType* KxLineTypes::AddNewLineType(const QString& name, int report)
{
    if (name.isEmpty()) return nullptr;
    if (report) {
        if (m_missingCount == 0)
            TellUnknownName(QStringLiteral("LineType"), kLineTypesHelpId, kLineTypesUnknownId, name);
        ++m_missingCount;
    }
    tagDRAWDESC* dash = KxMakeTablePolyline({0.0, 0.0, kLineTypesMissingDash, 0.0});
    if (!dash) return nullptr;
    // The layers are not made for this: a type made while they are read stays on no layer.
    KxLayers* layers = KxCoreServices::Get().FindLayers();
    dash->pLayer = layers ? layers->GetLayer(QString(), 0) : nullptr;
    // Create must be 0 here: if type 1 were missing too, creating it would lead back into this
    // function.
    dash->pResource = GetLineType(1, 0);
    auto* type = new KxLineType(name, 1.0);
    type->SetLineTypeDC(m_pDC.get());
    type->AddDrawItem(dash);
    if (!AddTempDataSet(name, type, 1)) {
        // A temporary type of the name exists already: that one stays.
        delete type;
        return ItemOf(GetData(name, kTemporary));
    }
    return type;
}

// Takes over the type in either case: after a result of 0 it has been deleted and the caller must
// not use it again.
int KxLineTypes::AddLineType(KxLineType* type)
{
    if (!type) return 0;
    type->SetLineTypeDC(m_pDC.get());
    if (AddDataSet(type->GetName(), GetDefaultScope(0), type, 1)) return 1;
    delete type;
    return 0;
}

void KxLineTypes::DeleteLineType(KxLineType* type)
{
    if (type) DeleteDataSet(type->GetName(), -1, 0);
}

KxLineType* KxLineTypes::SeekBestLineType(const QString& name)
{
    QString trimmed = name;
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    // Needed before the conversion, because MakeDxfName turns an empty name into "LINE", which
    // would then be searched for.
    if (trimmed.isEmpty()) return nullptr;
    KxDataSet* set = SeekBestDataSet(KxLineType::MakeDxfName(trimmed));
    return set ? ItemOf(set->GetData()) : nullptr;
}

// The table takes ownership of dc and destroys the former one, so the types must be given the new
// pointer at once. Passing the current object does nothing; without that test, reset would delete
// the object still in use. Null is possible, and drawing then stops early.
void KxLineTypes::SetLineTypeDC(KxLineTypeDC* dc)
{
    if (dc == m_pDC.get()) return;
    m_pDC.reset(dc);
    for (KxLineType* type : AllItems())
        type->SetLineTypeDC(dc);
}

kxw::DC* KxLineTypes::GetDC() const
{
    return m_pDC ? m_pDC->GetDC() : nullptr;
}

void KxLineTypes::SetDC(kxw::DC* dc)
{
    if (m_pDC) m_pDC->SetDC(dc);
}

int KxLineTypes::GetDefaultScope(int withTemporary) const
{
    return withTemporary ? kTemporary : kLocal;
}

// ---- Data-set operations ----------------------------------------------------------------------------------

int KxLineTypes::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    // The scope of the data set decides the reader, as files of both layouts can be loaded side by
    // side. The unique_ptr frees a type that is left out below.
    std::unique_ptr<KxLineType> type(IsOldLayout(set->GetScope()) ? LoadOldLayout(file, line)
                                                                  : LoadSectioned(file, line));
    // A type without definition lines (or without a usable name) is left out.
    if (!type || type->GetDefinitionLines().isEmpty() || type->GetName().isEmpty()) return 0;
    type->SetLineTypeDC(m_pDC.get());
    return PutLoaded(set, std::move(type));
}

// The period is 1.0 until a PERIOD line sets it; "PERIOD=0.5" hands over position 7 and length 3.
// Lines starting with '!' are dropped, and the remaining ones are stored as text for
// ExpandSectioned.
KxLineType* KxLineTypes::LoadSectioned(KxFile& file, int64_t& line)
{
    return ReadBracketSection(
        file, line, [](const QString& text) { return new KxLineType(LineTypesSectionName(text), 1.0); },
        [](KxLineType& type, const QString& text) {
            if (text.startsWith(u'!')) return;
            if (text.startsWith(QLatin1String("PERIOD=")))
                type.SetPeriod(GetDouble(text, 7, text.size() - 7, 1));
            else
                type.AddMetaString(text);
        });
}

KxLineType* KxLineTypes::LoadOldLayout(KxFile& file, int64_t& line)
{
    return ReadSection(
        file, line, [](const QString& text) { return KxOldLayoutHeaderNumber(text, kBuiltInCount) != 0; },
        [this, &file, &line](const QString& text) -> KxLineType* {
            const long number = KxOldLayoutHeaderNumber(text, kBuiltInCount);
            if (number > 999) {
                // No type for this header; its geometry lines are skipped, as no type is open.
                Feedback().Ask(QStringLiteral("LineType"), kLineTypesHelpId, kLineTypesErrorPicture, 1,
                               kLineTypesFileErrorId, file.GetName(), static_cast<std::int64_t>(line - 1));
                return nullptr;
            }
            // The period is taken from the header unscaled. The header is also kept as the first
            // definition line, because ExpandOldLayout reads the scale from it and then multiplies
            // the period.
            auto* type = new KxLineType(QString::number(number), KxOldLayoutColumn(text, 1));
            type->AddMetaString(text);
            return type;
        },
        [](KxLineType& type, const QString& text) { type.AddMetaString(text); });
}

void KxLineTypes::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    const KxLineType* type = ItemOf(set->GetData());
    // Internal types are not written, as MakeBuiltInTypes makes the built-in ones anew at each
    // load.
    if (type->IsInternal()) return;
    file.Write(u'[' + type->GetName() + u']', 0);
    file.Write(QStringLiteral("PERIOD=") + FormatDouble(type->GetPeriod(), 3), 0);
    // Before expansion the stored lines are the geometry and go out as they are. Expansion clears
    // them, so afterwards the draw items have to be written instead.
    if (!m_expanded) {
        for (const QString& text : type->GetDefinitionLines())
            file.Write(text, kLineTypesKeepBlanks);
        return;
    }
    KxDrawBase::SaveMetaFile(&file, type->GetDrawItems(), nullptr, 1.0, 1, 0, 0, 0, Feedback());
}
