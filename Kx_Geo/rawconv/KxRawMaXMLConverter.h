#pragma once
// KxRawMaXMLConverter: converts one Topcon MAXML field book (raw type 27) into records of the native raw file: the
// job name and creation time, the weather of the observation infos, every station set-up and every shot (side
// shots, back sights, resection shots) that carries a distance or an angle. The units and the counting of the
// vertical angles are those the type check of the file found (KxRawMaXMLFile). A creation time that does not
// split gives the warning 7604 and no date record; a code the catalogue cannot give and an XML error end the file
// with the warning 7602, the records written before kept.

#include "rawconv/KxRawConverter.h"
#include "rawconv/KxRawMaXMLFile.h"

#include <QString>

#include <set>

class KxFile;
class KxXMLReader;

class KxRawMaXMLConverter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;

    /// Converts the source's file with the sheet's ticked attributes ("feature|attribute|number") and the attribute
    /// of the line code; 0 when writing a record failed or the file is no MAXML field book, else 1.
    int Reformat(KxFile& source, const std::set<QString>& attributes, const QString& lineAttribute);

private:
    int ReadDocument(KxXMLReader& reader, KxFile& source, const KxMaXMLCodes::Context& codes);
    void ReadProjectInfo(KxXMLReader& reader, KxFile& source);
    void ReadWeather(KxXMLReader& reader);
    int ReadSession(KxXMLReader& reader, KxFile& source, const KxMaXMLCodes::Context& codes);
    int ReadStation(KxXMLReader& reader, KxFile& source, const KxMaXMLCodes::Context& codes);
    int Shot(KxXMLReader& reader, KxFile& source, const KxMaXMLCodes::Context& codes);

    KxRawMaXMLFile m_file;
    QString m_failure;
};
