/*
 * Reads a DXF file as pairs of lines, where an odd line holds a group code and the even line after
 * it the value. ReadDxf takes one such pair through Read, which checks the code line and tells the
 * user about a damaged one through ReportDamagedLine. The remaining functions are static and keep
 * no state: PreScan gathers a summary of a whole file, the name functions turn free text into
 * names that DXF tables accept, and CalcExtruTransform turns one point between object and world
 * axes.
 */
#include "dxf/KxDXFfile.h"

#include "objects/KxDataSetTable.h"
#include "objects/KxLayer.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxdxffile
{
// The texts are found by their number, so a number must stay in step with the constants that load
// it. The order of the placeholders is fixed by the caller: 6012 takes the file name first and the
// line number second, as ReportDamagedLine hands them over.
const KxDataSetTableString kStringsDxfFile[] = {
    {6012, "Die DXF-Datei %s ist in Zeile %Id beschädigt. Der Lesevorgang wird abgebrochen."},
    {5330, "Datei Zugriffsverletzung. Der Vorgang wird abgebrochen."},
    {5331, "Speichere nach DXF..."},
    {5332, "Der Name des Layers %s wurde beim Export nach %d Zeichen abgeschnitten."},
    {5333, "Die Schraffur ist zu klein oder die Umgrenzung schneidet sich selbst. Die Schraffur wird nicht "
           "ausgegeben."},
    {5334, "Böschung %05d"},
    {6027, "Punktname|Rechtswert|Hochwert|Höhe|Objektart-Code|Objektart-Kurz|Objektart-Lang|Attribut %d"},
    {6034, "Während des Vorgangs wurden Warnungen ausgegeben."},
};
constexpr unsigned kDamagedLineId = 6012;
constexpr unsigned kDamagedLineHelpId = 6001;
constexpr unsigned kDamagedLinePicture = 1105;
constexpr unsigned kPreScanTextId = 5300;
/// The group-code line of ReadDxf: a code of a few digits with blanks around it.
constexpr std::uint64_t kCodeLineSize = 126;
// Both results lie below -98, so that a loop over the pairs can tell them from a small negative
// group code such as -5.
constexpr int kDxfEndOfFile = -999;
constexpr int kDxfDamaged = -998;

struct Vec
{
    double x, y, z;
};

// The order of the arguments decides the sign: y × z, (0,1,0) and (0,0,1), gives (1,0,0), and the
// other way round gives (-1,0,0).
Vec Cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Divides by the length without a test, so the caller must not hand in a vector of length 0.
Vec Unit(const Vec& v)
{
    const double length = std::sqrt(Dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

/// The characters that no DXF table name may hold.
bool IsDroppedNameChar(QChar c)
{
    static const QString dropped = QStringLiteral("\"*,/:;<=>?\\`|");
    return dropped.contains(c);
}
} // namespace kxdxffile

KXW_REGISTER_RESOURCES(KxDXFfile)
{
    KxRegisterTableStrings(r, kxdxffile::kStringsDxfFile);
}

KxDXFfile::KxDXFfile(KxFeedback* feedback) : KxFile(1), m_pFeedback(feedback)
{
    SetFeedback(feedback);
}

std::int64_t KxDXFfile::Read(char16_t* buffer, std::uint64_t size, std::uint64_t line, int form)
{
    const std::int64_t read = KxFile::Read(buffer, size, line, form);
    // An end of file or a failure is passed on as it came, and a value line (even number) may hold
    // any text, so neither is checked.
    if (read < 0 || line % 2 == 0) return read;
    int error = 0;
    // The count is capped at the buffer size, so that the number is never looked for behind the
    // buffer's end.
    GetInt(buffer, 0, static_cast<std::int64_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(read), size)),
           &error);
    // A code line that is no number counts as damaged only when GetLineEnd() is not 0; otherwise
    // it is handed on like a good one.
    if (error == 0 || GetLineEnd() == 0) return read;
    ReportDamagedLine(line);
    return -2;
}

int KxDXFfile::Read(QString& text, std::uint64_t line, int form)
{
    const int read = KxFile::Read(text, line, form);
    if (read < 0 || line % 2 == 0) return read;
    int error = 0;
    GetInt(text, 0, read, &error);
    if (error == 0 || GetLineEnd() == 0) return read;
    ReportDamagedLine(line);
    return -2;
}

int KxDXFfile::ReadDxf(char16_t* value, std::uint64_t size, std::uint64_t line)
{
    char16_t code[kxdxffile::kCodeLineSize] = {};
    const std::int64_t read = Read(code, kxdxffile::kCodeLineSize, line, 0);
    // -1 has to be tested before the general negative case, which would otherwise turn a normal
    // end of file into a damaged line.
    if (read == -1) return kxdxffile::kDxfEndOfFile;
    if (read < 0) return kxdxffile::kDxfDamaged;
    // Goes straight to the base class, as a value is not bound to be a number. A code without a
    // value line also ends in -999, so half a pair is never delivered.
    const std::int64_t valueRead = KxFile::Read(value, size, line + 1, 0);
    if (valueRead == -1) return kxdxffile::kDxfEndOfFile;
    if (valueRead < 0) return kxdxffile::kDxfDamaged;
    // At most 125 characters are parsed, which leaves the last place of the zeroed buffer as
    // terminator.
    const std::int64_t length = std::min<std::int64_t>(read, static_cast<std::int64_t>(kxdxffile::kCodeLineSize) - 1);
    return static_cast<int>(GetInt(code, 0, length, nullptr));
}

void KxDXFfile::ReportDamagedLine(std::uint64_t line)
{
    // Without feedback only the message is left out; both Read functions still answer -2.
    if (!m_pFeedback) return;
    m_pFeedback->Ask(QStringLiteral("DxfFile"), kxdxffile::kDamagedLineHelpId, kxdxffile::kDamagedLinePicture, 1,
                     kxdxffile::kDamagedLineId, GetName(), static_cast<std::int64_t>(line));
}

int KxDXFfile::PreScan(const QString& path, KxFeedback& feedback, KxRect* extents, KxRect* headerExtents,
                       KxRect* view, std::vector<std::unique_ptr<KxLayer>>& layers,
                       std::map<int, QString>& entityNames, QStringList& attributeTags, int& layerTable,
                       QStringList* blockNames, QStringList* referencedBlocks,
                       std::vector<KxDxfEntityCount>* statistics)
{
    feedback.Progress(kxw::StringTable::Load(kxdxffile::kPreScanTextId));
    // The scan fills a local result, and the arguments are written only after it has succeeded.
    // That is why a stopped scan cannot leave them half filled.
    KxDxfPreScanResult scan;
    const bool read = KxDxfPreScan::Run(path, &feedback, scan);
    feedback.EndProgress();
    if (!read) return 0;
    if (extents) *extents = scan.extents;
    if (headerExtents) *headerExtents = scan.headerExtents;
    if (view) *view = scan.view;
    for (auto& layer : scan.layers)
        layers.push_back(std::move(layer));
    // A code that the map already holds gets the scanned name; other entries stay.
    for (const auto& [code, name] : scan.entityNames)
        entityNames[code] = name;
    attributeTags << scan.attributeTags;
    layerTable = scan.layerTable ? 1 : 0;
    if (blockNames) *blockNames << scan.blockNames;
    if (referencedBlocks) *referencedBlocks << scan.referencedBlocks;
    if (statistics) statistics->insert(statistics->end(), scan.statistics.begin(), scan.statistics.end());
    return 1;
}

QString KxDXFfile::ConvertName(const QString& name, const QString* defaultName, int* caret)
{
    constexpr qsizetype kMaxName = 255;
    QString kept;
    bool caretSet = false;
    // The limit counts the characters kept, not those looked at, so dropped ones do not use up the
    // 255.
    for (qsizetype i = 0; i < name.size() && kept.size() < kMaxName; ++i) {
        if (kxdxffile::IsDroppedNameChar(name[i])) continue;
        kept += name[i];
        // With "a:b" and caret 3, the "b" is the second character kept and the caret becomes 2. A
        // caret on the ":" is never matched and keeps its value.
        if (caret && !caretSet && *caret == i + 1) {
            *caret = static_cast<int>(kept.size());
            caretSet = true;
        }
    }
    const bool blank = std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > u' '; });
    if (blank) return defaultName ? *defaultName : QStringLiteral("L");
    return kept.trimmed();
}

QString KxDXFfile::MakeDxfName(const QString& name)
{
    return ConvertName(name, nullptr, nullptr);
}

QString KxDXFfile::MakeDxfNameSup(const QString& name)
{
    // A pointer to an empty text is not the same as null here: null would make a blank name "L".
    const QString empty;
    return ConvertName(name, &empty, nullptr);
}

QString KxDXFfile::ConvertNameToR12(const QString& name)
{
    constexpr qsizetype kMaxR12Name = 31;
    // Only up to the last character above the blank: trailing blanks give no "_".
    qsizetype end = name.size();
    while (end > 0 && name[end - 1].unicode() <= u' ')
        --end;
    QString result;
    for (qsizetype i = 0; i < end && result.size() < kMaxR12Name; ++i) {
        // Upper case letter by letter, as the format's programs make it: "ß" has no capital and is spelt "SZ".
        char16_t c = name[i].unicode();
        // Capitals lie 32 below their small letters in both ranges: "ö" (0xF6) becomes 0xD6 and
        // then "OE", so "Böschung 1" gives "BOESCHUNG_1". An "é" becomes 0xC9, which no branch
        // takes, and is dropped.
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE)) c = static_cast<char16_t>(c - 32);
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'$' || c == u'-')
            result += QChar(c);
        else if (c == u' ' || c == u'_')
            result += u'_';
        else if (c == 0xC4)
            result += QStringLiteral("AE");
        else if (c == 0xD6)
            result += QStringLiteral("OE");
        else if (c == 0xDC)
            result += QStringLiteral("UE");
        else if (c == 0xDF)
            result += QStringLiteral("SZ");
    }
    // A two-letter spelling added at 30 characters makes 32, which is cut back to 31 here.
    result.truncate(kMaxR12Name);
    return result.isEmpty() ? QStringLiteral("L") : result;
}

QString KxDXFfile::MakeLineName(std::int64_t number)
{
    constexpr qsizetype kLineNameLength = 16;
    QString digits = QString::number(std::max<std::int64_t>(number, 0));
    if (digits.size() < 4) digits = digits.rightJustified(4, u'0');
    const QString tail = (digits.size() == 4 ? QStringLiteral("DXF-") : QStringLiteral("DXF")) + digits;
    // The width grows with the tail, so a number of 14 digits or more gives a name longer than 16
    // characters instead of a cut one.
    return tail.rightJustified(std::max(kLineNameLength, tail.size()), u' ');
}

void KxDXFfile::CalcExtruTransform(double ex, double ey, double ez, double* x, double* y, double* z, int direction)
{
    using namespace kxdxffile;
    const Vec extrusion{ex, ey, ez};
    // Must stand before the first Unit, which would divide by 0.
    if (Dot(extrusion, extrusion) <= 0.0) return;
    const Vec n = Unit(extrusion);
    // The arbitrary-axis rule: near the world z axis the object x axis is world y × N, else world z × N.
    constexpr double kNearZ = 1.0 / 64.0;
    // Choosing the axis by the 1/64 limit keeps the cross product away from length 0, as N is
    // never close to the axis it is multiplied with. For the extrusion (0,0,-1) the object x axis
    // is (-1,0,0) and the y axis (0,1,0), so the object point (3,4,5) becomes (-3,4,-5) in world
    // coordinates.
    const Vec ax = Unit(std::fabs(n.x) < kNearZ && std::fabs(n.y) < kNearZ ? Cross({0.0, 1.0, 0.0}, n)
                                                                           : Cross({0.0, 0.0, 1.0}, n));
    const Vec ay = Unit(Cross(n, ax));
    // A copy is needed because each result uses all three old coordinates while *x, *y and *z are
    // being overwritten.
    const Vec p{*x, *y, *z};
    // The axes are at right angles and of length 1, so the way back needs no matrix inversion,
    // just the dot products below. Any direction other than 0 takes that way.
    if (direction == 0) {
        *x = p.x * ax.x + p.y * ay.x + p.z * n.x;
        *y = p.x * ax.y + p.y * ay.y + p.z * n.y;
        *z = p.x * ax.z + p.y * ay.z + p.z * n.z;
        return;
    }
    *x = Dot(p, ax);
    *y = Dot(p, ay);
    *z = Dot(p, n);
}
