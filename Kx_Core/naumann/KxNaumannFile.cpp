/*
 * Converts between survey points and text lines of 75 fixed columns. Open first settles the layout
 * through ChooseLayout, which combines defaults, stored settings and, when interactive, the user's
 * answer, and only then opens the file. Read and FormatRecord both work from m_layout, so the
 * offsets and info columns have to be the same in both directions for a point to come back
 * unchanged. Write remembers the first coordinate that does not fit in m_refused, and Close then
 * discards the output. Records with cut info values are counted in m_cut on the way and reported
 * by Close.
 */
#include "naumann/KxNaumannFile.h"

#include "app/KxReports.h"
#include "geometry/KxRect.h"
#include "naumann/KxNaumannDecision.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cmath>

namespace
{
constexpr unsigned kNaumannFileHelp = 6200;
constexpr unsigned kNaumannFilePicture = 1085;
constexpr unsigned kNaumannFileTooWideText = 6092;
/// Coordinates smaller than this in size are none.
constexpr double kNaumannFileZero = 0.0001;
/// The sample centre without points.
constexpr double kNaumannFileCentreX = 3512345.234;
constexpr double kNaumannFileCentreY = 5854263.234;

const QString& NaumannFileModule()
{
    static const QString module = QStringLiteral("Naumann");
    return module;
}

void RegisterStringsNaumannFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxNaumannSettings::kInfosText,
                       QString::fromUtf8("Die Infos %s sind nicht verfügbar.\n\nÄndern Sie die Nummern (#1...#9) auf "
                                         "definierte Infos."));
    registry.AddString(module, KxNaumannSettings::kDateText,
                       QString::fromUtf8("Die Datumsangabe (TT/MM/JJ) wurde nicht erkannt."));
    registry.AddString(module, KxNaumannFile::kCutText,
                       QString::fromUtf8("Achtung: Bei %Id Datensätzen wurden der Code oder Attributwerte verkürzt!"
                                         "\n\nBitte überprüfen Sie die Ausgabedatei."));
}

/// The number of the 1-based columns of a line.
double NaumannFileNumber(const QString& line, int first, int last)
{
    // Columns 13 to 22 become mid(12, 10).
    return GetDouble(line.mid(first - 1, last - first + 1), 0, 0, 1, nullptr);
}

/// The columns (1-based, inclusive) of the slot of info k.
QString NaumannFileField(const QString& line, const KxNaumannSettings::Slot& slot)
{
    // Written records have their trailing blanks dropped, so a line may end before or inside the
    // slot. The padding gives the field its full width again.
    return line.mid(slot.first - 1, slot.last - slot.first + 1).leftJustified(slot.last - slot.first + 1, u' ');
}

bool NaumannFileIsDate(const KxNaumannSettings::Slot& slot)
{
    // The columns alone identify the date: Build gives 55 to 61 to an info named in a day, month
    // or year entry, and no single entry has this range.
    return slot.first == 55 && slot.last == 61;
}
} // namespace

KXW_REGISTER_RESOURCES(KxNaumannFile)
{
    RegisterStringsNaumannFile(r);
}

// The layout is built from the defaults here, so FormatRecord has a usable template even before
// Open or SetLayout.
KxNaumannFile::KxNaumannFile(KxPointArray* points) : m_pPoints(points)
{
    SetType(kType);
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bArcsInLines = 1;
    m_bUniqueNames = 0;
    KxNaumannSettings::Defaults().Build(m_layout, nullptr);
}

KxNaumannFile::~KxNaumannFile() = default;

// ---- Opening and closing ---------------------------------------------------------------------------

int KxNaumannFile::Open(const QString& path, int mode)
{
    // The name has to be set first, because ChooseLayout opens GetFileName() to fetch the sample
    // line. When writing, a cancelled dialog or a refused entry returns before the target file is
    // opened.
    SetFileName(path);
    const bool reading = mode == 0 || mode == 1;
    if (!ChooseLayout(reading))
        return 0;
    m_cut = 0;
    m_nShortened = 0;
    m_refused = false;
    m_writing = !reading;
    return KxFile::Open(path, mode, 13, 26);
}

bool KxNaumannFile::ChooseLayout(bool reading)
{
    // The order counts: defaults, then stored keys over them, then the offsets taken from the
    // points when writing, then the user's answer.
    KxNaumannSettings settings = KxNaumannSettings::Defaults();
    settings.Load(m_pPersist);
    KxNaumannDecision decision(reading, settings);
    decision.sampleName = QString(kNameLength, u' ');
    decision.sampleRecord = QString(KxNaumannSettings::kRecordLength, u' ');
    decision.centreX = kNaumannFileCentreX;
    decision.centreY = kNaumannFileCentreY;
    if (reading) {
        // The file is opened only for its first line and closed again, since Open opens it anew
        // once the layout stands. If the line cannot be read, the blank sample stays.
        if (!KxFile::Open(GetFileName(), 0, 13, 26))
            return false;
        QString first;
        if (KxFile::Read(first, 1, 0) >= 0)
            decision.sampleRecord = first.left(KxNaumannSettings::kRecordLength)
                                        .leftJustified(KxNaumannSettings::kRecordLength, u' ');
        KxFile::Close(1);
    } else if (m_pPoints && m_pPoints->GetCount() > 0) {
        KxRect box;
        m_pPoints->GetMinMaxBox(&box, 1);
        decision.centreX = box.Center().x;
        decision.centreY = box.Center().y;
        decision.sampleName = m_pPoints->GetName(0).rightJustified(kNameLength, u' ');
    }
    // When writing, the stored offsets are replaced. Without points the built-in centre gives
    // 3000000.000 and 5000000.000. When reading, the stored offsets stay, as the file does not
    // contain them.
    if (!reading)
        decision.settings.TakeMillions(decision.centreX, decision.centreY);
    if (m_bInteractive && !GetFeedback().Decide(decision))
        return false;
    QString infos;
    // Build assigns m_layout only on success, so a refused entry leaves the previous layout in
    // place.
    const KxNaumannSettings::Failure failure = decision.settings.Build(m_layout, &infos);
    if (failure != KxNaumannSettings::Failure::kNone) {
        Refuse(failure, infos);
        return false;
    }
    return true;
}

void KxNaumannFile::Refuse(KxNaumannSettings::Failure failure, const QString& infos)
{
    // Only the info text has a placeholder (%s) for the refused numbers; the date text takes no
    // argument.
    const bool dates = failure == KxNaumannSettings::Failure::kDate;
    QList<kxw::FormatArg> args;
    if (!dates)
        args.append(kxw::FormatArg(infos));
    const KxQuestion question{NaumannFileModule(), kNaumannFileHelp, kNaumannFilePicture, 0,
                              dates ? KxNaumannSettings::kDateText : KxNaumannSettings::kInfosText, QString(), args};
    if (m_bInteractive) {
        GetFeedback().Ask(question);
        return;
    }
    GetFeedback().Note(NaumannFileModule(), question.Message());
    if (m_pReports)
        m_pReports->WriteError(1, NaumannFileModule(), question.Message());
}

int KxNaumannFile::Close(int mode)
{
    // Both flags are fetched and cleared before anything is reported or closed, so a second Close
    // neither discards nor reports again.
    const bool failed = m_writing && m_refused;
    const bool writing = std::exchange(m_writing, false);
    m_refused = false;
    if (failed) {
        KxFile::Close(KxFile::kDiscard);
        return 0;
    }
    // m_cut counts records, not values: a record with three cut values adds one.
    if (writing && m_cut > 0) {
        const KxQuestion question{NaumannFileModule(), kNaumannFileHelp, kNaumannFilePicture, 0, kCutText, QString(),
                                  {kxw::FormatArg(static_cast<qint64>(m_cut))}};
        if (m_bInteractive)
            GetFeedback().Ask(question);
        else
            GetFeedback().Note(NaumannFileModule(), question.Message());
    }
    m_cut = 0;
    if (writing)
        ReportShortenedRecords();
    return KxFile::Close(mode);
}

// ---- Reading ---------------------------------------------------------------------------------------

std::int64_t KxNaumannFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                                 double* z, tag_OBJINFO* info, QString*)
{
    // Cleared first, so that a line without a point can return a positive result and still be
    // recognised by its validity of 0.
    if (validity)
        *validity = 0;
    QString line;
    const std::int64_t result = KxFile::Read(line, static_cast<std::uint64_t>(record), 0);
    if (result < 1)
        return result;
    line = line.left(KxNaumannSettings::kRecordLength);
    const double east = NaumannFileNumber(line, 13, 22);
    const double north = NaumannFileNumber(line, 23, 32);
    const double height = NaumannFileNumber(line, 33, 40);
    // Tested on the reduced values, before the offsets are added. FormatRecord writes 0 for a
    // missing position or height, and this is where those zeros turn back into "none". One
    // coordinate other than zero is enough for a position.
    const bool position = std::fabs(east) > kNaumannFileZero || std::fabs(north) > kNaumannFileZero;
    const bool hasHeight = std::fabs(height) > kNaumannFileZero;
    if (!position && !hasHeight)
        return result;
    if (validity)
        *validity = (position ? kValidPosition : 0) | (hasHeight ? kValidHeight : 0);
    if (name) {
        // The file has only the last 8 characters of a name, so 8 blanks in front bring it to the
        // 16 that the copy below takes. Columns 1 to 4 are not part of the name.
        const QString pointName = QString(8, u' ') + line.mid(4, 8).leftJustified(8, u' ');
        std::copy(pointName.utf16(), pointName.utf16() + kNameLength, name);
    }
    // Without a position the offset is left out; otherwise a line with only a height would return
    // a false easting such as 3000000.
    if (x)
        *x = position ? east + m_layout.xOffset : east;
    if (y)
        *y = position ? north + m_layout.yOffset : north;
    if (z)
        *z = height;
    if (!info)
        return result;
    // Infos without a slot are not set below, so the reset keeps values of an earlier record from
    // staying in them.
    KxObjectTypes::ResetObjInfo(info);
    const KxNaumannSettings::Slot& code = m_layout.infoSlots[0];
    if (code.first > 0)
        KxObjInfoText::FromString(NaumannFileField(line, code), info, 0);
    // Info 1 is the code, handled above; the others are attributes shifted by two, so info 2 is
    // attribute 0 and info 3 is attribute 1. FormatRecord uses the same shift.
    for (int k = 2; k <= KxNaumannSettings::kInfos; ++k) {
        const KxNaumannSettings::Slot& slot = m_layout.infoSlots[static_cast<std::size_t>(k - 1)];
        if (slot.first <= 0)
            continue;
        const QString text = NaumannFileField(line, slot);
        KxObjectTypes::SetValueOfAtt(info, k - 2, NaumannFileIsDate(slot) ? KxNaumannSettings::SwapDate(text) : text);
    }
    return result;
}

// ---- Writing ---------------------------------------------------------------------------------------

QString KxNaumannFile::FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                    const tag_OBJINFO* info, bool* fits)
{
    // The template already contains the fixed values in their columns; only the name, the
    // coordinates and the info slots are replaced per point.
    QString record = m_layout.recordTemplate;
    const QString fullName = QString::fromUtf16(name, kNameLength);
    record.replace(4, 8, fullName.right(8));
    // A longer name loses its leading characters: such points may merge when read back, which Close reports.
    if (fullName.trimmed().size() > 8)
        ++m_nShortened;
    // The three patterns are 10, 10 and 8 characters long and replace exactly columns 13 to 40, so
    // nothing behind them moves.
    record.replace(12, 28, QStringLiteral("######.#########.#######.###"));
    const bool position = (validity & kValidPosition) == kValidPosition;
    // With an offset of 3000000 an easting of 3512345.234 is written as 512345.234, which fills
    // the ten columns.
    bool fitted = SetDouble(position ? x - m_layout.xOffset : 0.0, record, 12, 10, 1) == 1;
    // SetDouble stands before "&& fitted" so that it still runs after an earlier value failed; the
    // other way round, its columns would keep the pattern.
    fitted = SetDouble(position ? y - m_layout.yOffset : 0.0, record, 22, 10, 1) == 1 && fitted;
    fitted = SetDouble(validity & kValidHeight ? z : 0.0, record, 32, 8, 1) == 1 && fitted;
    if (fits)
        *fits = fitted;
    bool cut = false;
    const tag_OBJINFO none;
    const tag_OBJINFO& objInfo = info ? *info : none;
    for (int k = 1; k <= KxNaumannSettings::kInfos; ++k) {
        const KxNaumannSettings::Slot& slot = m_layout.infoSlots[static_cast<std::size_t>(k - 1)];
        if (slot.first <= 0)
            continue;
        QString value = k == 1 ? KxObjectTypes::CodeFromObjInfo(objInfo) : KxObjectTypes::GetValueOfAtt(objInfo, k - 2);
        if (NaumannFileIsDate(slot))
            value = KxNaumannSettings::SwapDate(value);
        const int width = slot.last - slot.first + 1;
        // Measured before StrEntry limits the value to the slot, and after the date swap, so it
        // compares the text that is really written.
        cut = cut || value.size() > width;
        // Written in place through the raw buffer, so the slot has to lie within the 75 columns of
        // the template.
        StrEntry(reinterpret_cast<char16_t*>(record.data()) + slot.first - 1, width, value, 0, 0, 0, 0);
    }
    if (cut)
        ++m_cut;
    while (record.endsWith(u' '))
        record.chop(1);
    return record;
}

int KxNaumannFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO* info, const QString*)
{
    // One value that does not fit ends the save: later points return 0 at once, and the message
    // appears once per file.
    if (m_refused)
        return 0;
    // A point with neither position nor height is skipped and counts as success, so it does not
    // stop the export.
    if (!(validity & (kValidPosition | kValidHeight)))
        return 1;
    bool fits = true;
    const QString record = FormatRecord(name, x, y, z, validity, info, &fits);
    if (!fits) {
        // Close reads this flag and discards the file instead of completing it.
        m_refused = true;
        const KxQuestion question{NaumannFileModule(), 0, 1050, 0, kNaumannFileTooWideText, QString(),
                                  {kxw::FormatArg(QString::fromUtf16(name, kNameLength).trimmed())}};
        if (m_bInteractive)
            GetFeedback().Ask(question);
        else
            GetFeedback().Note(NaumannFileModule(), question.Message());
        return 0;
    }
    return KxFile::Write(record, 0);
}
