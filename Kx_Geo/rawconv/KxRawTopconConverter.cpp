#include "rawconv/KxRawTopconConverter.h"

#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxRawInfoField.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxNumbers.h"

#include <QRegularExpression>
#include <cmath>

namespace
{
double TopconNumber(const QString& field)
{
    int error = 0;
    return GetDouble(field, 0, static_cast<int>(field.size()), 0, &error);
}

QString TopconField(const QStringList& fields, int n)
{
    return n >= 1 && n <= fields.size() ? fields[n - 1] : QString();
}

const QStringList& TopconKeywords()
{
    static const QStringList keywords{
        QStringLiteral("JOB "),  QStringLiteral("NAME "),  QStringLiteral("INST "), QStringLiteral("DATE "),
        QStringLiteral("ATMOS "), QStringLiteral("TEMP "), QStringLiteral("UNITS "), QStringLiteral("STN "),
        QStringLiteral("BS "),   QStringLiteral("FS "),    QStringLiteral("SS "),   QStringLiteral("RES_OBS "),
        QStringLiteral("HV "),   QStringLiteral("SD "),    QStringLiteral("HD "),   QStringLiteral("OFFSET"),
        QStringLiteral("NOTE")};
    return keywords;
}
} // namespace

KxRawTopconConverter::KxRawTopconConverter(KxRawFile& target, KxRawConvLog& log) : m_target(target), m_log(log) {}

double KxRawTopconConverter::Angle(const QString& field) const
{
    const double value = TopconNumber(field);
    return m_sexagesimal ? HexToDec(value, 1) : value;
}

double KxRawTopconConverter::Distance(const QString& field) const
{
    return TopconNumber(field) * m_distanceFactor;
}

int KxRawTopconConverter::ReformatTopcon6(KxFile& source, const std::array<int, 9>& settings)
{
    m_settings = settings;
    m_state.StartFile(m_target);
    m_resection.clear();
    m_pendingIsResection = false;
    m_instrumentHeightInUse = false;
    m_instrumentHeight = 0.0;
    m_distanceFactor = 1.0;
    m_sexagesimal = false;
    static const QRegularExpression separators(QStringLiteral("[ ,]+"));
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(80);
        for (const QString& keyword : TopconKeywords()) {
            if (!line.startsWith(keyword))
                continue;
            const QStringList fields = line.mid(keyword.size()).split(separators, Qt::SkipEmptyParts);
            if (!ReadLine(keyword, fields, number, source))
                return 0;
            break;
        }
    }
    if (!SavePending(source))
        return 0;
    // Resection targets without their station are written under the last station.
    for (KxRawConvState& queued : m_resection)
        if (!queued.Save(m_target, 1, source))
            return 0;
    m_log.EndOfFile(m_target, source);
    return 1;
}

int KxRawTopconConverter::SavePending(KxFile& source)
{
    if (!m_state.HasObservation())
        return 1;
    if (m_instrumentHeightInUse && m_state.values.flag[34] > 0) {
        const double th = m_state.values.flag[12] > 0 ? m_state.values.value[12] : 0.0;
        const double ih = m_instrumentHeight;
        m_state.values.value[34] -= (th + ih) / 1000.0;
    }
    m_instrumentHeightInUse = false;
    if (m_pendingIsResection) {
        m_resection.push_back(m_state);
        for (int slot = 30; slot <= 38; ++slot)
            m_state.values.flag[slot] = 0;
        return 1;
    }
    return m_state.Save(m_target, 1, source);
}

int KxRawTopconConverter::ReadLine(const QString& keyword, const QStringList& fields, int64_t line, KxFile& source)
{
    KxRawValues& v = m_state.values;
    const QString f1 = TopconField(fields, 1);
    const QString f2 = TopconField(fields, 2);
    const QString f3 = TopconField(fields, 3);
    if (keyword == QStringLiteral("JOB ") || keyword == QStringLiteral("NAME ")) {
        const int slot = keyword == QStringLiteral("JOB ") ? 0 : 1;
        v.Set(slot, TopconNumber(f1));
        m_state.texts[slot] = f1;
        m_state.lines[1] = line;
    } else if (keyword == QStringLiteral("INST ")) {
        v.Set(9, TopconNumber(f1));
        m_state.lines[4] = line;
    } else if (keyword == QStringLiteral("DATE ")) {
        v.Set(2, TopconNumber(f1));
        m_state.texts[2] = f1;
        const QStringList time = f2.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
        if (!time.isEmpty()) {
            v.Set(3, TopconNumber(f2));
            m_state.texts[3] = QString::asprintf("%02d:%02d", time.value(0).toInt(), time.value(1).toInt());
        }
        m_state.lines[2] = line;
    } else if (keyword == QStringLiteral("ATMOS ") || keyword == QStringLiteral("TEMP ")) {
        v.Set(5, TopconNumber(f1));
        v.Set(4, TopconNumber(f2));
        m_state.lines[3] = line;
    } else if (keyword == QStringLiteral("UNITS ")) {
        m_distanceFactor = f1.startsWith(u'F') ? 0.3048 : 1.0;
        m_sexagesimal = f2.startsWith(u'D');
    } else if (keyword == QStringLiteral("STN ")) {
        return ReadStation(fields, line, source);
    } else if (keyword == QStringLiteral("HV ") || keyword == QStringLiteral("SD ")) {
        v.Set(31, Angle(f1));
        v.Set(32, Angle(f2));
        if (keyword == QStringLiteral("SD "))
            v.Set(30, Distance(f3));
    } else if (keyword == QStringLiteral("HD ")) {
        v.Set(31, Angle(f1));
        v.Set(33, Distance(f2));
        v.Set(34, Distance(f3));
    } else if (keyword == QStringLiteral("OFFSET")) {
        ReadOffset(fields, line, source);
    } else if (keyword == QStringLiteral("NOTE")) {
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        for (int i = 0; i < 9; ++i)
            if (m_settings[i] == 1)
                SetRawInfoField(m_state.targetInfo, i, f1, false, types);
    } else {
        return ReadTarget(keyword, fields, line, source);
    }
    return 1;
}

int KxRawTopconConverter::ReadStation(const QStringList& fields, int64_t line, KxFile& source)
{
    if (!SavePending(source))
        return 0;
    KxRawValues& v = m_state.values;
    m_state.stationName = TopconField(fields, 1).right(16);
    v.Set(7, 0.0);
    m_instrumentHeight = Distance(TopconField(fields, 2)) * 1000.0;
    v.Set(8, m_instrumentHeight);
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    const QString code = TopconField(fields, 3);
    if (!code.isEmpty())
        m_state.stationInfo.pObjType = types ? types->GetObjectType(code, 1, 1) : nullptr;
    v.flag[10] = 1;
    m_state.lines[4] = line;
    m_instrumentHeightInUse = true;
    m_pendingIsResection = false;
    // The resection targets measured before this station follow its station record.
    for (size_t i = 0; i < m_resection.size(); ++i) {
        // The first carries the station's data, so that the station record is written once, before it.
        KxRawConvState& queued = m_resection[i];
        queued.stationName = m_state.stationName;
        queued.stationInfo = m_state.stationInfo;
        queued.lines[4] = line;
        for (int slot : {7, 8, 9, 10}) {
            queued.values.flag[slot] = i == 0 ? v.flag[slot] : 0;
            queued.values.value[slot] = v.value[slot];
        }
        if (!queued.Save(m_target, 1, source))
            return 0;
    }
    if (!m_resection.empty()) {
        m_resection.clear();
        for (int slot : {7, 8, 9, 10})
            v.flag[slot] = 0;
    }
    return 1;
}

int KxRawTopconConverter::ReadTarget(const QString& keyword, const QStringList& fields, int64_t line,
                                     KxFile& source)
{
    if (!SavePending(source))
        return 0;
    KxRawValues& v = m_state.values;
    m_pendingIsResection = keyword == QStringLiteral("RES_OBS ");
    m_state.targetName = TopconField(fields, 1).right(16);
    v.Set(11, 0.0);
    v.Set(12, Distance(TopconField(fields, 2)) * 1000.0);
    m_state.lines[5] = line;
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (keyword == QStringLiteral("BS ")) {
        KxObjectTypes::ResetLineInfo(&m_state.targetInfo);
    } else {
        for (int i = 0; i < 9; ++i) {
            if (m_settings[i] <= 1)
                continue;
            SetRawInfoField(m_state.targetInfo, i, TopconField(fields, m_settings[i]), false, types);
            v.flag[21 + i] = 1;
        }
    }
    const QString third = TopconField(fields, 3);
    if (!third.isEmpty() && types)
        m_state.stationInfo.pObjType = types->GetObjectType(third, 1, 1);
    return 1;
}

void KxRawTopconConverter::ReadOffset(const QStringList& fields, int64_t line, KxFile& source)
{
    double o = Distance(TopconField(fields, 1)) * 1000.0;
    double p = Distance(TopconField(fields, 2)) * 1000.0;
    const double vertical = TopconNumber(TopconField(fields, 3));
    if (std::fabs(o * p) > 0.00001) {
        m_log.Warn(6406, {source.GetName(), line});
        p = 0.0;
    }
    if (std::fabs(vertical * m_distanceFactor * 1000.0) > 0.001)
        m_log.Warn(6425, {source.GetName(), line});
    KxRawValues& v = m_state.values;
    if (o >= 0.001)
        v.Set(14, o);
    else if (o <= -0.001)
        v.Set(16, -o);
    if (p >= 0.001)
        v.Set(15, p);
    else if (p <= -0.001)
        v.Set(17, -p);
}

int KxRawTopconConverter::SaveRaw()
{
    // RAW hands its records to the writer without the device file.
    QString name = m_state.targetName;
    return m_target.SaveValues(m_state.values, m_state.stationName, name, m_state.stationInfo, m_state.targetInfo,
                               m_state.lines, m_state.texts, 0, 0, 1, nullptr);
}

int KxRawTopconConverter::SaveRawPending()
{
    return m_state.HasObservation() ? SaveRaw() : 1;
}

int KxRawTopconConverter::ReformatTopconRaw(KxFile& source)
{
    m_state.StartFile(m_target);
    QString line;
    for (int64_t number = 1; source.Read(line, static_cast<uint64_t>(number), 0) >= 0; ++number) {
        line.truncate(80);
        const QStringList items = line.split(u',');
        const QString record = items[0].trimmed().left(2);
        if (record == QStringLiteral("OC") && m_state.values.flag[7] > 0 && !SaveRawPending())
            return 0;
        for (qsizetype i = 1; i < items.size(); ++i) {
            const QString item = items[i].trimmed();
            if (item.size() >= 2 && !ReadRawItem(record, item.left(2), item.mid(2).trimmed(), number))
                return 0;
        }
        KxRawValues& v = m_state.values;
        // Both offsets with a slope distance: the offset along the sight lengthens the distance.
        if (record == QStringLiteral("SS") && v.flag[14] > 0 && v.flag[15] > 0 && v.flag[30] > 0) {
            double along = v.value[14] / 1000.0;
            if (v.flag[32] > 0)
                along /= std::fabs(std::sin(v.value[32] / 63.66197723));
            v.value[30] += along;
            v.flag[14] = 0;
        }
    }
    return SaveRaw();
}

int KxRawTopconConverter::ReadRawItem(const QString& record, const QString& tag, const QString& value, int64_t line)
{
    KxRawValues& v = m_state.values;
    const double number = TopconNumber(value);
    // A kind that is already flagged starts a new target, under the same name unless a name starts it.
    const auto fresh = [&](int slot) {
        if (v.flag[slot] <= 0)
            return 1;
        const int named = v.flag[11];
        if (!SaveRawPending())
            return 0;
        if (slot != 11)
            v.flag[11] = named;
        return 1;
    };
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (record == QStringLiteral("JB")) {
        if (tag == QStringLiteral("DT") || tag == QStringLiteral("TM")) {
            const int slot = tag == QStringLiteral("DT") ? 2 : 3;
            v.Set(slot, number);
            m_state.texts[slot] = value;
            m_state.lines[2] = line;
        }
    } else if (record == QStringLiteral("OC")) {
        if (tag == QStringLiteral("OP")) {
            m_state.stationName = value.right(16);
            v.Set(7, 0.0);
            m_state.lines[4] = line;
        } else if (tag == QStringLiteral("--") && types && !value.isEmpty()) {
            m_state.stationInfo.pObjType = types->GetObjectType(value, 1, 1);
        }
    } else if (record == QStringLiteral("LS") || record == QStringLiteral("--")) {
        if (tag == QStringLiteral("HI")) {
            v.Set(8, number * 1000.0);
            m_state.lines[4] = line;
        } else if (tag == QStringLiteral("HR") || tag == QStringLiteral("--")) {
            v.Set(12, number * 1000.0);
            m_state.lines[5] = line;
        }
    } else if (record == QStringLiteral("BK") || record == QStringLiteral("SS")) {
        const bool back = record == QStringLiteral("BK");
        if (tag == (back ? QStringLiteral("BP") : QStringLiteral("FP"))) {
            if (!fresh(11))
                return 0;
            m_state.targetName = value.right(16);
            v.Set(11, 0.0);
            m_state.lines[5] = line;
        } else if (tag == (back ? QStringLiteral("BS") : QStringLiteral("AR"))) {
            if (!fresh(31))
                return 0;
            v.Set(31, number / 0.9);
        } else if (!back && tag == QStringLiteral("ZE")) {
            if (!fresh(32))
                return 0;
            v.Set(32, number / 0.9);
        } else if (!back && tag == QStringLiteral("SD")) {
            if (!fresh(30))
                return 0;
            v.Set(30, number);
        } else if (!back && tag == QStringLiteral("--") && types && !value.isEmpty()) {
            m_state.targetInfo.pObjType = types->GetObjectType(value, 1, 1);
        }
    } else if (record == QStringLiteral("OF")) {
        if (v.flag[11] > 0 && !SaveRawPending())
            return 0;
        const int slot = tag == QStringLiteral("LR") ? 15 : tag == QStringLiteral("HD") ? 14 : -1;
        if (slot > 0 && std::fabs(number * 1000.0) > 0.5)
            v.Set(slot, number * 1000.0);
    }
    return 1;
}
