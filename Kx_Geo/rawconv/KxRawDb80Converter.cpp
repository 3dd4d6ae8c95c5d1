/*
 * Walks the source line by line and writes one record per target line; a station line only changes
 * the shared state, so it has to come before the targets measured from it.
 */
#include "rawconv/KxRawDb80Converter.h"

#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxRawFixedFields.h"

int KxRawDb80Converter::Reformat(KxFile& source)
{
    m_state.StartFile(m_target);
    bool stationRead = false;
    KxRawValues& v = m_state.values;
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(128);
        bool ok = false;
        const int code = RawFixedText(line, 1, 2).trimmed().toInt(&ok);
        const QString name = RawFixedText(line, 4, 10).trimmed();
        if (ok && code == 20) {
            m_state.StartStation(name, number);
            v.Set(8, 0.0);
            stationRead = true;
        } else if (ok && code == 30) {
            m_state.StartTarget(name, number, stationRead, m_log, source);
            v.Set(12, 0.0);
            v.Set(31, RawFixedNumber(line, 20, 28));
            v.Set(32, RawFixedNumber(line, 30, 38));
            v.Set(30, RawFixedNumber(line, 40, 48));
            if (!m_state.Save(m_target, 1, source))
                return 0;
        } else if (ok || number > 1) {
            // A header without code may stand in line 1 only.
            m_log.Note(6360, {source.GetName(), number, ok ? code : 0});
        }
    }
    m_log.EndOfFile(m_target, source);
    return 1;
}
