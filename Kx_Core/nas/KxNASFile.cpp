/*
 * Reads a NAS document as a sequence of point and line records, and collects written records into
 * a new one. For reading, Open scans and maps the whole document into lists in memory, then the
 * wizard fixes reference system, range and classes. The first Read creates the object types these
 * choices need; each Read then delivers one record from cursors kept in the object, first the
 * points, then every line as a start record followed by its vertices and arcs. For writing, Open
 * only empties the output lists, Write fills them, and the document is created in Close.
 */
#include "nas/KxNASFile.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "nas/KxNASFileDecision.h"
#include "nas/KxNASRead.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxXMLError.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace
{
// Stands for "no value" in two places: as the last vertex position before a line's first vertex,
// which therefore never counts as a repetition, and as the radius of an arc that cannot be
// calculated.
constexpr double kNASFileUnset = 1e100;
constexpr double kNASFileSameVertex = 0.005;  ///< vertices of straight segments closer than this are one (m)
constexpr double kNASFileShortHalf = 0.001;   ///< shortest half chord of an arc record (m)
constexpr double kNASFileSamePoint = 0.0001;  ///< building points closer than this are one (m)
constexpr unsigned kNASFilePointAttributes = 7508;
constexpr unsigned kNASFileLineAttributes = 7509;
constexpr unsigned kNASFileXmlErrorText = 7535;
constexpr unsigned kNASFileCannotCreateText = 7350;
constexpr unsigned kNASFilePicture = 1085;
constexpr unsigned kNASFileNoCasePicture = 1050;
/// String 1003: the function is not implemented yet, as the registry says for a type without a file class.
constexpr unsigned kNASFileNotAvailableText = 1003;
constexpr unsigned kNASFileNotAvailablePicture = 1065;
constexpr std::uint32_t kNASFileVertex = 3;
constexpr std::uint32_t kNASFileLineStart = 32;
// This bit is also contained in kNASFileVertex (3 = 2 + 1), so an arc record is recognised by
// comparing the whole flag value, not by testing the bit.
constexpr std::uint32_t kNASFileArc = 1;

const QString& NASFileModule()
{
    static const QString module = QStringLiteral("NASFile");
    return module;
}

// Fills exactly kNameLength UTF-16 units, cutting longer names and padding shorter ones with
// blanks. No terminating zero is written, so readers of the buffer must go by its length.
void NASFileCopyName(char16_t* out, const QString& name)
{
    if (!out) return;
    const QString cut = name.left(KxStdFile::kNameLength).leftJustified(KxStdFile::kNameLength, u' ');
    std::copy(cut.utf16(), cut.utf16() + KxStdFile::kNameLength, out);
}

// Lets callers of Read pass null for a value they do not want.
void NASFileSet(double* out, double value)
{
    if (out) *out = value;
}

/// The distance of the centre of the circle through three points to them, by the bisector intersection.
bool NASFileCentre(double px, double py, double vx, double vy, double nx, double ny, double& cx, double& cy)
{
    // Bisector of p-v through its midpoint along the normal of p-v, likewise for v-n.
    const double m1x = (px + vx) / 2, m1y = (py + vy) / 2, d1x = -(vy - py), d1y = vx - px;
    const double m2x = (vx + nx) / 2, m2y = (vy + ny) / 2, d2x = -(ny - vy), d2y = nx - vx;
    // Zero when the chords p-v and v-n are parallel, which covers three points on a straight line,
    // two equal neighbours and n equal to p; no single circle is defined then.
    const double det = d1x * d2y - d1y * d2x;
    if (det == 0.0) return false;
    // Solves m1 + t * d1 = m2 + s * d2 for t. With p (0,0), v (1,1), n (2,0): det is -2, t is
    // -0.5, and the centre is (1,0).
    const double t = ((m2x - m1x) * d2y - (m2y - m1y) * d2x) / det;
    cx = m1x + t * d1x;
    cy = m1y + t * d1y;
    return true;
}

void RegisterStringsNASFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxNASFile::kImportText, QString::fromUtf8("Importiere Daten..."));
    registry.AddString(module, KxNASFile::kNoCaseText,
                       QString::fromUtf8("Die Option 'Vergleiche Name ohne Groß-/Kleinschreibung' wurde deaktiviert, "
                                         "da die NAS-Daten dies erfordern."));
}
} // namespace

KXW_REGISTER_RESOURCES(KxNASFile)
{
    RegisterStringsNASFile(r);
}

// Both pointers may be null: without services the setting for comparing names is left alone, and
// without object types no types are created and object information is parsed by KxObjInfoText.
KxNASFile::KxNASFile(int type, KxObjectTypes* objectTypes, KxCoreServices* services)
    : m_pObjectTypes(objectTypes), m_pServices(services)
{
    SetType(type);
    m_bUniqueNames = 1;
    m_nBatch = 0;
    m_bLoadDialog = 1;
    m_bExtraText = 0;
}

KxNASFile::~KxNASFile() = default;

// Turns start p, middle v and end n of an arc into a signed radius and a flag for arcs over a half
// circle. For p (0,0), v (1,2), n (2,0) the centre is (1,0.75) and the path turns right, so radius
// is 1.25; the centre lies left of the chord, so large is 1. If no circle can be found, radius
// stays 1e100 and large 0.
void KxNASFile::ArcRecord(double px, double py, double vx, double vy, double nx, double ny, double& radius,
                          double& large)
{
    radius = kNASFileUnset;
    large = 0.0;
    const double half1 = std::hypot(vx - px, vy - py) / 2;
    const double half2 = std::hypot(nx - vx, ny - vy) / 2;
    // With a chord this short the direction of its bisector hangs on rounding in the coordinates,
    // and the centre could land anywhere.
    if (half1 < kNASFileShortHalf || half2 < kNASFileShortHalf) return;
    double cx = 0, cy = 0;
    if (!NASFileCentre(px, py, vx, vy, nx, ny, cx, cy)) return;
    // The three distances differ only by rounding; their mean favours none of the points.
    const double r = (std::hypot(px - cx, py - cy) + std::hypot(vx - cx, vy - cy) + std::hypot(nx - cx, ny - cy)) / 3;
    // Cross product of the two chords: above zero the path turns left (x east, y north), which the
    // record expresses by a negative radius.
    const double turn = (vx - px) * (ny - vy) - (vy - py) * (nx - vx);
    radius = turn > 0 ? -r : r;
    // The centre's side of the chord p-n: a positive radius bends right, its centre lies right of the chord;
    // a centre on the other side means the arc spans more than a half circle.
    const double chordX = nx - px, chordY = ny - py;
    const double side = chordX * (cy - py) - chordY * (cx - px); // > 0: centre left of the chord
    // Position of the centre's foot on the chord, 0 at p and 1 at n. As the centre is equally far
    // from both ends, this is about 0.5. The division cannot meet a zero chord: with n equal to p,
    // NASFileCentre has already returned false.
    const double along = (chordX * (cx - px) + chordY * (cy - py)) / (chordX * chordX + chordY * chordY);
    const bool footOnChord = along >= 0.0 && along <= 1.0;
    const bool wrongSide = radius > 0 ? side > 0 : side < 0;
    large = footOnChord && wrongSide ? 1.0 : 0.0;
}

// ---- Open ---------------------------------------------------------------------------------------------------------

int KxNASFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    // In the writing modes nothing is opened here. Close creates the document under the name set
    // above, so the lists must start empty or records of an earlier document would be written
    // again.
    if (mode == 4 || mode == 5) {
        m_Reading = 0;
        m_OutLines.clear();
        m_OutPoints.clear();
        m_LineOpen = false;
        return 1;
    }
    m_Reading = 1;
    // The sum report is started only when the dialog is shown. Once it is started, a failed
    // opening has to end it here, while after a successful one Close does so.
    const bool reporting = GetShowDialog() && m_pReports;
    if (!KxNASRead::CheckIntegrity(path, GetShowDialog(), TypeFilterText(), GetFeedback())) return 0;
    if (!KxFile::Open(path, mode, 13, 26)) return 0;
    if (reporting) m_pReports->StartSumReport();
    const int opened = SwitchOffNoCase() ? OpenForReading(path, mode) : 0;
    if (!opened && reporting) m_pReports->EndSumReport(QString());
    return opened;
}

// Returns true when there is nothing to switch off. Otherwise the user is told, the setting is
// cleared and saved, and a failed save makes Open fail.
bool KxNASFile::SwitchOffNoCase()
{
    // NAS identifiers differ by case alone: names compared without case would merge distinct points.
    if (!m_pServices || !m_pServices->GetSetting(KxCoreServices::kNoCase)) return true;
    GetFeedback().Ask(NASFileModule(), 0, kNASFileNoCasePicture, 0, kNoCaseText);
    m_pServices->SetSetting(0, KxCoreServices::kNoCase);
    return m_pServices->SaveSettings() != 0;
}

int KxNASFile::OpenForReading(const QString& path, int)
{
    try {
        if (!ScanAndMap(path)) return 0;
    } catch (const KxXMLError& error) {
        // An XML error can strike halfway through the scan or the mapping, so features and lists
        // are both dropped and no part of the document remains to be delivered.
        KxNASRead::FreeVector(m_Features);
        m_Lists = KxNASFeatureLists();
        GetFeedback().Ask(NASFileModule(), 0, kNASFilePicture, 1, kNASFileXmlErrorText, path,
                          QString::fromUtf8(error.what()));
        return 0;
    }
    return AskWizard(path);
}

int KxNASFile::ScanAndMap(const QString& path)
{
    QStringList crsList;
    QString defaultCrs;
    if (!KxNASRead::PreScan(path, &crsList, defaultCrs, m_Features, 0, QString(), GetFeedback())) return 0;
    // The summary is reset before mapping so that classes of a document opened earlier do not
    // reach the wizard. The reference systems come from the pre-scan and must be put in after the
    // reset.
    m_Summary = KxNASMapSummary();
    m_Summary.crsList = crsList;
    m_DefaultCrs = defaultCrs;
    KxNASMapRequest request;
    // Lines, owners and line functions are requested only for the lines type; for other types the
    // null pointer says that no functions are wanted.
    const bool lines = GetType() == kLinesType;
    request.lines = lines;
    request.owners = lines;
    request.lineFunctions = lines ? &m_LineFunctions : nullptr;
    request.attributeValues = &m_AttributeValues;
    return KxNASRead::MapToLists(m_Features, defaultCrs, m_Summary, m_Lists, request, GetFeedback());
}

// Hands the wizard what the scan found and takes the user's choices back in the same object. Three
// outcomes are kept apart: not shown (message, 0), shown but not accepted (0 without a message),
// accepted (1).
int KxNASFile::AskWizard(const QString& path)
{
    KxNASFileDecision decision;
    decision.type = GetType();
    decision.path = path;
    decision.crsList = m_Summary.crsList;
    decision.defaultCrs = m_DefaultCrs;
    decision.extents = m_Lists.extents;
    decision.pointClasses = m_Summary.pointClasses;
    decision.lineClasses = m_Summary.lineClasses;
    decision.lineFunctions = m_LineFunctions;
    decision.attributeValues = m_AttributeValues;
    decision.ownerCount = static_cast<int>(m_Lists.owners.size());
    decision.objectTypes = m_pObjectTypes;
    const bool decided = GetFeedback().Decide(decision) && decision.accepted;
    if (!decision.shown) {
        // Without the wizard no reference system and no class can be chosen: say so rather than read nothing.
        GetFeedback().Ask(NASFileModule(), 0, kNASFileNotAvailablePicture, 0, kNASFileNotAvailableText);
        return 0;
    }
    if (!decided) return 0;
    TakeChoices(decision);
    // Has to follow TakeChoices, since it works with the chosen reference system and code digit,
    // and has to precede Read, which compares the point coordinates with the chosen range.
    KxNASRead::AdaptCoordinates(m_WithCodeDigit, m_Crs, m_Lists.points, nullptr);
    if (GetType() == kLinesType && decision.saveOwners)
        KxNASRead::SaveCSV(decision.csvPath, m_Lists.owners, decision.ownerColumns);
    return 1;
}

void KxNASFile::TakeChoices(const KxNASFileDecision& decision)
{
    m_Crs = decision.crs;
    m_WithCodeDigit = decision.withCodeDigit;
    m_Range = decision.range;
    m_TypeScope = decision.typeScope;
    m_PointClasses = decision.pointCodes;
    m_UseAttributeValues = decision.useAttributeValues;
    m_AttributeOrder = decision.attributeOrder;
    m_AttributeValues = decision.attributeValues;
    // For other types the line settings keep their values; Prepare and Read do not use them then.
    if (GetType() != kLinesType) return;
    m_LineClasses = decision.lineCodes;
    m_UseFunctions = decision.useFunctions;
}

// ---- Class mapping --------------------------------------------------------------------------------------------

bool KxNASFile::MapObjectType(const QStringList& classes, const QString& key, Mapped& mapped, const QString* v,
                              const QString* g, const QString* h) const
{
    // Each entry reads "class|code", and the first one whose class equals the key wins. A class
    // without an entry was not chosen, and the caller skips the object or gives it no type.
    const auto entry = std::find_if(classes.begin(), classes.end(),
                                    [&key](const QString& e) { return e.section(u'|', 0, 0) == key; });
    if (entry == classes.end()) return false;
    // Everything behind the first bar is the code. For an entry without a bar indexOf gives -1, so
    // the whole entry serves as class and code alike.
    mapped.code = entry->mid(entry->indexOf(u'|') + 1);
    mapped.suffixed = mapped.code;
    // -1 means that no pen is prescribed; PrepareSuffixedTypes then leaves the pen of the copied
    // type as it is.
    mapped.pen = -1;
    mapped.symbol.clear();
    const auto given = [](const QString* value) { return value && !value->isEmpty(); };
    if (!m_UseAttributeValues || !(given(v) || given(g) || given(h))) return true;
    QString suffix;
    for (const QString& part : m_AttributeOrder.split(u'|')) {
        const QString* value = part == u"H" ? h : part == u"G" ? g : part == u"V" ? v : nullptr;
        if (!given(value)) continue;
        // Each part is put in front, so the suffix runs against the configured order: order
        // "H|G|V" with the values H1, G2 and V3 gives "_V3_G2_H1".
        suffix.prepend(u'_' + *value);
        for (const QString& row : m_AttributeValues) {
            const QStringList fields = row.split(u'|');
            if (fields.first() != *value) continue;
            // A row reads "value|use symbol|symbol|use pen|pen". "G2|1|S|0|5" sets the symbol S
            // but leaves the pen alone. If several values of a point prescribe a symbol or pen,
            // the one later in the attribute order wins.
            if (GetInt(fields.value(1))) mapped.symbol = fields.value(2);
            if (GetInt(fields.value(3))) mapped.pen = static_cast<int>(GetInt(fields.value(4)));
        }
    }
    mapped.suffixed += suffix;
    return true;
}

bool KxNASFile::MapPoint(const tagNASPOINT& point, Mapped& mapped) const
{
    // The letter keeps equal numbers of different attributes apart, in the suffix as well as in
    // the lookup of the attribute rows. An empty property stays empty without its letter, so that
    // MapObjectType passes over it.
    const QString h = point.m_Origin.isEmpty() ? QString() : u'H' + point.m_Origin;
    const QString g = point.m_AccuracyLevel.isEmpty() ? QString() : u'G' + point.m_AccuracyLevel;
    const QString v = point.m_Marking.isEmpty() ? QString() : u'V' + point.m_Marking;
    return MapObjectType(m_PointClasses, point.m_Class, mapped, &v, &g, &h);
}

// ---- Object types -------------------------------------------------------------------------------------------

int KxNASFile::Prepare()
{
    // Runs once, on the first Read, because it works with the classes chosen in the wizard. The
    // types of the point classes must be made before the suffixed ones, which are copies of them.
    m_Initialized = 1;
    m_ProgressShown = true;
    GetFeedback().Progress(kxw::LoadString(kImportText));
    if (!m_pObjectTypes) return 1;
    for (const QString& entry : m_PointClasses)
        if (!PrepareType(entry.mid(entry.indexOf(u'|') + 1), kNASFilePointAttributes)) return 0;
    if (m_UseAttributeValues && !m_AttributeValues.isEmpty() && !PrepareSuffixedTypes()) return 0;
    if (GetType() != kLinesType) return 1;
    for (const QString& entry : m_LineClasses)
        if (!PrepareType(entry.mid(entry.indexOf(u'|') + 1), kNASFileLineAttributes)) return 0;
    return 1;
}

// Makes sure a type with this code exists. One that is already there is left untouched, so its
// settings survive; a new one uses the code as its descriptions and layer too. The caller must
// have checked m_pObjectTypes for null.
bool KxNASFile::PrepareType(const QString& code, unsigned attributes)
{
    if (m_pObjectTypes->GetObjectType(code, 0, 1)) return true;
    auto type = std::make_unique<KxObjectType>();
    type->SetCode(code, 0, 1);
    type->SetShortDesc(code);
    type->SetDescription(code);
    type->SetLayer(code);
    // The attribute names come as one text separated by bars; a name the type already has is not
    // added twice.
    for (const QString& attribute : kxw::LoadString(attributes).split(u'|'))
        if (type->GetAttributePos(attribute) < 0) type->AddAttribute(attribute, 0);
    return m_pObjectTypes->AddObjectType(std::move(type), m_TypeScope) != 0;
}

// Walks through the points rather than all combinations of attribute values, so types arise only
// for combinations that occur in the chosen reference system.
bool KxNASFile::PrepareSuffixedTypes()
{
    for (const auto& point : m_Lists.points) {
        if (point->m_Crs != m_Crs) continue;
        Mapped mapped;
        if (!MapPoint(*point, mapped)) continue;
        KxObjectType* classType = m_pObjectTypes->GetObjectType(mapped.code, 1, 1);
        // Also covers points without a suffix: their suffixed code equals the class code, whose
        // type was just found. A combination met before is skipped in the same way.
        if (!classType || m_pObjectTypes->GetObjectType(mapped.suffixed, 0, 1)) continue;
        kxw::Trace(QStringLiteral("NASFile.Read(): Create new object type: %s"), mapped.suffixed);
        std::unique_ptr<KxObjectType> copy(KxObjectType::Copy(classType));
        copy->SetCode(mapped.suffixed, 0, 1);
        copy->SetShortDesc(mapped.suffixed);
        copy->SetDescription(mapped.suffixed);
        if (mapped.pen != -1)
            copy->SetPen(KxLayer::ComposeWeightColor(static_cast<std::uint32_t>(mapped.pen), 0, 0, 1, 1));
        if (!mapped.symbol.isEmpty()) copy->SetSymbol(mapped.symbol, 0.2, 0.0);
        if (!m_pObjectTypes->AddObjectType(std::move(copy), m_TypeScope)) return false;
    }
    return true;
}

// ---- Read ---------------------------------------------------------------------------------------------------

std::int64_t KxNASFile::Read(char16_t* name, std::uint32_t* flags, std::int64_t record, double* x, double* y,
                             double* z, tag_OBJINFO* info, QString*)
{
    // Flags and height are set before anything can fail, so they are defined on every return. The
    // height is always 0.
    if (flags) *flags = 0;
    NASFileSet(z, 0.0);
    if (!m_Reading) return -1;
    if (!m_Initialized && !Prepare()) return -1;
    // The record number serves only to start again: 1 or less rewinds, any other value continues
    // at the cursors, whatever its size. Records can therefore be read only in sequence.
    if (record <= 1) Rewind();
    // Once all points are delivered this returns 0 at once on each further call, and control
    // passes on to the lines.
    if (NextPoint(name, flags, x, y, info)) return 1;
    if (GetType() != kLinesType || m_LineClasses.isEmpty()) return EndOfRecords();
    if (NextLineRecord(name, flags, x, y, info)) return 1;
    return EndOfRecords();
}

void KxNASFile::Rewind()
{
    m_PtPos = 0;
    m_LinePos = 0;
    // -1 means that the start record of the current line is still to be delivered; from 0 on it is
    // the index of the next vertex.
    m_VertexPos = -1;
    m_LastX = kNASFileUnset;
    m_LastY = kNASFileUnset;
    m_ArcPending = 0;
    m_ArcDone = 0;
}

void KxNASFile::ShowReadProgress()
{
    // Points and lines count alike: after 100 of 200 points, with 50 lines to come, 40 percent is
    // shown. The test for zero avoids a division when both lists are empty.
    const double total = static_cast<double>(m_Lists.points.size() + m_Lists.lines.size());
    if (total > 0) GetFeedback().Progress(static_cast<double>(m_PtPos + m_LinePos) / total * 100.0);
}

// May be reached repeatedly when Read is called beyond the end; the flag makes sure the progress
// display is ended only once.
std::int64_t KxNASFile::EndOfRecords()
{
    if (m_ProgressShown) GetFeedback().EndProgress();
    m_ProgressShown = false;
    return -1;
}

void KxNASFile::SetInfo(tag_OBJINFO* info, const QString& text) const
{
    if (!info) return;
    if (m_pObjectTypes)
        m_pObjectTypes->ObjInfoFromString(text, info, 0, 1);
    else
        KxObjInfoText::FromString(text, info, 0);
}

std::int64_t KxNASFile::NextPoint(char16_t* name, std::uint32_t* flags, double* x, double* y, tag_OBJINFO* info)
{
    while (m_PtPos < static_cast<std::int64_t>(m_Lists.points.size())) {
        ShowReadProgress();
        // The cursor moves before the filters are applied, so a point that is skipped is not
        // looked at again.
        const tagNASPOINT& point = *m_Lists.points[static_cast<std::size_t>(m_PtPos++)];
        Mapped mapped;
        if (point.m_Crs != m_Crs || !MapPoint(point, mapped)) continue;
        if (!KxNASRead::CheckExtents(point.m_X, point.m_Y, &m_Range)) continue;
        NASFileCopyName(name, point.m_Name);
        NASFileSet(x, point.m_X);
        NASFileSet(y, point.m_Y);
        if (flags) *flags = kNASFileVertex;
        // The type code and six attributes, followed by six empty fields for the attributes a NAS
        // point does not fill. Empty properties keep their place, as the fields are told apart by
        // position alone.
        SetInfo(info, QStringList{mapped.suffixed, point.m_Kind, point.m_AccuracyLevel, point.m_Trust,
                                  point.m_Origin, point.m_Reliability, point.m_Marking}.join(u'|')
                          + QStringLiteral("||||||"));
        kxw::Trace(QStringLiteral("KxNASFile.Read(): m_PtPos=%Id"), static_cast<qint64>(m_PtPos));
        return 1;
    }
    return 0;
}

std::int64_t KxNASFile::NextLineRecord(char16_t* name, std::uint32_t* flags, double* x, double* y,
                                       tag_OBJINFO* info)
{
    while (m_LinePos < static_cast<std::int64_t>(m_Lists.lines.size())) {
        // Progress is reported once per line, not for each of its vertices.
        if (m_VertexPos < 0) ShowReadProgress();
        const tagNASLINE& line = *m_Lists.lines[static_cast<std::size_t>(m_LinePos)];
        // With functions in use, a line of class A with functions "1+2" is looked up as "A_1+2",
        // so each combination can have its own object type; a line without functions keeps the
        // bare class.
        const QString key = m_UseFunctions && !line.m_Functions.isEmpty() ? line.m_Class + u'_' + line.m_Functions
                                                                           : line.m_Class;
        Mapped mapped;
        if (line.m_Crs == m_Crs && MapObjectType(m_LineClasses, key, mapped, nullptr, nullptr, nullptr))
            if (LineRecord(line, mapped, name, flags, x, y, info)) return 1;
        // Reached when the line is finished or not wanted. The arc state must not pass into the
        // next line, where the first vertex has no predecessor to serve as arc start.
        m_VertexPos = -1;
        m_ArcPending = 0;
        m_ArcDone = 0;
        ++m_LinePos;
    }
    return 0;
}

// The range decides on the line as a whole; once accepted, its vertices are delivered without a
// further check.
bool KxNASFile::LineInRange(const tagNASLINE& line) const
{
    std::vector<double> xs, ys;
    xs.reserve(line.m_Vertices.size());
    ys.reserve(line.m_Vertices.size());
    for (const tagNASPOINT* vertex : line.m_Vertices) {
        xs.push_back(vertex->m_X);
        ys.push_back(vertex->m_Y);
    }
    return KxNASRead::CheckExtents(xs.data(), ys.data(), static_cast<std::int64_t>(xs.size()), &m_Range) != 0;
}

std::int64_t KxNASFile::LineRecord(const tagNASLINE& line, const Mapped& mapped, char16_t* name,
                                   std::uint32_t* flags, double* x, double* y, tag_OBJINFO* info)
{
    // The start record carries name, type and attributes but no position: x and y keep what the
    // caller had in them. A line outside the range returns 0, which makes NextLineRecord move on.
    if (m_VertexPos < 0) {
        if (!LineInRange(line)) return 0;
        NASFileCopyName(name, line.m_Name);
        if (flags) *flags = kNASFileLineStart;
        SetInfo(info, mapped.code + u'|' + line.m_Acquisition + u'|' + line.m_Functions);
        m_VertexPos = 0;
        m_LastX = kNASFileUnset;
        m_LastY = kNASFileUnset;
        return 1;
    }
    // VertexRecord returns 0 only after stepping past a repeated vertex, so this loop always
    // advances and ends at the last vertex.
    while (m_VertexPos < static_cast<std::int64_t>(line.m_Vertices.size()))
        if (VertexRecord(line, mapped, name, flags, x, y, info)) return 1;
    return 0;
}

std::int64_t KxNASFile::VertexRecord(const tagNASLINE& line, const Mapped& mapped, char16_t* name,
                                     std::uint32_t* flags, double* x, double* y, tag_OBJINFO* info)
{
    const auto at = static_cast<std::size_t>(m_VertexPos);
    const tagNASPOINT& v = *line.m_Vertices[at];
    const bool hasNext = at + 1 < line.m_Vertices.size();
    // Arc vertices come in threes: start, middle, end. The start sets m_ArcPending, the middle
    // becomes the arc record and sets m_ArcDone, and the end clears both, so a fourth arc vertex
    // starts a new arc. Six of them give vertex, arc, vertex, vertex, arc, vertex. An index beyond
    // the list of kinds yields an empty text and counts as straight.
    if (line.m_VertexKinds.value(static_cast<qsizetype>(at)) == u"gml:Arc") {
        // m_ArcPending is set only by the vertex directly before in the same line, so the index at
        // - 1 below is valid. Without a next vertex no circle can be formed, and the middle is
        // delivered as an ordinary vertex.
        if (m_ArcPending && hasNext) {
            // The middle of three arc vertices becomes the arc record between the start and the end vertex.
            const tagNASPOINT& p = *line.m_Vertices[at - 1];
            const tagNASPOINT& n = *line.m_Vertices[at + 1];
            double radius = 0, large = 0;
            ArcRecord(p.m_X, p.m_Y, v.m_X, v.m_Y, n.m_X, n.m_Y, radius, large);
            m_ArcPending = 0;
            m_ArcDone = 1;
            ++m_VertexPos;
            NASFileCopyName(name, QString());
            if (flags) *flags = kNASFileArc;
            // An arc record has no position of its own: x carries the signed radius and y the flag
            // for more than a half circle.
            NASFileSet(x, radius);
            NASFileSet(y, large);
            SetInfo(info, QString());
            return 1;
        }
        m_ArcPending = m_ArcPending || m_ArcDone ? 0 : 1;
        m_ArcDone = 0;
    } else {
        m_ArcPending = 0;
        m_ArcDone = 0;
        // Compared separately in x and y with the last straight vertex delivered: 4 mm further in
        // x at the same y is dropped, 6 mm is kept.
        if (std::fabs(v.m_X - m_LastX) <= kNASFileSameVertex && std::fabs(v.m_Y - m_LastY) <= kNASFileSameVertex) {
            ++m_VertexPos;
            return 0;
        }
        m_LastX = v.m_X;
        m_LastY = v.m_Y;
    }
    const tagNASPOINT& first = *line.m_Vertices.front();
    // The last vertex of a ring takes the name of the first, so both ends refer to the same point
    // even if the document names them differently. The test at > 0 keeps a line with a single
    // vertex from closing on itself.
    const bool closing = !hasNext && at > 0 && std::fabs(v.m_X - first.m_X) <= kNASFileSameVertex
                      && std::fabs(v.m_Y - first.m_Y) <= kNASFileSameVertex;
    ++m_VertexPos;
    NASFileCopyName(name, closing ? first.m_Name : v.m_Name);
    NASFileSet(x, v.m_X);
    NASFileSet(y, v.m_Y);
    if (flags) *flags = kNASFileVertex;
    Mapped pointMapped;
    // Vertices of this class take type code and attributes from the line. Others get the type of
    // their own point class, or an empty text if that class was not chosen.
    if (v.m_Class == u"NewPoint")
        SetInfo(info, mapped.code + u'|' + line.m_Acquisition + u'|' + line.m_Functions);
    else
        SetInfo(info, MapPoint(v, pointMapped) ? pointMapped.suffixed : QString());
    return 1;
}

// ---- Write and Close ----------------------------------------------------------------------------------------

namespace
{
/// The attributes of an object information, from 0.
QStringList NASFileAttributes(const tag_OBJINFO* info)
{
    // The text begins with the type code, which is removed so that index 0 is the first attribute.
    // Without information the list is empty, and value() then yields empty texts for each index.
    if (!info) return {};
    QStringList fields = KxObjectTypes::ObjInfoToString(*info).split(u'|');
    fields.removeFirst();
    return fields;
}

int NASFileInt(const QStringList& fields, int index)
{
    return static_cast<int>(GetInt(fields.value(index)));
}

// The class decides what each attribute position means, so the indexes have to match the attribute
// order of the object types written. Classes not named here keep the defaults of the record.
void NASFileFillLine(tagNASLINEX& line, const QStringList& a)
{
    static const QStringList areas = {
        QStringLiteral("AX_Bergbaubetrieb"), QStringLiteral("AX_FlaecheBesondererFunktionalerPraegung"),
        QStringLiteral("AX_FlaecheGemischterNutzung"), QStringLiteral("AX_Friedhof"), QStringLiteral("AX_Halde"),
        QStringLiteral("AX_IndustrieUndGewerbeflaeche"), QStringLiteral("AX_SportFreizeitUndErholungsflaeche"),
        QStringLiteral("AX_TagebauGrubeSteinbruch"), QStringLiteral("AX_Wohnbauflaeche")};
    const QString& c = line.m_Class;
    if (c == u"AX_Bauteil") {
        line.m_Construction = NASFileInt(a, 0);
        line.m_Storeys = NASFileInt(a, 1);
        line.m_RoofForm = NASFileInt(a, 2);
        line.m_Group = NASFileInt(a, 7);
    } else if (areas.contains(c)) {
        line.m_Text = a.value(0);
        if (c == u"AX_IndustrieUndGewerbeflaeche" || c == u"AX_SportFreizeitUndErholungsflaeche")
            line.m_Function = NASFileInt(a, 1);
    } else if (c == u"AX_BesondereGebaeudelinie") {
        line.m_Condition = NASFileInt(a, 0);
    } else if (c == u"AX_Gebaeude") {
        line.m_BuildingFunction = NASFileInt(a, 0);
        // Replaces the name given with the start record, even by an empty text if the attribute is
        // not set.
        line.m_Name = a.value(1);
        line.m_Storeys = NASFileInt(a, 2);
        line.m_RoofForm = NASFileInt(a, 3);
        line.m_Group = NASFileInt(a, 7);
    } else if (c == u"AX_SonstigesBauwerkOderSonstigeEinrichtung") {
        line.m_Function = NASFileInt(a, 0);
        line.m_Name = a.value(1);
        line.m_Group = NASFileInt(a, 7);
    }
}

// A stamp with a valid time is used unchanged, which lets a caller fix the details of the
// document; otherwise time, program version and build date are filled in.
KxNASWriteStamp NASFileStampOrNow(const KxNASWriteStamp& stamp)
{
    if (stamp.now.isValid()) return stamp;
    KxNASWriteStamp now = stamp;
    now.now = QDateTime::currentDateTime();
    now.version = QCoreApplication::applicationVersion();
    // __DATE__ pads a one-digit day with a second blank, which simplified() removes to fit the
    // format. Its month names are English, hence the C locale.
    now.buildDate = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return now;
}
} // namespace

int KxNASFile::Write(const char16_t* name, double x, double y, double, std::uint32_t flags, const tag_OBJINFO* info,
                     const QString*)
{
    // The name ends at its 16th character or at a zero, whichever comes first; nothing behind a zero is read.
    qsizetype length = 0;
    while (name && length < kNameLength && name[length]) ++length;
    // Length is passed because a full name has no terminating zero. Only blanks at the end are
    // padding and are removed; those inside the name stay.
    QString text = name ? QString::fromUtf16(name, length) : QString();
    while (text.endsWith(u' ')) text.chop(1);
    // The line start is tested as a bit and therefore goes before the other two kinds, whatever
    // else is set.
    if (flags & kNASFileLineStart)
        WriteLineStart(text, info);
    else if (flags == kNASFileArc) {
        // An arc is kept among the vertices as its radius with a mark in place of y: -2 for more
        // than a half circle, otherwise -1. An arc that comes before any line start is dropped.
        if (m_LineOpen) m_OutLines.back().m_Vertices.push_back({x, y > 0.5 ? -2.0 : -1.0});
    } else
        WritePosition(text, x, y, info);
    return 1;
}

// Starts a line that takes all positions and arcs until the next start record. m_LineOpen is set
// only after the line is in the list, so wherever it is true, m_OutLines.back() exists.
void KxNASFile::WriteLineStart(const QString& name, const tag_OBJINFO* info)
{
    tagNASLINEX line;
    line.m_Class = info ? KxObjectTypes::CodeFromObjInfo(*info) : QString();
    line.m_Name = name.left(kNameLength);
    // Must come after class and name are set: the class selects the attributes, and for some
    // classes an attribute overrides the name.
    NASFileFillLine(line, NASFileAttributes(info));
    m_OutLines.push_back(std::move(line));
    m_LineOpen = true;
}

void KxNASFile::WritePosition(const QString& name, double x, double y, const tag_OBJINFO* info)
{
    // A position can count twice: as a vertex of the open line and, with the code tested below, as
    // a building point too.
    if (m_LineOpen) m_OutLines.back().m_Vertices.push_back({x, y});
    if (!info || KxObjectTypes::CodeFromObjInfo(*info) != u"AX_BesondererGebaeudepunkt") return;
    // Corners shared by several buildings arrive once per building. The first is kept with its
    // name and attributes, and later ones within 0.1 mm in x and y are ignored. The search covers
    // all points so far, so its cost grows with their number.
    const bool known = std::any_of(m_OutPoints.begin(), m_OutPoints.end(), [x, y](const tagNASPOINTX& p) {
        return std::fabs(p.m_X - x) <= kNASFileSamePoint && std::fabs(p.m_Y - y) <= kNASFileSamePoint;
    });
    if (known) return;
    const QStringList a = NASFileAttributes(info);
    tagNASPOINTX point;
    point.m_Class = QStringLiteral("AX_BesondererGebaeudepunkt");
    point.m_Name = name;
    point.m_X = x;
    point.m_Y = y;
    point.m_Kind = NASFileInt(a, 0);
    point.m_AccuracyLevel = NASFileInt(a, 1);
    point.m_Height = GetDouble(a.value(3));
    m_OutPoints.push_back(point);
}

int KxNASFile::Close(int mode)
{
    kxw::Trace(QStringLiteral("KxNASFile::Close"));
    const int closed = KxFile::Close(mode);
    if (m_Reading) {
        // A report may have been started by Open; it gets the warnings text only if warnings were
        // counted.
        if (GetShowDialog() && m_pReports && m_pReports->IsRunningSumReport())
            m_pReports->EndSumReport(m_pReports->GetSumCount(2) > 0 ? kWarningsText : 0u);
        m_Reading = 0;
        return closed;
    }
    m_LineOpen = false;
    try {
        // Only here does the collected output reach the file, so the success of writing shows in
        // the result of Close and not in that of Write. An int thrown on the way leads to a
        // message and 0.
        KxNASWrite::WriteXMLFile(GetFileName(), m_OutLines, m_OutPoints, NASFileStampOrNow(m_stamp), GetFeedback());
    } catch (int) {
        GetFeedback().Ask(NASFileModule(), 0, kNASFilePicture, 1, kNASFileCannotCreateText, GetFileName());
        return 0;
    }
    return 1;
}
