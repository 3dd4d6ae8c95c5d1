/*
 * Walks a NAS file once, front to back, and appends one record to the shared feature list for each
 * member holding a feature that is taken. Control runs down a fixed chain from Run through
 * WalkRoot, WalkContainer, ReadMember and ReadFeature to ReadProperty, where the element name is
 * looked up as a row number. The row decides which value is read and whether a reading error is
 * swallowed or ends the scan. Each level opens a child, handles it and closes it before opening
 * the next, so every helper must hand the reader back on the element it was given. A stop by the
 * user travels up as false, a fatal error as an exception.
 */
#include "nas/KxNASScan.h"

#include "nas/KxNASRead.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <QByteArray>
#include <QFileInfo>
#include <algorithm>

namespace
{
// Rows of the property table read by element name; the function properties are the row after the last.
enum NASScanRow : int {
    // The values are labels, not indexes into the table below. Their order matters in one place:
    // NASScanUnguarded tests the range from kScanPosition to kScanPresents, so a row inserted
    // between these two loses its error guard.
    kScanName = 1,
    kScanParcelKey,
    kScanParcelNumber,
    kScanPartOf,
    kScanPosition,
    kScanQuality,
    kScanMarking,
    kScanText,
    kScanFontSpacing,
    kScanScale,
    kScanHorzAlign,
    kScanVertAlign,
    kScanPresents,
    kScanAngle,
    kScanBookedOn,
    kScanArea,
    kScanPostTown,
    kScanPostCode,
    kScanPoBoxCode,
    kScanCountry,
    kScanLocality,
    kScanStreet,
    kScanHouseNumber,
    kScanTown,
    kScanPoBox,
    kScanBelongsTo,
    kScanComponentOf,
    kScanAn,
    kScanZu,
    kScanBookingType,
    kScanNames,
    kScanLastName,
    kScanFirstName,
    kScanSalutation,
    kScanDegree,
    kScanAddress,
    kScanSheetKey,
    kScanSheetDistrict,
    kScanSheetNumber,
    kScanSheetType,
    kScanModels,
};

// Several names may lead to one row, as "name" and "punktkennung" do. A new property needs a row
// in the enumeration, an entry here and a case in ReadRow; without the case it would fall into
// ReadNested.
const struct
{
    const char* name;
    int row;
} kNASScanProperties[] = {
    {"name", kScanName},
    {"punktkennung", kScanName},
    {"flurstueckskennzeichen", kScanParcelKey},
    {"flurstuecksnummer", kScanParcelNumber},
    {"istTeilVon", kScanPartOf},
    {"zeigtAuf", kScanPartOf},
    {"position", kScanPosition},
    {"qualitaetsangaben", kScanQuality},
    {"abmarkung_Marke", kScanMarking},
    {"vermarkung_Marke", kScanMarking},
    {"punktvermarkung", kScanMarking},
    {"schriftinhalt", kScanText},
    {"fontSperrung", kScanFontSpacing},
    {"skalierung", kScanScale},
    {"horizontaleAusrichtung", kScanHorzAlign},
    {"vertikaleAusrichtung", kScanVertAlign},
    {"dientZurDarstellungVon", kScanPresents},
    {"drehwinkel", kScanAngle},
    {"istGebucht", kScanBookedOn},
    {"amtlicheFlaeche", kScanArea},
    {"ort_Post", kScanPostTown},
    {"postleitzahlPostzustellung", kScanPostCode},
    {"postleitzahlPostfach", kScanPoBoxCode},
    {"bestimmungsland", kScanCountry},
    {"ortsteil", kScanLocality},
    {"strasse", kScanStreet},
    {"hausnummer", kScanHouseNumber},
    {"ort_AmtlichesOrtsnamensverzeichnis", kScanTown},
    {"postfach", kScanPoBox},
    {"gehoertZu", kScanBelongsTo},
    {"istBestandteilVon", kScanComponentOf},
    {"an", kScanAn},
    {"zu", kScanZu},
    {"buchungsart", kScanBookingType},
    {"benennt", kScanNames},
    {"nachnameOderFirma", kScanLastName},
    {"vorname", kScanFirstName},
    {"anrede", kScanSalutation},
    {"akademischerGrad", kScanDegree},
    {"hat", kScanAddress},
    {"buchungsblattkennzeichen", kScanSheetKey},
    {"buchungsblattbezirk", kScanSheetDistrict},
    {"buchungsblattnummerMitBuchstabenerweiterung", kScanSheetNumber},
    {"blattart", kScanSheetType},
    {"modellart", kScanModels},
};

/// The rows of the property names, bare and with the prefix "adv:": the same for every file, so made once.
const std::unordered_map<std::string, int>& NASScanRows()
{
    // Made at the first call and kept until the program ends, which is why a scan can hold a plain
    // reference to it in m_rows.
    static const std::unordered_map<std::string, int> rows = [] {
        std::unordered_map<std::string, int> made;
        for (const auto& property : kNASScanProperties) {
            made.emplace(property.name, property.row);
            // The second key lets the lookup work on the full element name, so no prefix has to be
            // cut off for each property read.
            made.emplace(std::string("adv:") + property.name, property.row);
        }
        return made;
    }();
    return rows;
}

/// Rows whose reading errors end the scan: the geometry, the quality block (which absorbs its own) and the
/// presentation and marking values.
bool NASScanUnguarded(int row)
{
    // Holds for position, quality, marking, label text, font spacing, scale, both alignments and
    // the presented feature; the other rows go through ReadGuarded.
    return row >= kScanPosition && row <= kScanPresents;
}

QString NASScanText(const std::string& text)
{
    return GetGenericString(QByteArray::fromStdString(text));
}

bool NASScanIs(const std::string& name, const char* bare)
{
    // For "crs" both "crs" and "adv:crs" match, while "gml:crs" does not. The size test keeps a
    // bare "adv:" from being compared with an empty rest.
    return name == bare || (name.size() > 4 && name.compare(0, 4, "adv:") == 0 && name.compare(4, std::string::npos, bare) == 0);
}

/// The object id of the current element's xlink:href: its fourth ":"-separated part, empty with fewer parts.
QString NASScanHref(const KxXMLReader& reader)
{
    // "a:b:c:D1" splits into four parts and gives "D1"; "a:b:c" gives an empty text. Parts after
    // the fourth are dropped.
    const QStringList parts = NASScanText(reader.eAttribute("xlink:href")).split(u':');
    return parts.size() > 3 ? parts.at(3) : QString();
}

void NASScanAppend(QString& list, const QString& value, QChar separator)
{
    // The separator is set only once the list has content, so "A" and then "B" with '+' give
    // "A+B", with none at the start or the end.
    if (!list.isEmpty()) list += separator;
    list += value;
}

bool NASScanIsMember(const std::string& name)
{
    return name == "gml:featureMember" || name == "wfs:member" || name == "wfs:Insert" || name == "wfsAdv:Insert";
}

bool NASScanIsContainer(const std::string& name)
{
    return name == "wfs:FeatureCollection" || name == "wfsAdv:FeatureCollection" || name == "wfs:Transaction"
        || name == "wfsAdv:Transaction";
}

/// A root the walk reads: the two order types, bare or with "adv:".
bool NASScanIsRoot(const std::string& name)
{
    return NASScanIs(name, "AX_Bestandsdatenauszug") || NASScanIs(name, "AX_NutzerbezogeneBestandsdatenaktualisierung_NBA");
}

/// The features reserved at the start: room for a stock extract, but no more than a member of this many bytes each
/// could fill, so that a short file does not take a large block.
constexpr std::uint64_t kNASScanReserve = 100000;
// Bounds the reservation by file size: a file of 6400 bytes reserves 6400 / 64 + 1 = 101 places
// instead of 100000.
constexpr std::uint64_t kNASScanMemberBytes = 64;

/// Runs the read of a value; when it entered an empty child element of the value's element, closes that child and
/// fails.
template <class Read> auto NASScanValue(KxXMLReader& reader, Read read)
{
    // Taken before the read, because the state afterwards does not tell whether the value's own
    // element is empty or an empty child was entered. Only the second case needs the extra close.
    const bool onEmptyElement = reader.state() == KxXML::stEmpty;
    const auto enteredChild = [&reader, onEmptyElement] { return !onEmptyElement && reader.state() == KxXML::stEmpty; };
    try {
        auto value = read();
        if (!enteredChild()) return value;
    } catch (const KxXMLError&) {
        // The reader did not move into an empty child, so its own error goes on unchanged and
        // nothing has to be closed.
        if (!enteredChild()) throw;
    }
    // The position is fetched before the close, so that the error names the place of the empty
    // child. Without the close the caller's own eClose would close the child instead of the
    // value's element, and the walk would be one level too deep from there on.
    const KxXMLPos at = reader.pos();
    reader.eClose();
    throw KxXMLError(KxXMLError::kTextExpected, at, std::string());
}
} // namespace

std::string KxNASScan::Word(KxXMLReader& reader)
{
    return NASScanValue(reader, [&reader] { return reader.s(); });
}

std::string KxNASScan::Text(KxXMLReader& reader)
{
    return NASScanValue(reader, [&reader] { return reader.text(); });
}

double KxNASScan::Number(KxXMLReader& reader)
{
    return NASScanValue(reader, [&reader] { return reader.f(); });
}

bool KxNASScan::NextNumber(KxXMLReader& reader, double& value)
{
    // The same test as in NASScanValue, but an empty child is reported as false after it has been
    // closed, even if a number had been read.
    const bool onEmptyElement = reader.state() == KxXML::stEmpty;
    const bool read = reader.read(value);
    if (onEmptyElement || reader.state() != KxXML::stEmpty) return read;
    reader.eClose();
    return false;
}

KxNASScan::KxNASScan(const QString& path, QStringList* crsList, QString& defaultCrs, KxNASFeatures& features,
                     bool withTexts, const std::vector<QString>& functions, KxFeedback& feedback)
    : m_path(path)
    , m_crsList(crsList)
    , m_defaultCrs(defaultCrs)
    , m_features(features)
    , m_withTexts(withTexts)
    , m_feedback(feedback)
    , m_rows(NASScanRows())
{
    // Both spellings go into the set, since ReadProperty looks up the full element name just as it
    // does in the row table.
    for (const QString& function : functions) {
        const std::string name = function.toLatin1().toStdString();
        m_functions.insert(name);
        m_functions.insert("adv:" + name);
    }
}

int KxNASScan::Run()
{
    m_feedback.Progress(kxw::LoadString(7531) + u' ' + QFileInfo(m_path).fileName());
    // The destructor ends the progress display on each way out: the normal end, a stop by the user
    // and an exception from the reader.
    struct ProgressEnd
    {
        KxFeedback& feedback;
        ~ProgressEnd() { feedback.EndProgress(); }
    } end{m_feedback};
    KxXMLFileReader reader(m_path.toStdWString());
    m_size = reader.size();
    // Only a list without storage is reserved, so a further file read into the same list keeps the
    // room already there. The added 1 gives even an empty file one place, so the tenfold growth in
    // ReadMember starts from a capacity above zero.
    if (m_features.capacity() == 0)
        m_features.reserve(static_cast<std::size_t>(std::min(kNASScanReserve, m_size / kNASScanMemberBytes + 1)));
    bool going = true;
    // The flag is tested first, so that after a stop no further element is opened.
    while (going && reader.eOpenToEnd()) {
        if (NASScanIsRoot(reader.eName())) going = WalkRoot(reader);
        reader.eClose();
    }
    // After a stop the closing note is left out; records read up to then stay in the list.
    if (!going) return 0;
    if (m_warnings > 0) m_feedback.Note(QStringLiteral("NASRead"), kxw::LoadString(7537));
    return 1;
}

bool KxNASScan::WalkRoot(KxXMLReader& reader)
{
    bool going = true;
    while (going && reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (NASScanIs(name, "koordinatenangaben")) ReadReferenceSystems(reader);
        // This is a second test and not an else: the declarations and the feature containers are
        // separate children of the root, and others are closed unread.
        if (NASScanIs(name, "enthaelt") || NASScanIs(name, "geaenderteObjekte")) going = WalkContainer(reader);
        reader.eClose();
        // Progress is asked only while the walk goes on, so a stop reported by WalkContainer
        // cannot be overwritten by a later true.
        going = going && ShowProgress(reader);
    }
    return going;
}

void KxNASScan::ReadReferenceSystems(KxXMLReader& reader)
{
    while (reader.eOpenToEnd()) {
        // Matched as a part of the name, unlike the other elements, so any prefix before it is
        // accepted.
        if (reader.eName().find("Koordinatenreferenzsystemangaben") != std::string::npos)
            while (reader.eOpenToEnd()) {
                ReadReferenceSystem(reader);
                reader.eClose();
            }
        reader.eClose();
    }
}

void KxNASScan::ReadReferenceSystem(KxXMLReader& reader)
{
    const std::string name = reader.eName();
    try {
        if (NASScanIs(name, "crs")) {
            // Fetched before the value, so that it is at hand as the fallback when Word throws.
            const QString href = NASScanText(reader.eAttribute("xlink:href"));
            QString text;
            try {
                text = NASScanText(Word(reader));
            } catch (const KxXMLError&) {
                // no word: the reference is the href
            }
            // The element's text counts as a reference only with at least three colons, as in
            // "a:b:c:d"; a shorter or missing text gives way to the href.
            const QString reference = text.count(u':') >= 3 ? text : href;
            const QString shortName = KxNASRead::ReadCRS(reference);
            if (!shortName.isEmpty()) KxNASRead::AddCRS(m_crsList, shortName);
        } else if (NASScanIs(name, "standard")) {
            // The default is the last entry of the list at this moment, so the result depends on
            // "crs" having been read before "standard". Without a list, or with an empty one, the
            // default stays as it was.
            if (Word(reader) == "true" && m_crsList && !m_crsList->isEmpty()) m_defaultCrs = m_crsList->last();
        }
    } catch (const KxXMLError&) {
        // a declaration that cannot be read declares nothing
    }
}

bool KxNASScan::WalkContainer(KxXMLReader& reader)
{
    bool going = true;
    while (going && reader.eOpenToEnd()) {
        if (NASScanIsContainer(reader.eName()))
            while (going && reader.eOpenToEnd()) {
                if (NASScanIsMember(reader.eName())) ReadMember(reader);
                reader.eClose();
                // Asked after the member is closed, so the offset lies behind it. A stop leaves
                // both loops, yet the container is still closed below and the levels stay
                // balanced.
                going = ShowProgress(reader);
            }
        reader.eClose();
    }
    return going;
}

void KxNASScan::ReadMember(KxXMLReader& reader)
{
    // One record serves the whole member. Should a member hold two features, the second replaces
    // class, id and name, while geometry and other values add to or overwrite those of the first.
    auto record = std::make_unique<tagFEATUREMEMBER>();
    bool taken = false;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        // Without texts, classes with "AP_" in their name are passed over; a member holding
        // nothing else leaves `taken` false and adds no record.
        if (m_withTexts || name.find("AP_") == std::string::npos) {
            taken = true;
            ReadFeature(reader, *record);
        }
        reader.eClose();
    }
    if (!taken) return;
    // A full list grows tenfold, for example from 101 to 1010 places, so that a long file causes
    // few reallocations.
    if (m_features.size() == m_features.capacity()) m_features.reserve(m_features.capacity() * 10);
    m_features.push_back(std::move(record));
}

void KxNASScan::ReadFeature(KxXMLReader& reader, tagFEATUREMEMBER& record)
{
    const QString name = NASScanText(reader.eName());
    // "adv:AX_Flurstueck" becomes "AX_Flurstueck". A name without a colon or with more than one is
    // kept whole.
    record.m_Class = name.count(u':') == 1 ? name.mid(name.indexOf(u':') + 1) : name;
    record.m_Id = NASScanText(reader.eAttribute("gml:id"));
    // The id stands in as the name until a name, point or parcel key property replaces it; if that
    // value cannot be read, the id remains.
    record.m_Name = record.m_Id;
    record.m_Crs.clear();
    record.m_FileName = m_path;
    while (reader.eOpenToEnd()) {
        ReadProperty(reader, record, reader.eName());
        reader.eClose();
    }
}

void KxNASScan::ReadProperty(KxXMLReader& reader, tagFEATUREMEMBER& record, const std::string& name)
{
    // A name found neither here nor among the functions is not read at all; the close in
    // ReadFeature skips its content.
    const auto row = m_rows.find(name);
    if (row != m_rows.end()) {
        if (NASScanUnguarded(row->second))
            ReadRow(reader, record, row->second);
        else
            ReadGuarded(reader, record, row->second);
    }
    if (m_functions.count(name) == 0) return;
    try {
        // Repeated properties collect in document order: "1000" and "2000" give "1000+2000". Word
        // throws before the append, so a missing value leaves no stray '+'.
        NASScanAppend(record.m_Functions, NASScanText(Word(reader)), u'+');
    } catch (const KxXMLError&) {
        // a function without a value adds none
    }
}

void KxNASScan::ReadGuarded(KxXMLReader& reader, tagFEATUREMEMBER& record, int row)
{
    // The catch sits here and not in ReadRow, because the unguarded rows call ReadRow directly and
    // rely on its errors getting through.
    try {
        ReadRow(reader, record, row);
    } catch (const KxXMLError&) {
        // a value that cannot be read leaves the feature as it was
    }
}

void KxNASScan::ReadRow(KxXMLReader& reader, tagFEATUREMEMBER& record, int row)
{
    const auto word = [&reader] { return NASScanText(Word(reader)); };
    const auto text = [&reader] { return NASScanText(Text(reader)); };
    switch (row) {
    case kScanName: record.m_Name = word(); break;
    case kScanParcelKey:
        record.m_ParcelKey = word();
        // Drops the first two and the last two characters: "ABCDEFGH" becomes "CDEF". A key of
        // four characters or fewer leaves the name empty, not the id.
        record.m_Name = record.m_ParcelKey.size() > 4 ? record.m_ParcelKey.mid(2, record.m_ParcelKey.size() - 4) : QString();
        break;
    // Two properties, "istTeilVon" and "zeigtAuf", share this row; if a feature has both, the
    // later one in the file wins.
    case kScanPartOf: record.m_PartOfId = NASScanHref(reader); break;
    case kScanPosition: ReadXMLPosition(reader, record); break;
    case kScanQuality: ReadXMLAttributes(reader, record); break;
    case kScanMarking: record.SetQuality().m_Marking = word(); break;
    case kScanText: record.SetLabel().m_Text = text(); break;
    case kScanFontSpacing: record.SetLabel().m_FontSpacing = word(); break;
    case kScanScale: record.SetLabel().m_Scale = word(); break;
    case kScanHorzAlign: record.SetLabel().m_HorzAlign = word(); break;
    case kScanVertAlign: record.SetLabel().m_VertAlign = word(); break;
    case kScanPresents: record.m_PresentsId = NASScanHref(reader); break;
    case kScanAngle: record.m_Angle = Number(reader); break;
    case kScanBookedOn: record.SetBooking().m_BookedOnId = NASScanHref(reader); break;
    case kScanArea: record.m_Area = text(); break;
    case kScanPostTown: record.SetAddress().m_PostTown = text(); break;
    case kScanPostCode: record.SetAddress().m_PostCode = word(); break;
    case kScanPoBoxCode: record.SetAddress().m_PoBoxCode = word(); break;
    case kScanCountry: record.SetAddress().m_Country = text(); break;
    case kScanLocality: record.SetAddress().m_Locality = text(); break;
    case kScanStreet: record.SetAddress().m_Street = text(); break;
    case kScanHouseNumber:
        record.SetAddress().m_HouseNumber = text();
        // m_Number is shared: for addresses it repeats the house number, for parcels
        // ReadNestedValue fills it.
        record.m_Number = record.GetAddress().m_HouseNumber;
        break;
    case kScanTown: record.SetAddress().m_Town = text(); break;
    case kScanPoBox: record.SetAddress().m_PoBox = word(); break;
    case kScanBelongsTo: record.m_BelongsToId = NASScanHref(reader); break;
    case kScanComponentOf: record.SetBooking().m_ComponentOfId = NASScanHref(reader); break;
    case kScanAn: record.SetBooking().m_AnId = NASScanHref(reader); break;
    case kScanZu: record.SetBooking().m_ZuId = NASScanHref(reader); break;
    case kScanBookingType: record.SetBooking().m_BookingType = text(); break;
    case kScanNames: record.SetBooking().m_NamesId = NASScanHref(reader); break;
    case kScanLastName: record.SetOwner().m_LastName = text(); break;
    case kScanFirstName: record.SetOwner().m_FirstName = text(); break;
    case kScanSalutation: record.SetOwner().m_Salutation = word(); break;
    case kScanDegree: record.SetOwner().m_Degree = text(); break;
    case kScanAddress: record.SetOwner().m_AddressId = NASScanHref(reader); break;
    case kScanSheetKey: record.SetBooking().m_SheetKey = text(); break;
    case kScanSheetNumber: record.SetBooking().m_SheetNumber = text(); break;
    case kScanSheetType: record.SetBooking().m_SheetType = text(); break;
    // Reached by the parcel number, the sheet district and the model kinds. Any other row without
    // a case would land here too and be searched for "AA_Modellart".
    default: ReadNested(reader, record, row); break;
    }
}

void KxNASScan::ReadNested(KxXMLReader& reader, tagFEATUREMEMBER& record, int row)
{
    // Three properties hold their values two levels down: the parcel number, the booking-sheet district key and
    // the model kinds.
    const char* inner = row == kScanParcelNumber ? "AX_Flurstuecksnummer"
                      : row == kScanSheetDistrict ? "AX_Buchungsblattbezirk_Schluessel"
                                                  : "AA_Modellart";
    while (reader.eOpenToEnd()) {
        if (NASScanIs(reader.eName(), inner)) {
            try {
                // Each value is read in a call of its own that absorbs its errors, so one
                // unreadable value does not keep its neighbours from being read.
                while (reader.eOpenToEnd()) {
                    ReadNestedValue(reader, record, row);
                    reader.eClose();
                }
            } catch (const KxXMLError&) {
                // a text between the values: the rest of the inner element is skipped, the walk stays on its level
            }
        }
        reader.eClose();
    }
}

void KxNASScan::ReadNestedValue(KxXMLReader& reader, tagFEATUREMEMBER& record, int row)
{
    const std::string name = reader.eName();
    try {
                // The numerator assigns and the denominator appends, so "12" and "3" give "12/3"
                // only with the numerator first. The denominator is read before the slash is
                // added; if it fails, "12" stays without a trailing slash.
                if (row == kScanParcelNumber && NASScanIs(name, "zaehler")) record.m_Number = NASScanText(Word(reader));
                if (row == kScanParcelNumber && NASScanIs(name, "nenner"))
                    record.m_Number += u'/' + NASScanText(Word(reader));
                if (row == kScanSheetDistrict && NASScanIs(name, "land"))
                    record.SetBooking().m_SheetLand = NASScanText(Word(reader));
                if (row == kScanSheetDistrict && NASScanIs(name, "bezirk"))
                    record.SetBooking().m_SheetDistrict = NASScanText(Word(reader));
                // Collects over all values of all "AA_Modellart" elements: "DLKM" and "DKKM1000"
                // give "DLKM|DKKM1000".
                if (row == kScanModels && NASScanIs(name, "advStandardModell"))
                    NASScanAppend(record.SetLabel().m_Models, NASScanText(Word(reader)), u'|');
    } catch (const KxXMLError&) {
        // a nested value that cannot be read leaves the feature as it was
    }
}

bool KxNASScan::ShowProgress(KxXMLReader& reader)
{
    // A size of zero would make the division below meaningless, so such a file reports no progress
    // and cannot be stopped here.
    if (m_size == 0) return true;
    const double percent = 100.0 * static_cast<double>(reader.pos().GetOffset()) / static_cast<double>(m_size);
    // Reports only after more than 0.1 percent of new ground. In a file of 1000000 bytes, offset
    // 1000 is passed over and offset 2000 is shown. Between two reports the answer is true, so a
    // stop takes effect only at the next report.
    if (percent <= m_shown + 0.1) return true;
    m_shown = percent;
    return m_feedback.Progress(percent);
}
