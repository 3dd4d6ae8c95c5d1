#include "rawconv/KxNivSprinterConverter.h"

#include "rawfile/KxNivFile.h"

#include "files/KxFile.h"
#include "utilities/KxNumbers.h"

#include <QFile>

namespace
{
QString SprinterField(const QStringList& fields, int n)
{
    return n < fields.size() ? fields[n].trimmed() : QString();
}

double SprinterNumber(const QString& text)
{
    int error = 0;
    return GetDouble(text, 0, static_cast<int>(text.size()), 0, &error);
}
} // namespace

KxNivSprinterConverter::KxNivSprinterConverter(KxNivFile& target, KxRawConvLog& log) : KxNivConversion(target, log)
{
}

int KxNivSprinterConverter::Reformat(KxFile& source, const KxNivOptions& options)
{
    // Two sights at most for each line of the report.
    return Run(source, options, 2);
}

int KxNivSprinterConverter::DetectLeicaSprinterType(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString line = QString::fromLatin1(file.readLine(4096)).trimmed();
    for (const QChar separator : {u',', u';'}) {
        if (line.count(separator) != 10)
            continue;
        const QString title = line.section(separator, 0, 0).trimmed();
        if (title == QStringLiteral("Sprinter Fieldbook Report") || title == QStringLiteral("Sprinter Feldbuch Bericht"))
            return 25;
    }
    return 0;
}

int KxNivSprinterConverter::Sight(int pass, int entry, const QString& name, const QString& distance,
                                  const QString& reading, bool upright, KxFile& source)
{
    if (reading.isEmpty() || m_sight >= static_cast<int64_t>(m_kinds.size()))
        return 1;
    ++m_sight;
    const double value = SprinterNumber(reading) * (upright ? 1.0 : -1.0);
    return m_target.SaveValue(pass, &m_kinds, &m_names, m_sight, KxNivFile::kPointName, 0.0, name.right(16), &source,
                              1) &&
           m_target.SaveValue(pass, &m_kinds, &m_names, m_sight, KxNivFile::kDistance, SprinterNumber(distance),
                              distance, &source, 1) &&
           m_target.SaveValue(pass, &m_kinds, &m_names, m_sight, entry, value, reading, &source, 1);
}

int KxNivSprinterConverter::Pass(int pass, KxFile& source)
{
    m_sight = 0;
    QString line;
    if (source.Read(line, 1, 0) < 0)
        return 1;
    if (pass == 0) {
        if (line.count(u',') == 10)
            m_separator = u',';
        else if (line.count(u';') == 10)
            m_separator = u';';
        const QString title = line.section(m_separator, 0, 0).trimmed();
        m_german = title == QStringLiteral("Sprinter Feldbuch Bericht");
    }
    const QString dataTitle = m_german ? QStringLiteral("Punkt-Nr.") : QStringLiteral("PtID");
    const QString upright = m_german ? QStringLiteral("Aufrecht") : QStringLiteral("Upright");
    bool data = false;
    QStringList back;
    for (uint64_t number = 2; source.Read(line, number, 0) >= 0; ++number) {
        const QStringList fields = line.split(m_separator);
        QString title = SprinterField(fields, 0);
        if (title.endsWith(u':'))
            title.chop(1);
        if (!data) {
            data = title == dataTitle;
            continue;
        }
        const bool isUpright = SprinterField(fields, 10) == upright;
        if (!SprinterField(fields, 2).isEmpty() || !SprinterField(fields, 3).isEmpty()) {
            if (!Sight(pass, KxNivFile::kBackSight, SprinterField(back, 0), SprinterField(back, 7),
                       SprinterField(back, 1), isUpright, source) ||
                !Sight(pass, KxNivFile::kSideSight, title, SprinterField(fields, 8), SprinterField(fields, 2),
                       isUpright, source) ||
                !Sight(pass, KxNivFile::kForeSight, title, SprinterField(fields, 9), SprinterField(fields, 3),
                       isUpright, source))
                return 0;
        }
        back = QStringList{SprinterField(fields, 0), SprinterField(fields, 1), QString(), QString(), QString(),
                           QString(), QString(), SprinterField(fields, 7)};
    }
    return 1;
}
