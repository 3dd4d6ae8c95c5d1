/*
 * Reads soundings from a B file of fixed columns, in which a line beginning with 1 starts a group
 * and lines beginning with 2 are its soundings. Open gets the settings from storage or the dialog
 * and SetSettings prepares them for Read. Read carries state from record to record: the date of
 * the latest start line, whether one was seen, and the running number. Records must therefore be
 * read in ascending order, beginning with record 1, which resets the number and the flag. Modes
 * for writing are refused.
 */
#include "sonar/KxSonarFile.h"

#include "sonar/KxSonarDecision.h"

#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "app/KxReports.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

namespace
{
constexpr unsigned kSonarFileHelp = 6100;
constexpr unsigned kSonarFilePicture = 1050;
constexpr unsigned kSonarSamePicture = 1085;

const QString& SonarFileModule()
{
    static const QString module = QStringLiteral("SonFile");
    return module;
}

// Columns count from 1, as in the record layout; mid counts from 0, hence the subtraction.
int SonarFileNumber(const QString& line, int column, int width)
{
    return static_cast<int>(GetInt(line.mid(column - 1, width)));
}

double SonarFileValue(const QString& line, int column)
{
    return GetDouble(line.mid(column - 1, 12));
}
} // namespace

KXW_REGISTER_RESOURCES(KxSonarFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxSonarFile::kNoSavingText,
                QString::fromUtf8("Die Projektdaten können nicht als gepeilte Messdatei gespeichert werden."));
    r.AddString(module, KxSonarDecision::kSameFieldText,
                QString::fromUtf8("Datum und Zeit können nicht auf demselben Info-Feld gespeichert werden."));
    r.AddString(module, KxSonarFile::kNoStartText, QString::fromUtf8("%Id Peilungen ohne Startzeile in B-Datei %s"));
}

bool KxSonarDecision::Accept(KxFeedback& feedback) const
{
    // Equal names are refused only while date and time are taken at all; two empty names also
    // count as equal.
    if (!settings.take || settings.dateAttribute != settings.timeAttribute)
        return true;
    feedback.Ask(SonarFileModule(), 0, kSonarSamePicture, 0, kSameFieldText);
    return false;
}

KxSonarFile::KxSonarFile()
{
    SetType(kType);
    m_nBatch = 0;
    m_bLoadDialog = 1;
    m_bSaveDialog = 0;
}

KxSonarFile::~KxSonarFile() = default;

void KxSonarFile::SetSettings(const KxSonarSettings& settings)
{
    m_settings = settings;
    // Cleared names make Read skip the attributes, so it need not test the switch itself.
    if (!m_settings.take) {
        m_settings.dateAttribute.clear();
        m_settings.timeAttribute.clear();
    }
    m_start = GetInt(m_settings.start);
    // The object information is built once here and copied for each sounding in Read.
    KxObjectTypes::ResetObjInfo(&m_info);
    KxObjInfoText::FromString(m_settings.code, &m_info, 0);
}

bool KxSonarFile::RefuseWriting(int mode, unsigned helpId)
{
    // Modes 4 and 5 are the ones treated as writing; the derived reader uses the same test with
    // its own help number.
    if (mode != 4 && mode != 5)
        return false;
    GetFeedback().Ask(SonarFileModule(), helpId, kSonarFilePicture, 1, kNoSavingText);
    return true;
}

int KxSonarFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    if (RefuseWriting(mode, kSonarFileHelp))
        return 0;
    KxSonarDecision decision;
    decision.settings.Load(m_pPersist);
    if (GetShowDialog()) {
        // A dialog that has already run the check sets accepted, which prevents a second message.
        if (!GetFeedback().Decide(decision) || (!decision.accepted && !decision.Accept(GetFeedback())))
            return 0;
        // Settings are stored only after a confirmed dialog; without one they are used just as
        // loaded.
        decision.settings.Save(m_pPersist, GetFeedback());
    }
    SetSettings(decision.settings);
    m_bStartSeen = false;
    m_running = m_start;
    return KxFile::Open(path, mode, 13, 26);
}

QString KxSonarFile::SoundingName(const QString& line)
{
    if (m_settings.nameMode == KxSonarSettings::kTime) {
        const QString time = m_time.Format(m_bShortNames ? QStringLiteral("        %2H:%2M:%2S")
                                                         : QStringLiteral("%3B-%2d: %2H:%2M:%2S"));
        // Cut and padded, so the name has exactly kNameLength characters whatever the format
        // yields.
        return time.left(kNameLength).leftJustified(kNameLength, u' ');
    }
    char16_t field[kNameLength + 1];
    std::fill(field, field + kNameLength, u'#');
    field[kNameLength] = 0;
    // The counter advances only in the running-number mode; otherwise the sounding's own number
    // from columns 2 to 7 is used.
    const std::int64_t number =
        m_settings.nameMode == KxSonarSettings::kRunningNumber ? m_running++ : SonarFileNumber(line, 2, 6);
    SetInt(number, field, 0, kNameLength);
    return QString::fromUtf16(field, kNameLength);
}

std::int64_t KxSonarFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                               double* z, tag_OBJINFO* info, QString*)
{
    // Reading from the top again must give the same names and wait for a start line anew.
    if (record <= 1) {
        m_running = m_start;
        m_bStartSeen = false;
    }
    // Cleared first, so a start line or skipped record returns its normal result but validity 0,
    // which tells the caller that there is no point.
    if (validity)
        *validity = 0;
    QString line;
    const int result = KxFile::Read(line, static_cast<std::uint64_t>(std::max<std::int64_t>(record, 1)), 0);
    if (result < 1)
        return result;
    line.truncate(kLineLength);
    if (line.startsWith(u'1')) {
        m_bStartSeen = true;
        // The start line holds day, month and two-digit year from column 9 on. The date stays in
        // m_time for the soundings that follow.
        m_time.SetTime(SonarFileNumber(line, 13, 2), SonarFileNumber(line, 11, 2), SonarFileNumber(line, 9, 2), 0, 0,
                       0);
        return result;
    }
    if (!line.startsWith(u'2'))
        return result;
    // Without a start line there is no date, so the sounding is reported with its record number
    // and left out.
    if (!m_bStartSeen) {
        if (m_pReports)
            m_pReports->WriteError(2, SonarFileModule(),
                                   kxw::Format(kxw::LoadString(kNoStartText), static_cast<qint64>(record),
                                               GetFileName()));
        return result;
    }
    // Replaces only the time of day: "143025" from column 9 gives 14:30:25 on the date of the
    // start line.
    m_time.SetHour(SonarFileNumber(line, 9, 2), SonarFileNumber(line, 11, 2), SonarFileNumber(line, 13, 2));
    // Formed even when the caller wants no name, so the running number advances with each valid
    // sounding.
    const QString pointName = SoundingName(line);
    // Copies exactly kNameLength characters without a terminator; the caller's buffer must hold
    // that many.
    if (name)
        std::copy(pointName.utf16(), pointName.utf16() + kNameLength, name);
    if (validity)
        *validity = kValidPosition | kValidHeight;
    if (x)
        *x = SonarFileValue(line, 15);
    if (y)
        *y = SonarFileValue(line, 27);
    // The tide value from column 51 is added to the height only when the setting asks for it.
    if (z)
        *z = SonarFileValue(line, 39) + (m_settings.tide ? SonarFileValue(line, 51) : 0.0);
    if (info) {
        // The prepared information is copied first, because the copy would otherwise replace the
        // date and time set after it.
        KxObjectTypes::CopyObjInfo(info, m_info);
        if (!m_settings.dateAttribute.isEmpty())
            KxObjectTypes::SetValueOfAtt(info, m_settings.dateAttribute, m_time.Format(QStringLiteral("%2y.%2m.%2d")));
        if (!m_settings.timeAttribute.isEmpty())
            KxObjectTypes::SetValueOfAtt(info, m_settings.timeAttribute, m_time.Format(QStringLiteral("%2H:%2M")));
    }
    return result;
}

// Writes nothing and returns 0 for any input.
int KxSonarFile::Write(const char16_t*, double, double, double, std::uint32_t, const tag_OBJINFO*, const QString*)
{
    return 0;
}
