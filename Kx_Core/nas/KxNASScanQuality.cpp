// KxNASScan: the quality reader. The point quality records of the AdV schema give the accuracy level, trust,
// position reliability and kind of a position, and through their origin tree (a lineage's sources, or the sources
// of its process steps) the origin description and the data capture code. The ISO metadata elements are taken
// bare, with "adv:" and with "gmd:". Every reader error is absorbed: a value that cannot be read leaves its field.
#include "nas/KxNASScan.h"

#include "stdfile/KxXMLReader.h"
#include "utilities/KxCodePages.h"

#include <QByteArray>

namespace
{
bool NASQualityIs(const std::string& name, const char* bare)
{
    if (name == bare) return true;
    const std::size_t colon = name.find(':');
    if (colon != 3) return false;
    const std::string prefix = name.substr(0, 3);
    return (prefix == "adv" || prefix == "gmd") && name.compare(4, std::string::npos, bare) == 0;
}

bool NASQualityIsAdv(const std::string& name, const char* bare)
{
    return name == bare || (name.compare(0, 4, "adv:") == 0 && name.compare(4, std::string::npos, bare) == 0);
}

/// Opens each child in turn, hands its name to `handle` and closes it. An error where a child should start (a text
/// between the children) ends the walk of this element, whose rest the caller's close skips: so the walk keeps
/// its level, and the quality element ends where the pre-scan expects it.
template <class Handle> void NASQualityWalk(KxXMLReader& reader, Handle handle)
{
    for (;;) {
        try {
            if (!reader.eOpenToEnd()) return;
        } catch (const KxXMLError&) {
            return;
        }
        handle(reader.eName());
        reader.eClose();
    }
}

/// The first word of the current element into `field`; left as it was when it cannot be read.
void NASQualityValue(KxXMLReader& reader, QString& field)
{
    try {
        field = GetGenericString(QByteArray::fromStdString(KxNASScan::Word(reader)));
    } catch (const KxXMLError&) {
        // the value stays
    }
}

/// The description children of an LI_Source; `processStep` also takes the point-position capture code.
void NASQualityDescription(KxXMLReader& reader, tagFEATUREMEMBER& record, bool processStep)
{
    NASQualityWalk(reader, [&](const std::string& name) {
        if (NASQualityIsAdv(name, "description")) {
            NASQualityValue(reader, record.SetQuality().m_Origin);
            return;
        }
        if (name != "gmd:description") return;
        NASQualityWalk(reader, [&](const std::string& inner) {
            if (inner == "gco:CharacterString")
                NASQualityValue(reader, record.SetQuality().m_Origin);
            else if ((processStep && NASQualityIsAdv(inner, "AX_Datenerhebung_Punktort"))
                     || NASQualityIsAdv(inner, "AX_Datenerhebung"))
                NASQualityValue(reader, record.SetQuality().m_Acquisition);
        });
    });
}

/// The LI_Source children of a source element.
void NASQualitySources(KxXMLReader& reader, tagFEATUREMEMBER& record, bool processStep)
{
    NASQualityWalk(reader, [&](const std::string& name) {
        if (NASQualityIs(name, "LI_Source")) NASQualityDescription(reader, record, processStep);
    });
}

void NASQualityOrigin(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    NASQualityWalk(reader, [&](const std::string& lineage) {
        if (!NASQualityIs(lineage, "LI_Lineage")) return;
        NASQualityWalk(reader, [&](const std::string& name) {
            if (NASQualityIs(name, "source")) {
                NASQualitySources(reader, record, false);
            } else if (NASQualityIs(name, "processStep")) {
                NASQualityWalk(reader, [&](const std::string& step) {
                    if (!NASQualityIs(step, "LI_ProcessStep")) return;
                    NASQualityWalk(reader, [&](const std::string& source) {
                        if (NASQualityIs(source, "source")) NASQualitySources(reader, record, true);
                    });
                });
            }
        });
    });
}

void NASQualityRecord(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    NASQualityWalk(reader, [&](const std::string& name) {
        if (NASQualityIsAdv(name, "herkunft")) {
            try {
                NASQualityOrigin(reader, record);
            } catch (const KxXMLError&) {
                // the origin read so far stays
            }
        } else if (NASQualityIsAdv(name, "genauigkeitsstufe")) {
            NASQualityValue(reader, record.SetQuality().m_AccuracyLevel);
        } else if (NASQualityIsAdv(name, "vertrauenswuerdigkeit")) {
            NASQualityValue(reader, record.SetQuality().m_Trust);
        } else if (NASQualityIsAdv(name, "lagezuverlaessigkeit")) {
            NASQualityValue(reader, record.SetQuality().m_Reliability);
        } else if (NASQualityIsAdv(name, "art")) {
            NASQualityValue(reader, record.SetQuality().m_Kind);
        }
    });
}
} // namespace

void KxNASScan::ReadXMLAttributes(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    try {
        NASQualityWalk(reader, [&](const std::string& name) {
            if (name.find("DQPunktort") != std::string::npos || name.find("DQMitDatenerhebung") != std::string::npos)
                NASQualityRecord(reader, record);
        });
    } catch (const KxXMLError&) {
        // what was read stays; the caller closes the quality element
    }
}
