/*
 * Fills, searches and saves the table of line types. Loading first finds out per scope whether the
 * file uses the old column layout, then has the store read each type through LoadDataSet, which
 * picks the matching reader, and last adds the six built-in types. The readers keep a type's
 * geometry as plain text lines; these become draw items only when ExpandGeometry runs, and
 * SaveDataSet writes whichever form is current. Look-ups with create set answer a missing name
 * with a temporary type. The table owns its types and the one drawing context they share.
 */
#include "objects/KxLineTypes.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxDataFiles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace
{
struct LineTypesString
{
    unsigned id;
    const char* text;
};

const LineTypesString kStringsLineTypes[] = {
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
constexpr int kLineTypesFileScopes = 2 | 4 | 8;
constexpr unsigned kLineTypesHelpId = 5370;
constexpr unsigned kLineTypesFileErrorId = 5370;
constexpr unsigned kLineTypesUnknownId = 5371;
constexpr unsigned kLineTypesNegativeId = 5373;
constexpr unsigned kLineTypesInfoPicture = 1050;
constexpr unsigned kLineTypesErrorPicture = 1090;
constexpr int kLineTypesKeepBlanks = 2;
/// Dash length of a type made for a name the table lacks (plan cm).
constexpr double kLineTypesMissingDash = 0.7;

/// Period and dashes (start, end) of the built-in types 1 to 6.
struct LineTypesBuiltIn
{
    double period;
    int dashCount;
    double dashes[2][2];
};

// The gap after the last dash is what remains of the period. Entry 2 draws 0 to 0.06 and leaves
// 0.10 up to 0.16; entry 5 draws 0 to 0.24 and 0.33 to 0.41, with a gap of 0.09 after each. Entry
// 1 has no dash, which stands for a solid line.
const LineTypesBuiltIn kLineTypesBuiltIn[KxLineTypes::kBuiltInCount] = {
    {1.0, 0, {{0, 0}, {0, 0}}},     {0.16, 1, {{0, 0.06}, {0, 0}}},      {0.26, 1, {{0, 0.11}, {0, 0}}},
    {0.36, 1, {{0, 0.16}, {0, 0}}}, {0.5, 2, {{0, 0.24}, {0.33, 0.41}}}, {0.8, 2, {{0, 0.4}, {0.54, 0.66}}},
};

void RegisterStringsLineTypes(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const LineTypesString& s : kStringsLineTypes)
        registry.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

KxLineType* LineTypeOfData(const void* data)
{
    return static_cast<KxLineType*>(const_cast<void*>(data));
}

/// The name of a "[name]" line: all leading "[" and trailing "]" stripped, made DXF-safe.
QString LineTypesSectionName(const QString& line)
{
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && line[first] == u'[')
        ++first;
    while (last > first && line[last - 1] == u']')
        --last;
    const QString name = line.mid(first, last - first);
    // Brackets alone leave nothing, so "[]" gives the name "L", while "[[A]]" gives A made
    // DXF-safe.
    return name.isEmpty() ? QStringLiteral("L") : KxLayer::MakeDxfName(name);
}

/// A column of six characters (1-based start) of an old-layout line, read with a comma allowed.
double LineTypesColumn(const QString& line, int column)
{
    const qsizetype start = column - 1;
    if (start >= line.size()) return 0.0;
    return GetDouble(line, start, std::min<qsizetype>(6, line.size() - start), 1);
}

/// The number of an old-layout header line (above 6), or 0 when the line is no header.
long LineTypesHeaderNumber(const QString& line)
{
    if (line.size() < 36) return 0;
    const long number = std::lround(LineTypesColumn(line, 31));
    // A symbol record can also carry a number above 6 but has a size of 0.0005 or more, and that
    // tells the two apart: number 12 with size 0 is a header, number 12 with size 0.3 is a
    // geometry record.
    if (number <= KxLineTypes::kBuiltInCount || LineTypesColumn(line, 19) >= 0.0005) return 0;
    return number;
}
} // namespace

KXW_REGISTER_RESOURCES(KxLineTypes)
{
    RegisterStringsLineTypes(r);
}

// Without load the table stays empty, built-in types included; CopyLineTypes starts from such a
// table and fills it by copying.
KxLineTypes::KxLineTypes(int load) : m_pDC(std::make_unique<KxLineTypeDC>())
{
    SetIgnoreCase(1);
    SetScopes(kLineTypesFileScopes);
    SetTempScope();
    SetWrite(kLineTypesFileScopes);
    if (!load) return;
    if (KxServices::IsInstalled()) {
        const QString fileName = QFileInfo(GetFileNameOf(kLineTypesFileIndex)).fileName();
        if (!fileName.isEmpty()) SetFileNames(fileName, 1, 0);
    }
    LoadLineTypeData();
}

KxLineTypes::~KxLineTypes()
{
    // Runs in the body, while m_pDC still exists: the types are bound to that context, and members
    // are destroyed only afterwards.
    CleanUp(1);
}

int KxLineTypes::IsOldLayout(int scope) const
{
    return scope >= 0 && scope < kFileScopeCount ? m_oldLayout[scope] : 0;
}

void KxLineTypes::LoadLineTypeData()
{
    int anyOld = 0;
    // The layouts must be known before LoadData, because LoadDataSet picks its reader by them.
    // Each file is therefore read here ahead of the load, just to look for a line starting with
    // "[".
    for (int scope = 0; scope < kFileScopeCount; ++scope) {
        m_oldLayout[scope] = 0;
        if (!CanReadFromScope(scope) || GetFileName(scope).isEmpty()) continue;
        KxFile file;
        file.SetFeedback(&Feedback());
        if (!file.Open(GetFileName(scope), 0, 13, 26)) continue;
        // Old until a "[" line proves otherwise, so a file with no lines counts as old too. A
        // scope whose file cannot be opened keeps 0.
        m_oldLayout[scope] = 1;
        QString text;
        for (uint64_t line = 1; file.Read(text, line, 0) >= 0; ++line) {
            if (text.startsWith(u'[')) {
                m_oldLayout[scope] = 0;
                break;
            }
        }
        file.Close(1);
        anyOld |= m_oldLayout[scope];
    }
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
        type->SetNumber(number);
        type->SetLineTypeDC(m_pDC.get());
        for (int i = 0; i < builtIn.dashCount; ++i) {
            tagDRAWDESC* dash = MakePolyline({builtIn.dashes[i][0], 0.0, builtIn.dashes[i][1], 0.0});
            if (!dash) break;
            type->AddDrawItem(dash);
        }
        if (!AddDataSet(type->GetName(), kBuiltIn, type, 1)) delete type;
    }
}

// Builds an element from x, y pairs; an unpaired last value is dropped. Each vertex takes four
// slots, of which the first two are set: {0, 0, 0.24, 0} gives two vertices with x and y in slots
// 0, 1 and 4, 5. The caller owns the result, which is null when no element can be allocated.
tagDRAWDESC* KxLineTypes::MakePolyline(const std::vector<double>& points)
{
    const auto count = static_cast<std::int64_t>(points.size() / 2);
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, count);
    if (!e) return nullptr;
    KxDrawBase::SetVertexCount(e, static_cast<int>(count));
    double* d = KxDrawDesc::Slots(e);
    for (std::int64_t i = 0; i < count; ++i) {
        d[4 * i] = points[static_cast<std::size_t>(2 * i)];
        d[4 * i + 1] = points[static_cast<std::size_t>(2 * i + 1)];
    }
    d[KxDrawDesc::LineFactorSlot(count)] = 1.0;
    return e;
}

// ---- Look-ups ---------------------------------------------------------------------------------------------

KxLineType* KxLineTypes::GetLineType(const QString& name, int create)
{
    if (KxDataSet* set = GetDataSet(name, -1)) return LineTypeOfData(set->GetData());
    if (!create) return nullptr;
    if (name.isEmpty()) return GetLineType(QStringLiteral("1"), 1);
    return AddNewLineType(name, 1);
}

KxLineType* KxLineTypes::FindNumber(int number)
{
    KxDataIterator iterator = GetIterator(-1);
    while (void* data = iterator.GetNextData()) {
        KxLineType* type = LineTypeOfData(data);
        if (type->GetNumber() == number) return type;
    }
    return nullptr;
}

KxLineType* KxLineTypes::GetLineType(int number, int create)
{
    // Example: -3 is counted, reported if it is the first negative number, and then searched as 3.
    // Outside the range no sign is removed: -120 is looked up under the name "-120", and 250 under
    // "250".
    if (number >= -99 && number <= kBuiltInCount) {
        if (number < 0) {
            const int magnitude = -number;
            if (m_negativeCount++ == 0)
                Feedback().Ask(QStringLiteral("LineType"), kLineTypesHelpId, kLineTypesInfoPicture, 0,
                               kLineTypesNegativeId, number, magnitude);
            number = magnitude;
        }
        if (KxLineType* type = FindNumber(number)) return type;
    }
    return GetLineType(QString::number(number), create);
}

KxLineType* KxLineTypes::AddNewLineType(const QString& name, int report)
{
    if (name.isEmpty()) return nullptr;
    if (report) {
        if (m_missingCount == 0) {
            KxReports* reports = GetSilentMode() ? KxCoreServices::Get().GetReports(1) : nullptr;
            if (reports)
                reports->WriteError(2, QStringLiteral("LineType"),
                                    kxw::Format(kxw::StringTable::Load(kLineTypesUnknownId), name));
            else
                InfoBox(QStringLiteral("LineType"), kLineTypesHelpId, kLineTypesInfoPicture, 0, kLineTypesUnknownId,
                        name);
        }
        ++m_missingCount;
    }
    tagDRAWDESC* dash = MakePolyline({0.0, 0.0, kLineTypesMissingDash, 0.0});
    if (!dash) return nullptr;
    // The layers are not made for this: a type made while they are read stays on no layer.
    KxLayers* layers = KxCoreServices::Get().FindLayers();
    dash->pLayer = layers ? layers->GetLayer(QString(), 0) : nullptr;
    // The dash itself is drawn with type 1, looked up without create, so this call cannot lead
    // back into AddNewLineType.
    dash->pResource = GetLineType(1, 0);
    auto* type = new KxLineType(name, 1.0);
    type->SetLineTypeDC(m_pDC.get());
    type->AddDrawItem(dash);
    if (!AddTempDataSet(name, type, 1)) {
        // A temporary type of the name exists already: that one stays.
        delete type;
        return LineTypeOfData(GetData(name, kTemporary));
    }
    return type;
}

// Ownership passes to the table in either case: after a 0 the object is gone and the caller must
// not use the pointer again.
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
    if (trimmed.isEmpty()) return nullptr;
    KxDataSet* set = SeekBestDataSet(KxLineType::MakeDxfName(trimmed));
    return set ? LineTypeOfData(set->GetData()) : nullptr;
}

void KxLineTypes::SetLineTypeDC(KxLineTypeDC* dc)
{
    // Needed because reset with the pointer already held would delete the context and keep a
    // dangling pointer to it.
    if (dc == m_pDC.get()) return;
    m_pDC.reset(dc);
    // Each type is given a plain pointer to the context, so once the old one is deleted every type
    // has to be bound anew.
    for (KxLineType* type : AllTypes())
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

// Returns a snapshot of pointers, so callers can add types while they loop. It takes whatever the
// store holds, without a visibility filter. Deleting a type leaves its pointer in the list
// dangling.
std::vector<KxLineType*> KxLineTypes::AllTypes() const
{
    std::vector<KxLineType*> types;
    types.reserve(GetDataSets().size());
    for (const auto& [key, set] : GetDataSets())
        types.push_back(LineTypeOfData(set.GetData()));
    return types;
}

// ---- Data-set operations ----------------------------------------------------------------------------------

void KxLineTypes::DeleteData(void* data)
{
    delete LineTypeOfData(data);
}

void* KxLineTypes::CopyData(const void* data) const
{
    return KxLineType::CopyLineType(LineTypeOfData(data));
}

int KxLineTypes::CompareData(const void* a, const void* b) const
{
    return LineTypeOfData(a)->CompareTo(*LineTypeOfData(b));
}

// On entry and on return, line is the next line to read, or -1 at the end of the file. A result of
// 0 for a dropped type still leaves line behind that type, so reading can go on there.
int KxLineTypes::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    KxLineType* type = IsOldLayout(set->GetScope()) ? LoadOldLayout(file, line) : LoadSectioned(file, line);
    if (!type) return 0;
    // A type without definition lines (or without a usable name) is left out.
    if (type->GetDefinitionLines().isEmpty() || type->GetName().isEmpty()) {
        delete type;
        return 0;
    }
    type->SetLineTypeDC(m_pDC.get());
    set->SetName(type->GetName());
    set->SetData(type);
    return 1;
}

KxLineType* KxLineTypes::LoadSectioned(KxFile& file, int64_t& line)
{
    KxLineType* type = nullptr;
    QString text;
    for (;;) {
        // A type still open at the end of the file is returned along with -1, so the last type is
        // not lost.
        if (file.Read(text, static_cast<uint64_t>(line), 0) < 0) {
            line = -1;
            return type;
        }
        ++line;
        if (text.isEmpty()) continue;
        if (text.startsWith(u'[')) {
            if (type) {
                --line; // the next call opens the next type at this line
                return type;
            }
            type = new KxLineType(LineTypesSectionName(text), 1.0);
            continue;
        }
        if (!type || text.startsWith(u'!')) continue;
        // The key has seven characters: "PERIOD=0.500" is read from index 7 over 5 characters and
        // gives 0.5. The match is case-sensitive, and a line that fails it is kept as geometry.
        if (text.startsWith(QLatin1String("PERIOD=")))
            type->SetPeriod(GetDouble(text, 7, text.size() - 7, 1));
        else
            type->AddMetaString(text);
    }
}

KxLineType* KxLineTypes::LoadOldLayout(KxFile& file, int64_t& line)
{
    KxLineType* type = nullptr;
    QString text;
    for (;;) {
        if (file.Read(text, static_cast<uint64_t>(line), 0) < 0) {
            line = -1;
            return type;
        }
        ++line;
        const long number = LineTypesHeaderNumber(text);
        if (number == 0) {
            if (type) type->AddMetaString(text);
            continue;
        }
        // The test stands before the range check, so a header above 999 also closes the type
        // before it; the next call meets it again and reports it.
        if (type) {
            --line; // the next call opens the next type at this line
            return type;
        }
        // line has already moved on, so the message gives line - 1. Accepted numbers thus run from
        // 7 to 999.
        if (number > 999) {
            // No type for this header; its geometry lines are skipped, as no type is open.
            Feedback().Ask(QStringLiteral("LineType"), kLineTypesHelpId, kLineTypesErrorPicture, 1,
                           kLineTypesFileErrorId, file.GetName(), static_cast<std::int64_t>(line - 1));
            continue;
        }
        type = new KxLineType(QString::number(number), LineTypesColumn(text, 1));
        // The header is kept as the first definition line because ExpandOldLayout takes the scale
        // factor from it.
        type->AddMetaString(text);
    }
}

void KxLineTypes::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    const KxLineType* type = LineTypeOfData(set->GetData());
    if (type->IsInternal()) return;
    file.Write(u'[' + type->GetName() + u']', 0);
    file.Write(QStringLiteral("PERIOD=") + FormatDouble(type->GetPeriod(), 3), 0);
    // Before expansion the text lines go out unchanged; afterwards ExpandGeometry has cleared them
    // and the draw items are the only source.
    if (!m_expanded) {
        for (const QString& text : type->GetDefinitionLines())
            file.Write(text, kLineTypesKeepBlanks);
        return;
    }
    KxDrawBase::SaveMetaFile(&file, type->GetDrawItems(), nullptr, 1.0, 1, 0, 0, 0, Feedback());
}
