/*
 * Turns the K lines of a point file into entries of a point array and back. Opening for reading
 * goes through the file twice, first to check it and then to load it, after which records come
 * from memory alone. Opening for writing creates an empty array that collects the points, and
 * nothing reaches the file until Close formats them. The writing flag ties this together: it bars
 * Read during a save and tells Close whether there are lines to write, so a save needs an explicit
 * Close.
 */
#include "vermpro/KxVermproFile.h"

#include "vermpro/KxVermproDecision.h"

#include "files/KxPersistence.h"
#include "objects/KxObjectType.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QRegularExpression>
#include <vector>

namespace
{
constexpr unsigned kVermproHelp = 7460;
constexpr unsigned kVermproReadPicture = 1050;
constexpr unsigned kVermproWritePicture = 1085;
constexpr std::int64_t kVermproBlock = 1000;

const QString& VermproModule()
{
    static const QString module = QStringLiteral("Vermpro");
    return module;
}

/// A name, code or attribute as one field: inner blanks become "_", an empty text "0" (names stay empty).
QString VermproField(const QString& text, bool zeroWhenEmpty)
{
    // Trimming comes first, so that padding around a name vanishes instead of turning into
    // underscores: "  A 1" becomes "A_1".
    QString field = text.trimmed();
    field.replace(u' ', u'_');
    return field.isEmpty() && zeroWhenEmpty ? QStringLiteral("0") : field;
}

// Pads to twelve characters, so 1234.5 gives four blanks and "1234.500". A longer number is not
// cut but widens the line, which the reader tolerates because it splits at blanks and not at
// columns.
QString VermproNumber(double value)
{
    return FormatDouble(value, 3).rightJustified(12, u' ');
}

void RegisterStringsVermproFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxVermproFile::kHeadLinesText,
                       QString::fromUtf8("Die Datei %s enthält nicht die erforderlichen Kopfzeilen."));
    registry.AddString(module, KxVermproFile::kVersionText,
                       QString::fromUtf8("Die Datei %s enthält nicht die erforderliche Versionskennung V 3."));
    registry.AddString(module, KxVermproFile::kNoPointsText,
                       QString::fromUtf8("Die Datei %s enthält keine Punktdatensätze."));
    registry.AddString(module, KxVermproFile::kBlankNamesText,
                       QString::fromUtf8("Die Punktnamen enthalten Leerzeichen.\nVerm/Pro erlaubt keine Leerzeichen in "
                                         "den Punktnamen. Die Leerzeichen werden daher durch '_' ersetzt."));
}
} // namespace

KXW_REGISTER_RESOURCES(KxVermproFile)
{
    RegisterStringsVermproFile(r);
}

KxVermproFile::KxVermproFile()
{
    SetType(kType);
    m_nBatch = 3;
}

// Defined here because the header only declares KxPointArray, and unique_ptr needs the complete
// type to delete it.
KxVermproFile::~KxVermproFile() = default;

// The file name fills the %s of the text; the text about blanks in names has no %s and does
// without it.
int KxVermproFile::Say(unsigned textId, unsigned picture, unsigned flags)
{
    return static_cast<int>(GetFeedback().Ask(VermproModule(), kVermproHelp, picture, flags, textId, GetFileName()));
}

// ---- Reading -----------------------------------------------------------------------------------------------------

bool KxVermproFile::CheckHeader(const QString& path)
{
    // A separate file object does the check, so this object's own file is still unopened when
    // LoadPoints starts.
    KxFile file;
    if (!file.Open(path, 0, 13, 26))
        return false;
    QString line;
    // Holds the message to show and also stops the checks: once it is set, the later steps are
    // skipped and the first failure is the one reported.
    unsigned refusal = 0;
    std::int64_t records = 0;
    // The length test must come before line[2] is read below. Only that third character decides
    // the version, so "V 3" passes and "V 2" is refused with the version text.
    if (file.Read(line, 1, 0) < 0 || line.size() < 3 || !line.startsWith(u'V'))
        refusal = kHeadLinesText;
    else if (line[2] != u'3')
        refusal = kVersionText;
    // Our own saves write a bare "Y" when the status is empty: the letter is what marks the line.
    else if (file.Read(line, 2, 0) < 0 || !line.startsWith(u'Y'))
        refusal = kHeadLinesText;
    for (std::uint64_t number = 3; refusal == 0 && file.Read(line, number, 0) >= 0; ++number)
        if (line.startsWith(u'K'))
            ++records;
    file.Close(1);
    if (refusal == 0 && records == 0)
        refusal = kNoPointsText;
    if (refusal == 0)
        return true;
    Say(refusal, kVermproReadPicture, 1);
    return false;
}

// After the split, field 0 is the "K", 1 the name, 2 to 4 the coordinates, 5 the code and 6 to 12
// the attributes. A short line yields empty strings for the fields it lacks. For other lines the
// name and info are left as they were.
void KxVermproFile::ParseLine(QStringView line, QString& name, std::uint32_t& validity, double& x, double& y,
                              double& z, tag_OBJINFO* info)
{
    validity = 0;
    x = y = z = 0;
    if (!line.startsWith(u'K'))
        return;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = line.toString().split(blanks, Qt::SkipEmptyParts);
    const auto field = [&fields](int k) { return k < fields.size() ? fields[k] : QString(); };
    // The name always gets exactly kNameLength characters: a longer one keeps its end, a shorter
    // one is filled with blanks on the left.
    name = field(1).right(kNameLength).rightJustified(kNameLength, u' ');
    x = GetDouble(field(2));
    y = GetDouble(field(3));
    z = GetDouble(field(4));
    // FormatLine writes 0.000 for a missing height, so zero has to be read back as no height.
    validity = z != 0.0 ? kValidPosition | kValidHeight : kValidPosition;
    if (!info)
        return;
    KxObjectTypes::ResetObjInfo(info);
    KxObjInfoText::FromString(field(5), info, 0);
    std::vector<QString> attributes;
    for (int k = 6; k < 6 + kAttributes; ++k)
        attributes.push_back(field(k));
    info->attributes = KxObjectType::StringsToAttributes(attributes);
}

bool KxVermproFile::LoadPoints(const QString& path)
{
    m_points = std::make_unique<KxPointArray>(kVermproBlock, 0);
    // The qualified calls go to the base class; the two-argument Open of this class hides the base
    // overload and would start the whole opening again.
    if (!KxFile::Open(path, 0, 13, 26))
        return false;
    QString line;
    for (std::uint64_t number = 1; KxFile::Read(line, number, 0) >= 0; ++number) {
        QString name;
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        ParseLine(line, name, validity, x, y, z, &info);
        // Head lines and other foreign lines are dropped here, so record numbers count points and
        // not file lines: the first K line is record 1.
        if (validity == 0)
            continue;
        if (m_points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), validity, x, y, z, &info, nullptr,
                               -1, nullptr, 1) < 0) {
            KxFile::Close(1);
            return false;
        }
    }
    KxFile::Close(1);
    return true;
}

std::int64_t KxVermproFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                                 double* z, tag_OBJINFO* info, QString*)
{
    // Cleared before the range check, so that a caller who gets -1 also sees a validity of 0. Each
    // output pointer may be null.
    if (validity)
        *validity = 0;
    if (!m_points || m_bWriting || record < 1 || record > m_points->GetCount())
        return -1;
    std::uint32_t flags = 0;
    double east = 0, north = 0, height = 0;
    tag_OBJINFO point;
    char16_t pointName[kNameLength + 1];
    m_points->GetPoint(record - 1, pointName, &flags, &east, &north, &height, &point);
    // Copies kNameLength characters without a terminating zero; the caller has to supply that room
    // and must not expect a terminator.
    if (name)
        std::copy(pointName, pointName + kNameLength, name);
    if (validity)
        *validity = flags;
    if (x)
        *x = east;
    if (y)
        *y = north;
    if (z)
        *z = height;
    if (info)
        KxObjectTypes::CopyObjInfo(info, point);
    return 1;
}

// ---- Writing -----------------------------------------------------------------------------------------------------

QString KxVermproFile::FormatLine(const QString& name, double x, double y, double z, std::uint32_t validity,
                                  const tag_OBJINFO* info)
{
    // One of the three low bits is enough: position is 3 and height 4, so a point with only a
    // height still gets a line.
    if ((validity & 7) == 0)
        return QString();
    QString line = QStringLiteral("K ") + VermproField(name, false).leftJustified(kNameLength, u' ');
    line += u' ' + VermproNumber(x) + u' ' + VermproNumber(y) + u' ' +
            VermproNumber((validity & kValidHeight) ? z : 0.0);
    const QString code = info ? KxObjectTypes::CodeFromObjInfo(*info) : QString();
    // The "0" for an empty code or attribute holds its place: the reader splits at runs of blanks,
    // and a field left empty would shift all those behind it.
    line += u' ' + VermproField(code, true).rightJustified(6, u' ');
    std::vector<QString> attributes;
    KxObjectType::AttributesToStrings(info ? info->attributes : QString(), attributes);
    // Brings the list to seven entries whatever came back: missing ones are added empty and print
    // as "0", surplus ones are dropped.
    attributes.resize(kAttributes);
    for (const QString& attribute : attributes)
        line += u' ' + VermproField(attribute, true).rightJustified(3, u' ');
    return line;
}

bool KxVermproFile::AskStatus(const QString& path, int mode)
{
    if (mode != 4)
        return true;
    // The decision starts with its default, a stored status replaces that, and the dialog may
    // change it. Without the dialog the stored value is used as it is.
    KxVermproDecision decision(path);
    if (m_pPersist)
        m_pPersist->LoadKey(KxVermproDecision::kSettingsScope, KxVermproDecision::Section(), KxVermproDecision::Key(),
                            &decision.status);
    if (GetShowDialog()) {
        // Cancelling ends here, before Open has opened the file and before anything is stored.
        if (!GetFeedback().Decide(decision))
            return false;
        if (m_pPersist)
            m_pPersist->SaveKey(KxVermproDecision::kSettingsScope, KxVermproDecision::Section(),
                                KxVermproDecision::Key(), &decision.status, GetFeedback());
    }
    m_status = decision.status;
    return true;
}

int KxVermproFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    m_bWriting = false;
    if (mode == 1) {
        if (!CheckHeader(path) || !LoadPoints(path))
            return 0;
        return 1;
    }
    m_points = std::make_unique<KxPointArray>(kVermproBlock, 0);
    // Drops the status of an earlier save. As the status is written only at Close, a caller using
    // SetStatus must do so after Open.
    m_status.clear();
    if (!AskStatus(path, mode))
        return 0;
    if (!KxFile::Open(path, mode, 13, 26))
        return 0;
    // Set only once the file is open, so that Close after a failed Open writes nothing.
    m_bWriting = mode == 4 || mode == 5;
    return 1;
}

int KxVermproFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO* info, const QString*)
{
    // The array is created by Open, so a call before the first Open is refused.
    if (!m_points)
        return 0;
    m_points->AddPoint(name, validity, x, y, z, info, nullptr, -1, nullptr, 1);
    return 1;
}

void KxVermproFile::WritePoints()
{
    // This only informs the user; the blanks are replaced later, when VermproField formats each
    // name.
    if (m_points->HasBlankInNames())
        Say(kBlankNamesText, kVermproWritePicture, 0);
    KxFile::Write(QStringLiteral("V 3"), 0);
    KxFile::Write(QStringLiteral("Y ") + m_status, 0);
    for (std::int64_t index = 0; index < m_points->GetCount(); ++index) {
        char16_t name[kNameLength + 1];
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        m_points->GetPoint(index, name, &validity, &x, &y, &z, &info);
        const QString line = FormatLine(QString::fromUtf16(name, kNameLength), x, y, z, validity, &info);
        // Points without validity bits were collected like the others and drop out here, without
        // leaving a blank line.
        if (!line.isEmpty())
            KxFile::Write(line, 0);
    }
}

int KxVermproFile::Close(int mode)
{
    // The lines must go out while the file is still open. The flag is cleared afterwards, so a
    // second Close does not write them again.
    if (m_bWriting)
        WritePoints();
    m_bWriting = false;
    return KxFile::Close(mode);
}
