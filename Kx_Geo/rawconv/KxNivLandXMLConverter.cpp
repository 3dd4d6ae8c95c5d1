/*
 * Walks the levelling part of a LandXML document and passes its header values and sights to the
 * levelling writer. CountPositions scans the document first to size the tables, then Reformat runs
 * Pass twice with the sequence analysis in between. Pass descends through ReadHexagon and ReadLine
 * to WriteSetup, which gets its sights from ReadSetup, the same function the scan uses. The counts
 * agree only while the scan and the passes advance at the same elements: once per line and once
 * per record.
 */
#include "rawconv/KxNivLandXMLConverter.h"

#include "rawconv/KxRawConvLog.h"
#include "rawfile/KxNivFile.h"

#include "files/KxFile.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <QByteArray>

namespace
{
/// A name in the 16 characters of the record: right-aligned, a longer one its last 16.
QString NivLandXmlName(const std::string& name)
{
    const QString wide = GetGenericString(QByteArray::fromStdString(name));
    return wide.size() > 16 ? wide.right(16) : wide.rightJustified(16, u' ');
}

// The number is still in the document's own unit; ReadSetup applies the linear factor to lengths,
// while staff numbers are used as they are.
double NivLandXmlNumber(const KxXMLReader& reader, const char* name)
{
    return KxLandXMLFile::LeadingNumber(reader.eAttribute(name));
}

/// Calls `each` for every LevelSetups element of the open LandXML element; false when `each` said stop.
template <class F>
bool NivLandXmlEachLine(KxXMLFileReader& reader, F&& each)
{
    // Each successful eOpenToEnd needs one eClose. The callback gets the LevelSetups element open
    // and must leave it open, with its children closed.
    while (reader.eOpenToEnd()) {
        bool going = true;
        if (reader.eName() == "HexagonLandXML") {
            while (going && reader.eOpenToEnd()) {
                if (reader.eName() == "Survey") {
                    while (going && reader.eOpenToEnd()) {
                        if (reader.eName() == "LevelSetups")
                            going = each();
                        reader.eClose();
                    }
                }
                reader.eClose();
            }
        }
        // The open levels are closed even after a stop, so the reader returns to the depth it came
        // from.
        reader.eClose();
        if (!going)
            return false;
    }
    return true;
}
} // namespace

KxNivLandXMLConverter::KxNivLandXMLConverter(KxNivFile& target, KxRawConvLog& log) : KxNivConversion(target, log)
{
}

int KxNivLandXMLConverter::DetectNivLandXMLType(const QString& path, int ask, KxFeedback& feedback)
{
    feedback.Progress(kxw::LoadString(7404));
    QString reason;
    bool found = false;
    // A parse error is caught here so that its text becomes the reason shown and the progress
    // display is still ended below.
    try {
        KxXMLFileReader reader(path.toStdWString());
        found = reader.checkIntegrity(reason) && reader.findElement("LandXML", reason);
    } catch (const KxXMLError& error) {
        reason = QString::fromUtf8(error.what());
    }
    feedback.EndProgress();
    if (found)
        return static_cast<int>(kNivType);
    if (ask)
        feedback.Ask(QStringLiteral("LandXML"), 7400, 1090, 0, 7400u, path, reason);
    return 0;
}

KxNivLandXMLConverter::Setup KxNivLandXMLConverter::ReadSetup(KxXMLReader& reader, const KxLandXMLUnits& units)
{
    Setup setup;
    // Two back and two fore sights are kept and further ones dropped; intermediate sights have no
    // limit.
    Sight back[2], fore[2];
    int backs = 0, fores = 0;
    std::vector<Sight> intermediates;
    // Kept across observations: one without a TargetPoint takes the name last read, even if that
    // came from an observation whose purpose is not counted.
    std::string current;
    while (reader.eOpenToEnd()) {
        if (reader.eName() != "LevelRawObservation") {
            reader.eClose();
            continue;
        }
        // The attributes are taken before the loop below opens the children, because opening moves
        // the reader to the child.
        const std::string purpose = reader.eAttribute("purpose");
        const bool counted = purpose == "backsight" || purpose == "foresight" || purpose == "sideshot";
        const double reading = NivLandXmlNumber(reader, "staffReading") * units.LinearFactor();
        const double distance = NivLandXmlNumber(reader, "horizDistance") * units.LinearFactor();
        const std::string temperature = reader.eAttribute("instTemperature");
        while (reader.eOpenToEnd()) {
            if (reader.eName() == "TargetPoint")
                current = reader.eAttribute("name");
            reader.eClose();
        }
        reader.eClose();
        if (!counted)
            continue;
        const Sight sight{current, reading, distance};
        if (purpose == "backsight") {
            // The temperature comes from the first back sight alone; if that has none, a later one
            // does not replace it.
            if (backs == 0 && !temperature.empty())
                setup.temperature = units.ToCelsius(KxLandXMLFile::LeadingNumber(temperature));
            if (backs < 2)
                back[backs++] = sight;
        } else if (purpose == "foresight") {
            if (fores < 2)
                fore[fores++] = sight;
        } else {
            intermediates.push_back(sight);
        }
    }
    // Without a back or a fore sight the set-up still writes that sight, with reading and distance 0.
    setup.records.emplace_back(1, back[0]);
    setup.records.emplace_back(2, fore[0]);
    // The order is fixed whatever the order of observation: back, back, fore, fore is stored as
    // kinds 1, 2, 6, 5, just like back, fore, fore, back.
    if (fores == 2)
        setup.records.emplace_back(6, fore[1]);
    if (backs == 2)
        setup.records.emplace_back(5, back[1]);
    for (const Sight& sight : intermediates)
        setup.records.emplace_back(3, sight);
    return setup;
}

// One line with two set-ups of four and two records gives 1 + 4 + 2 = 7 positions.
int64_t KxNivLandXMLConverter::CountPositions(const QString& path)
{
    KxXMLFileReader reader(path.toStdWString());
    QString message;
    reader.checkIntegrity(message);
    if (!reader.findElement("LandXML", message))
        return 0;
    int64_t positions = 0;
    bool observed = false;
    // Default units are enough here, since the scan only compares readings with 0 and keeps no
    // values.
    const KxLandXMLUnits units;
    NivLandXmlEachLine(reader, [&]() {
        ++positions;
        while (reader.eOpenToEnd()) {
            if (reader.eName() == "LevelSetup") {
                const Setup setup = ReadSetup(reader, units);
                positions += static_cast<int64_t>(setup.records.size());
                // ReadSetup puts a back and a fore record first even when the sights are missing,
                // so indexes 0 and 1 exist. More than two records, a name or a reading other than
                // 0 proves a real sight.
                observed = observed || setup.records.size() > 2 || !setup.records[0].second.name.empty()
                           || !setup.records[1].second.name.empty() || setup.records[0].second.reading != 0.0
                           || setup.records[1].second.reading != 0.0;
            }
            reader.eClose();
        }
        return true;
    });
    // Lines without any sight give no levelling data.
    return observed ? positions : 0;
}

// Does not go through the base class's Run, because positions here follow from elements and not
// from text lines. Starts are neither detected nor are sights reordered, as each line element
// marks its own start.
int KxNivLandXMLConverter::Reformat(KxFile& source, const KxNivOptions& options)
{
    m_log.SetModule(QStringLiteral("LandXML"));
    try {
        const int64_t positions = CountPositions(source.GetName());
        // Without positions the writer is not touched; the file gets its message and counts as
        // handled.
        if (positions == 0) {
            m_log.Warn(6546, {source.GetName()});
            return 1;
        }
        m_kinds.assign(static_cast<size_t>(positions), 0);
        m_names.assign(static_cast<size_t>(positions), QString());
        m_target.Reset();
        if (!Pass(0, source))
            return 0;
        m_target.InterpreteData(options, m_kinds, m_names, source.GetName());
        m_target.Reset();
        if (!Pass(1, source) || !m_target.FlushData(&source))
            return 0;
    } catch (const KxXMLError& error) {
        // Unreadable input returns 1, as 0 is kept for failed writing.
        m_log.Warn(6427, {source.GetName(), QString::fromUtf8(error.what())});
        return 1;
    } catch (int code) {
        // A thrown number is taken as the id of a text in the string table.
        m_log.Warn(6427, {source.GetName(), kxw::LoadString(static_cast<unsigned>(code))});
        return 1;
    }
    if (m_target.GetLinesWritten() < 1)
        m_log.Warn(6546, {source.GetName()});
    return 1;
}

int KxNivLandXMLConverter::Header(int pass, KxXMLFileReader& reader, int field, double value, const QString& text,
                                  KxFile& source, int flag)
{
    return m_target.SaveValue(pass, &m_kinds, &m_names, reader.pos().GetLine() + 1, field, value, text, &source, flag);
}

// Fields of one sight share the position m_record, which WriteSetup advances before the first of
// them.
int KxNivLandXMLConverter::Field(int pass, int field, double value, const QString& text, KxFile& source)
{
    return m_target.SaveValue(pass, &m_kinds, &m_names, m_record, field, value, text, &source, 1);
}

int KxNivLandXMLConverter::Pass(int pass, KxFile& source)
{
    // Everything carried from element to element is reset, so that pass 1 numbers the lines and
    // records exactly as pass 0 did.
    m_record = 0;
    m_lines = 0;
    m_units = KxLandXMLUnits();
    m_name.clear();
    KxXMLFileReader reader(source.GetName().toStdWString());
    QString message;
    reader.checkIntegrity(message);
    if (!reader.findElement("LandXML", message))
        return 1;
    // The date and time of the root serve until a line with a time stamp replaces them; that stamp
    // then holds for later lines without one.
    m_date = reader.eAttribute("date");
    m_time = reader.eAttribute("time");
    bool going = true;
    while (going && reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "Units") {
            // The units take effect for the set-ups that follow this element.
            m_units.Read(reader);
        } else if (name == "Project") {
            m_name = reader.eAttribute("name");
            if (!m_name.empty() && !Header(pass, reader, 0, 0.0, KxLandXMLFile::WideText(m_name), source, 1))
                return 0;
        } else if (name == "HexagonLandXML" && !ReadHexagon(pass, reader, source)) {
            return 0;
        }
        reader.eClose();
        // A stop from the progress display ends the reading but still returns 1, so it is not
        // taken for a write failure.
        going = KxLandXMLFile::ShowProgress(reader, nullptr);
    }
    return 1;
}

int KxNivLandXMLConverter::ReadHexagon(int pass, KxXMLFileReader& reader, KxFile& source)
{
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "Survey") {
            const std::string survey = reader.eAttribute("name");
            // A survey's name replaces the project's and stays for later surveys that have none.
            if (!survey.empty())
                m_name = survey;
            if (!m_name.empty() && !Header(pass, reader, 0, 0.0, KxLandXMLFile::WideText(m_name), source))
                return 0;
            const std::string creator = reader.eAttribute("Creator");
            if (!creator.empty() && !Header(pass, reader, 1, 0.0, KxLandXMLFile::WideText(creator), source))
                return 0;
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "LevelSetups" && !ReadLine(pass, reader, source))
                    return 0;
                reader.eClose();
            }
        }
        reader.eClose();
    }
    return 1;
}

int KxNivLandXMLConverter::ReadLine(int pass, KxXMLFileReader& reader, KxFile& source)
{
    // The line itself takes a position, matching the one CountPositions adds per LevelSetups
    // element.
    ++m_record;
    const std::string name = reader.eAttribute("name");
    const std::string stamp = reader.eAttribute("timeStamp");
    const std::size_t t = stamp.find('T');
    if (t != std::string::npos) {
        m_date = stamp.substr(0, t);
        const std::string rest = stamp.substr(t + 1);
        // Cuts the time at its last colon: 10:20:30 becomes 10:20, while a time without a colon
        // stays whole.
        m_time = rest.substr(0, rest.rfind(':'));
    }
    if (!m_date.empty()
        && (!Header(pass, reader, 4, 0.0, KxLandXMLFile::WideText(m_date), source)
            || !Header(pass, reader, 5, 0.0, KxLandXMLFile::WideText(m_time), source)))
        return 0;
    ++m_lines;
    // Named lines are counted too, so an unnamed third line is called "3".
    const QString line = name.empty() ? QString::number(m_lines) : KxLandXMLFile::WideText(name);
    if (!Header(pass, reader, 2, 0.0, line, source))
        return 0;
    if (reader.eHasAttribute("staff1") && reader.eHasAttribute("staff2")) {
        // Staves 12 and 34 give 120034. Both attributes must be present, otherwise no pair is
        // written.
        const double pair = NivLandXmlNumber(reader, "staff1") * 10000.0 + NivLandXmlNumber(reader, "staff2");
        if (!Header(pass, reader, 9, pair, QString(), source, 1))
            return 0;
    }
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "LevelSetup" && !WriteSetup(pass, ReadSetup(reader, m_units), source))
            return 0;
        reader.eClose();
    }
    return 1;
}

int KxNivLandXMLConverter::WriteSetup(int pass, const Setup& setup, KxFile& source)
{
    for (const auto& [kind, sight] : setup.records) {
        ++m_record;
        // The reading field closes the record: the name and distance come before it, the second readings too.
        const int reading = kind == 1 ? 28 : kind == 2 ? 29 : kind == 3 ? 30 : kind == 5 ? 24 : 25;
        bool written = true;
        // The limit 1e99 separates real temperatures from the 1e100 that stands for none.
        if (kind == 1 && setup.temperature < 1e99)
            written = Field(pass, 7, setup.temperature, QString(), source);
        // A sight without a name skips the name field but still writes its distance and reading.
        // After a failed write the remaining fields are not attempted.
        if (!sight.name.empty())
            written = written && Field(pass, 26, 1e100, NivLandXmlName(sight.name), source);
        written = written && Field(pass, 27, sight.distance, QString(), source)
                  && Field(pass, reading, sight.reading, QString(), source);
        if (!written)
            return 0;
    }
    return 1;
}
