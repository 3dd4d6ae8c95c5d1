/*
 * Walks the XML of one field book and turns it into records in m_target. Reformat first lets
 * m_file run its type check, because the units, the code catalogue and the counting of vertical
 * angles learned there are needed by the later steps. ReadDocument then hands the known elements
 * to their readers. Job texts, weather, station and shot values gather in the shared m_state, and
 * Shot saves that state, one record per shot with data. The int results say go on (1) or stop (0)
 * and are passed up to Reformat, where the text in m_failure tells a code failure from a failed
 * write.
 */
#include "rawconv/KxRawMaXMLConverter.h"

#include "files/KxFile.h"
#include "objects/KxObjectTypes.h"
#include "rawconv/KxRawConvLog.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QByteArray>

namespace
{
/// The attributes a record of the native raw file carries in its line information.
constexpr int kRawMaXmlAttributeSlots = 8;

QString RawMaXmlConvText(KxXMLReader& reader)
{
    return GetGenericString(QByteArray::fromStdString(reader.text())).trimmed();
}
} // namespace

int KxRawMaXMLConverter::Reformat(KxFile& source, const std::set<QString>& attributes, const QString& lineAttribute)
{
    m_state.StartFile(m_target);
    // The silent feedback keeps the check from asking questions during a conversion, so a refused
    // file ends here with 0 and no warning. The check must come before codes is built, since it
    // fills the catalogue handed over there.
    if (m_file.GetRawTypeNew(source.GetName(), false, KxFeedback::Silent()) != KxRawMaXMLFile::kRawType)
        return 0;
    KxObjectTypes fallback{0};
    KxObjectTypes* types = ObjectTypes();
    const KxMaXMLCodes::Context codes{m_file.Catalogue(), attributes, lineAttribute, 0, types ? *types : fallback,
                                      kRawMaXmlAttributeSlots};
    try {
        KxXMLFileReader reader(source.GetName().toStdWString());
        QString message;
        reader.checkIntegrity(message);
        reader.eOpen("tps:MAXML");
        const int written = ReadDocument(reader, source, codes);
        if (!m_failure.isEmpty())
            m_log.Warn(7602, {source.GetName(), m_failure});
        // A code that could not be given also makes ReadDocument return 0, but it has already been
        // told as a warning. So 0 is left for a stop with an empty m_failure, which is a failed
        // write.
        return written || !m_failure.isEmpty() ? 1 : 0;
    } catch (const KxXMLError& error) {
        m_log.Warn(7602, {source.GetName(), QString::fromUtf8(error.what())});
    } catch (int code) {
        m_log.Warn(7602, {source.GetName(), QString::number(code)});
    }
    // The records written before the fault are kept; the warning says where the file ended.
    return 1;
}

int KxRawMaXMLConverter::ReadDocument(KxXMLReader& reader, KxFile& source, const KxMaXMLCodes::Context& codes)
{
    // eOpenToEnd steps to the next child and turns false at the end of the parent. An opened
    // element needs its eClose before the next step, also when no branch has read it.
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "tps:ProjectInfo") {
            ReadProjectInfo(reader, source);
        } else if (name == "tps:ObservationInfos") {
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "tps:ObservationInfo")
                    ReadWeather(reader);
                reader.eClose();
            }
        } else if (name == "tps:ObservationSession" && !ReadSession(reader, source, codes)) {
            return 0;
        }
        reader.eClose();
    }
    return 1;
}

void KxRawMaXMLConverter::ReadProjectInfo(KxXMLReader& reader, KxFile& source)
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        const std::int64_t line = reader.pos().GetLine() + 1;
        if (name == "tps:Name") {
            // The text carries the job name; the zero only fills the value slot of the same
            // number, as it does for date and time below.
            m_state.SetHeaderText(0, RawMaXmlConvText(reader), line);
            m_state.values.Set(0, 0.0);
        } else if (name == "tps:CreationTime") {
            QString date, time;
            const QString creation = RawMaXmlConvText(reader);
            if (KxRawMaXMLFile::SplitCreationTime(creation, date, time)) {
                m_state.SetHeaderText(2, date, line);
                m_state.SetHeaderText(3, time, line);
                m_state.values.Set(2, 0.0);
                m_state.values.Set(3, 0.0);
            } else {
                m_log.Warn(7604, {source.GetName(), line, creation});
            }
        }
        reader.eClose();
    }
}

void KxRawMaXMLConverter::ReadWeather(KxXMLReader& reader)
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "tps:Pressure") {
            m_state.lines[3] = reader.pos().GetLine() + 1;
            m_state.values.Set(4, reader.f() * m_file.PressureFactor());
        } else if (name == "tps:Temperature") {
            m_state.lines[3] = reader.pos().GetLine() + 1;
            const double temperature = reader.f();
            m_state.values.Set(5, m_file.Fahrenheit() ? GetCelsius(temperature) : temperature);
        }
        reader.eClose();
    }
}

int KxRawMaXMLConverter::ReadSession(KxXMLReader& reader, KxFile& source, const KxMaXMLCodes::Context& codes)
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        // An element that is neither a station nor a shot gives 1 and is passed over.
        const int going = name == "tps:TSRawStn" ? ReadStation(reader, source, codes)
                          : KxRawMaXMLFile::IsShot(name) ? Shot(reader, source, codes)
                                                     : 1;
        if (!going)
            return 0;
        reader.eClose();
    }
    return 1;
}

int KxRawMaXMLConverter::ReadStation(KxXMLReader& reader, KxFile& source, const KxMaXMLCodes::Context& codes)
{
    // The station starts under the name held so far, and a tps:Name among its children then
    // replaces it.
    m_state.StartStation(m_state.stationName, reader.pos().GetLine() + 1);
    KxObjectTypes::ResetLineInfo(&m_state.stationInfo);
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "tps:Name") {
            // Names are padded on the left to 16 characters, so "A12" gets 13 blanks in front; a
            // longer name is cut after its 16th character.
            m_state.stationName = RawMaXmlConvText(reader).rightJustified(16, u' ', true);
        } else if (name == "tps:TargetHeight") {
            const double height = reader.f();
            // A height of practically zero counts as not given and leaves slot 8 as it was.
            if (std::fabs(height) > 1e-4)
                m_state.values.Set(8, height * 1000.0);
        } else if (name == "tps:Code") {
            if (!KxMaXMLCodes::ReadMaXMLCode(reader, m_state.stationInfo, codes, m_failure))
                return 0;
        } else if (name == "tps:Resection") {
            // Resection shots lie inside the station element and are saved while it is still being
            // read, with the station name, height and code met up to that point.
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "tps:ResShot" && !Shot(reader, source, codes))
                    return 0;
                reader.eClose();
            }
        }
        reader.eClose();
    }
    return 1;
}

int KxRawMaXMLConverter::Shot(KxXMLReader& reader, KxFile& source, const KxMaXMLCodes::Context& codes)
{
    const bool read = m_file.ReadShot(reader, m_state, codes, m_failure);
    // This test has to come before the one on read: ReadShot also returns false on a code failure,
    // which would otherwise pass for a shot without data and let the file go on.
    if (!m_failure.isEmpty())
        return 0;
    if (!read)
        return 1;
    m_state.values.Set(11, 0.0);
    return m_state.Save(m_target, 1, source);
}
