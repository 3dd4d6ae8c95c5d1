#pragma once
// KxOkstraReport: the sink of the class library's messages while an OKSTRA file object lives: every message
// becomes one line "ID <number> - Type <type> - <text>" of the list file ("Oklabi.lst" in the user folder), which
// starts with a line saying when it was begun. A list file that cannot be opened takes no lines; the library's
// work goes on. UI thread only.

#include "okstra/OklabiProtokollant.h"

#include <QString>
#include <memory>

class KxFile;

class KxOkstraReport : public Oklabi::Protokollant
{
public:
    KxOkstraReport();
    ~KxOkstraReport() override;
    KxOkstraReport(const KxOkstraReport&) = delete;
    KxOkstraReport& operator=(const KxOkstraReport&) = delete;

    /// Writes the list file at the path from its start, beginning with "Start Oklabi Protokollant: <date> <time>".
    void Open(const QString& path);
    Oklabi::Text ClassNameText() const override { return QStringLiteral("KxOkstraReport"); }
    /// One line: number and type right-aligned in five and two places ("ID     7 - Type  1 - text").
    void WriteMessage(std::uint32_t number, const Oklabi::Text& text, std::uint32_t type) override;

    const QString& Path() const { return m_Path; }

private:
    QString m_Path;
    std::unique_ptr<KxFile> m_File;
    bool m_Open = false;
};
