/*
 * Converts a file of fixed-column lines, one record per line. A station line changes the state for
 * the targets that follow, and a target line is filled in and saved at once.
 */
#include "rawconv/KxRawCard1Converter.h"

#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxRawFixedFields.h"

#include "objects/KxObjectTypes.h"

int KxRawCard1Converter::Reformat(KxFile& source)
{
    m_state.StartFile(m_target);
    bool stationRead = false;
    KxRawValues& v = m_state.values;
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(128);
        // An empty line gets the kind blank and is skipped below like other unknown kinds.
        const char16_t kind = line.isEmpty() ? u' ' : line.at(0).unicode();
        const QString name = RawFixedText(line, 3, 18).trimmed().right(16);
        if (kind == u'1') {
            m_state.StartStation(name, number);
            // Metres become millimetres: 1.62 is stored as 1620.
            v.Set(8, RawFixedNumber(line, 61, 68) * 1000.0);
            stationRead = true;
            continue;
        }
        if (kind < u'2' || kind > u'9')
            continue;
        // A target without a station before it is still converted; stationRead only makes
        // StartTarget warn, and StartFile has prepared the station "?" for it.
        m_state.StartTarget(name, number, stationRead, m_log, source);
        v.Set(12, RawFixedNumber(line, 61, 68) * 1000.0);
        v.Set(13, RawFixedNumber(line, 89, 89));
        v.Set(30, RawFixedNumber(line, 41, 51));
        v.Set(31, RawFixedNumber(line, 19, 29));
        v.Set(32, RawFixedNumber(line, 30, 40));
        const QString code = RawFixedText(line, 86, 127).trimmed();
        m_state.targetInfo.pObjType = ObjectTypeOf(code);
        v.flag[21] = 1;
        if (!m_state.Save(m_target, 1, source))
            return 0;
    }
    m_log.EndOfFile(m_target, source);
    return 1;
}
