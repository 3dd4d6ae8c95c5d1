/*
 * Writes the library's messages line by line to a list file through KxFile, with m_Open deciding
 * whether anything is written or closed.
 */
#include "okstra/KxOkstraReport.h"

#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "utilities/KxTime.h"

#include <QDateTime>

KxOkstraReport::KxOkstraReport() = default;

KxOkstraReport::~KxOkstraReport()
{
    if (m_Open) m_File->Close(1);
}

void KxOkstraReport::Open(const QString& path)
{
    m_Path = path;
    m_File = std::make_unique<KxFile>(1);
    // A log: written where it stands, so that what the library wrote stays when the program ends unexpectedly.
    m_File->SetWriteInPlace(true);
    m_Open = m_File->Open(path, 4, 13, 26) != 0;
    // After a failed open the KxFile object stays, but neither WriteMessage nor the destructor
    // calls it.
    if (!m_Open) return;
    KxTime now;
    now.SetTime(static_cast<std::int64_t>(QDateTime::currentSecsSinceEpoch()));
    m_File->Write(QStringLiteral("Start Oklabi Protokollant: ") + now.FormatDate() + QLatin1Char(' ') + now.FormatTime(),
                  0);
}

void KxOkstraReport::WriteMessage(std::uint32_t number, const Oklabi::Text& text, std::uint32_t type)
{
    // Also false before Open, when m_File is still null: messages arriving then are dropped.
    if (!m_Open) return;
    m_File->Write(kxw::Format(QStringLiteral("ID %5d - Type %2d - %s"), number, type, text), 0);
}
