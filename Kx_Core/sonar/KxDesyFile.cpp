/*
 * Turns a DESY file into a B file and then serves its soundings through the inherited B-file
 * reader. Open asks for height, date and first line, ConvertToBFile writes the new file beside the
 * source, and the object is then switched to that path. The record builders place their values at
 * exactly the columns KxSonarFile::Read takes them from, so both sides must change together.
 */
#include "sonar/KxDesyFile.h"

#include "sonar/KxDesyDecision.h"

#include "files/KxFile.h"
#include "files/KxPersistence.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

namespace
{
constexpr unsigned kDesyFilePicture = 1085;
/// The start record and the sounding the conversion fills.
const char16_t kDesyStartTemplate[] = u"1     1 *#*#*#        0.00        0.00        0.00        0.00";
// The decimal points stand at fixed places: each 12-character coordinate field ends with a point
// and two decimals.
const char16_t kDesySoundingTemplate[] = u"2###### ###############.###########.###########.##";

const QString& DesyFileModule()
{
    static const QString module = QStringLiteral("SonFile");
    return module;
}

// Day, month and two-digit year go to offsets 8, 10 and 12, so 5 March 2024 is entered as 5, 3 and
// 24.
QString DesyFileStartRecord(const QDate& date)
{
    QString record = QString::fromUtf16(kDesyStartTemplate);
    SetInt(date.day(), record, 8, 2);
    SetInt(date.month(), record, 10, 2);
    SetInt(date.year() % 100, record, 12, 2);
    return record;
}

// Offsets count from 0 here, while the reader counts columns from 1: x at offset 14 is its column
// 15.
QString DesyFileSounding(std::int64_t line, std::int64_t time, double x, double y, double z)
{
    QString record = QString::fromUtf16(kDesySoundingTemplate);
    SetInt(line, record, 1, 6);
    SetInt(time, record, 8, 6);
    SetDouble(x, record, 14, 12);
    SetDouble(y, record, 26, 12);
    SetDouble(z, record, 38, 12);
    return record;
}
} // namespace

KXW_REGISTER_RESOURCES(KxDesyFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxDesyFile::kSameNameText, QString::fromUtf8("DESY- und B-Datei haben beide denselben Namen."));
    r.AddString(module, KxDesyFile::kNothingText,
                QString::fromUtf8("Es wurden keine DESY-Daten umgeformt.\n\nDie Datei %s hat evtl. kein gültiges "
                                  "DESY-Format."));
    r.AddString(module, KxDesyFile::kNoBFileText,
                QString::fromUtf8("Die B-Datei %s kann nicht angelegt werden. Bitte prüfen Sie, ob der Ordner der "
                                  "DESY-Datei beschrieben werden darf."));
}

KxDesyFile::KxDesyFile()
{
    SetType(kDesyType);
}

KxDesyFile::~KxDesyFile() = default;

QString KxDesyFile::BFileOf(const QString& desyPath)
{
    // Only the last suffix is replaced: "a.1.des" gives "a.1.B".
    const QFileInfo info(desyPath);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".B");
}

QString KxDesyFile::ConvertToBFile(const QString& desyPath, int height, const QDate& date, std::int64_t firstLine,
                                   KxFeedback& feedback)
{
    // Line numbers start at 1; a negative one would turn into a huge value in the unsigned cast of
    // the read loop.
    firstLine = std::max<std::int64_t>(firstLine, 1);
    const QString bPath = BFileOf(desyPath);
    // A source that is itself named "*.b" would be its own target. The comparison ignores case
    // because "run.b" and "run.B" can be the same file.
    if (QFileInfo(bPath).absoluteFilePath().compare(QFileInfo(desyPath).absoluteFilePath(), Qt::CaseInsensitive) == 0) {
        feedback.Ask(DesyFileModule(), 0, kDesyFilePicture, 0, kSameNameText);
        return QString();
    }
    if (!date.isValid())
        return QString();
    KxFile desy;
    if (!desy.Open(desyPath, 0, 13, 26))
        return QString();
    KxFile b;
    // Set before opening, since Open may have to ask what to do with an existing B file.
    b.SetFeedback(&feedback);
    if (!b.Open(bPath, 7, 13, 26)) {
        feedback.Ask(DesyFileModule(), 0, kDesyFilePicture, 0, kNoBFileText, bPath);
        return QString();
    }
    std::int64_t written = 0;
    QString line;
    for (std::int64_t number = firstLine; desy.Read(line, static_cast<std::uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(kDesyLineLength);
        // Lines without a blank in column 7 are not soundings. They are skipped but still counted,
        // so the numbers written remain those of the DESY file.
        if (line.size() < 7 || line[6] != u' ')
            continue;
        // Padding to 49 lets the fixed columns be cut from a short line as well.
        const QString padded = line.leftJustified(49, u' ');
        // The three heights lie 7 columns apart: 0 reads from offset 28, 1 from 35 and 2 from 42.
        // Clamping keeps other values inside the line, so 5 reads as 2.
        const double z = GetDouble(padded.mid(28 + 7 * std::clamp(height, 0, 2), 7));
        if ((number == firstLine && !b.Write(DesyFileStartRecord(date), 0)) ||
            !b.Write(DesyFileSounding(number, GetInt(padded.left(6)), GetDouble(padded.mid(6, 11)),
                                      GetDouble(padded.mid(17, 11)), z),
                     0))
            break;
        ++written;
    }
    desy.Close(1);
    const int saved = b.Close();
    // The path is returned only when at least one sounding was written and the B file closed
    // successfully.
    if (written > 0 && saved)
        return bPath;
    feedback.Ask(DesyFileModule(), 0, kDesyFilePicture, 0, kNothingText, desyPath);
    return QString();
}

int KxDesyFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    if (RefuseWriting(mode, KxDesyDecision::kDialogId))
        return 0;
    // The start record needs the date of the survey, which only the dialog asks.
    if (!GetShowDialog()) {
        IntegrityFailed();
        return 0;
    }
    KxDesyDecision decision(path);
    if (m_pPersist)
        m_pPersist->LoadKey(KxSonarSettings::kSettingsScope, KxSonarSettings::Section(), QStringLiteral("HEIGHT"),
                            &decision.height);
    if (!GetFeedback().Decide(decision))
        return 0;
    // A dialog that has already converted supplies the finished path, and a second conversion is
    // left out.
    const QString bPath = !decision.converted.isEmpty()
                              ? decision.converted
                              : ConvertToBFile(path, decision.height, decision.date, decision.firstLine, GetFeedback());
    if (bPath.isEmpty())
        return 0;
    // The stored B-file settings are applied directly and KxFile::Open is called instead of
    // KxSonarFile::Open, so the B-file dialog does not appear as well.
    KxSonarSettings settings;
    settings.Load(m_pPersist);
    SetSettings(settings);
    SetFileName(bPath);
    return KxFile::Open(bPath, mode, 13, 26);
}
