// KxStdFile: the comment block at the start of native files and the progress of long reads.

#include "stdfile/KxStdFile.h"

#include "app/KxCoreServices.h"
#include "platform/KxClock.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

namespace
{
/// Core setting COMMENT: the comment block of native files is written.
constexpr unsigned kCommentSetting = 27;
/// Characters of a comment line after "! ".
constexpr int kWrapWidth = 84;
constexpr double kDefaultEstimate = 1000000.0;

QString DashLine()
{
    return u'!' + QString(85, u'-');
}

/// The column header of the type's records; empty for types that have none.
QString ColumnHeader(int type)
{
    switch (type) {
    case 0:
    case 9:
        return QString::fromUtf8("!     Punkt-Name W    Rechtswert      Hochwert         Höhe |Objektart|Attribute...");
    case 1:
        return QString::fromUtf8("!     Punkt-Name W   Geogr.Länge  Geogr.Breite     Ell.Höhe |Objektart|Attribute...");
    case 2:
        return QString::fromUtf8("!       Achsname-P\r\n!      Punktname W   Achsabstand       Station         Höhe "
                                 "|Objektart|Attribute...");
    case 4:
        return QString::fromUtf8("!     Punkt-Name 7  X-Koordinate  Y-Koordinate Z-Koordinate |Objektart|Attribute...");
    case 6:
        return QString::fromUtf8("!     Linienname-1                                          |Objektart|Attribute...\r\n"
                                 "!     Punkt-Name W    Rechtswert      Hochwert         Höhe |Objektart|Attribute...");
    default:
        return QString();
    }
}

/// The text as comment lines: split at its line breaks and, with `wrap`, at kWrapWidth characters.
QStringList CommentLines(const QString& text, int wrap)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    QStringList lines;
    for (QString line : normalised.split(u'\n')) {
        if (wrap && line.size() > kWrapWidth) {
            StrWrap(line, u" ", kWrapWidth, 0, u"\n");
            lines << line.split(u'\n');
            continue;
        }
        lines << line;
    }
    return lines;
}

KxTime Now()
{
    const QDateTime now = kxw::Clock::Current().Now();
    KxTime time;
    time.SetTime(now.date().year(), now.date().month(), now.date().day(), now.time().hour(), now.time().minute(),
                 now.time().second());
    return time;
}

/// The program's module date: its file's modification time.
KxTime ModuleDate()
{
    const QDateTime modified = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    KxTime time;
    time.SetDate(modified.date().year(), modified.date().month(), modified.date().day());
    return time;
}
} // namespace

QString KxStdFile::GetProgramName()
{
    return KxServices::Get().GetAppName();
}

QString KxStdFile::GetProgramTitle()
{
    return GetProgramName() + ModuleDate().Format(QStringLiteral(" %2m/%y"));
}

QString KxStdFile::GetCommentLine()
{
    KxTime now = Now();
    return kxw::Format(QStringLiteral("Folgende Daten wurden von %s am %s um %s erzeugt."), GetProgramTitle(),
                       now.FormatDate(), now.FormatTime());
}

int KxStdFile::WriteCommentLine(const QString& line)
{
    return KxFile::Write(line, 0) ? 1 : 0;
}

int KxStdFile::SetComment(unsigned stringId, int kind, int wrap)
{
    return SetComment(kxw::LoadString(stringId), kind, wrap);
}

int KxStdFile::SetComment(const QString& text, int kind, int wrap)
{
    if (!IsNativeFile() || !m_services.GetSetting(kCommentSetting))
        return 1;
    QStringList block;
    if (kind == 0 || kind == 1)
        block << DashLine();
    if (kind == 1 || kind == 4)
        block << QStringLiteral("! ") + GetCommentLine();
    for (const QString& line : CommentLines(text, wrap))
        block << (line.isEmpty() ? QStringLiteral("!") : QStringLiteral("! ") + line);
    if (kind != 3) {
        block << DashLine();
        const QString header = ColumnHeader(m_nType);
        if (!header.isEmpty())
            block << header.split(QStringLiteral("\r\n")) << DashLine();
    }
    for (const QString& line : block) {
        if (!WriteCommentLine(line))
            return 0;
    }
    return 1;
}

// ---- Progress ----------------------------------------------------------------------------------------

void KxStdFile::SetEstimatedSize(double estimate)
{
    m_dEstimatedSize = estimate > 0 ? estimate : kDefaultEstimate;
    m_dGrowth = 1.0;
    m_dCurrentSize = 0;
    kxw::Trace(QStringLiteral("KxStdFile::SetEstimatedSize %.0f"), m_dEstimatedSize);
}

int KxStdFile::ShowProgress(double increment)
{
    if (!m_bInteractive || m_dEstimatedSize <= 0)
        return 1;
    m_dCurrentSize += increment;
    KxFeedback& feedback = GetFeedback();
    if (!m_bProgressShown) {
        if (m_dCurrentSize <= 0.05 * m_dEstimatedSize)
            return 1;
        m_bProgressShown = true;
        if (!feedback.Progress(kxw::Format(QStringLiteral("Datei %s"), GetFileName())))
            return 0;
    }
    if (m_dCurrentSize > m_dEstimatedSize) {
        kxw::Trace(QStringLiteral("KxStdFile::ShowProgress() Current size %.f - Estimated size %.0f increased by "
                                  "factor %.0f"),
                   m_dCurrentSize, m_dEstimatedSize, m_dGrowth);
        m_dEstimatedSize += m_dGrowth * kDefaultEstimate;
        m_dGrowth *= 2;
    }
    return feedback.Progress(m_dCurrentSize / m_dEstimatedSize * 100.0) ? 1 : 0;
}
