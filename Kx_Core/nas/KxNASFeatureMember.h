#pragma once
// tagFEATUREMEMBER: one feature of a NAS (ALKIS) document as the pre-scan (KxNASRead::PreScan) collects it: identity
// and class, the object ids it refers to, the quality data of points, the presentation, booking, owner and address
// properties and the coordinates of its geometry. The mapping (KxNASRead::MapToLists) joins the records by object
// id and turns them into the point, line, text and owner lists of nas/KxNASRecords.h.
//
// Stock extracts hold hundreds of thousands of features, most of them with a handful of properties; so the rare
// groups (quality, presentation, booking, owner, address) are held only once a property of the group is set: read
// them through the const getters (an empty group when unset), write them through the Set... getters.
//
// Texts are empty when the document does not carry the property; object ids are stored without the URN prefix.
// Geometry: m_X and m_Y have the same length; m_VertexKinds holds one entry per vertex (the GML element that held
// it), except that a multi-point begins with the marker "MultiPoint", which has no coordinates. A part break (a
// further ring or part) is an empty kind with x and y 1e100. Coordinates stand as in the document.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct tagFEATUREMEMBER
{
    /// The quality data of a point position.
    struct Quality
    {
        QString m_Origin;        ///< herkunft: description of the source or process step
        QString m_AccuracyLevel; ///< genauigkeitsstufe
        QString m_Trust;         ///< vertrauenswuerdigkeit
        QString m_Reliability;   ///< lagezuverlaessigkeit
        QString m_Marking;       ///< abmarkung_Marke, vermarkung_Marke or punktvermarkung
        QString m_Kind;          ///< art
        QString m_Acquisition;   ///< AX_Datenerhebung or AX_Datenerhebung_Punktort
    };
    /// The properties of a presentation object.
    struct Label
    {
        QString m_Text;        ///< schriftinhalt
        QString m_FontSpacing; ///< fontSperrung
        QString m_Scale;       ///< skalierung
        QString m_HorzAlign;   ///< horizontaleAusrichtung
        QString m_VertAlign;   ///< vertikaleAusrichtung
        QString m_Models;      ///< advStandardModell values, joined by "|"
    };
    /// The land register: booking places, sheets and name numbers.
    struct Booking
    {
        QString m_BookingType;   ///< buchungsart
        QString m_BookedOnId;    ///< istGebucht
        QString m_SheetLand;     ///< land of the booking-sheet district key
        QString m_SheetDistrict; ///< bezirk of the booking-sheet district key
        QString m_SheetNumber;   ///< buchungsblattnummerMitBuchstabenerweiterung
        QString m_SheetType;     ///< blattart
        QString m_SheetKey;      ///< buchungsblattkennzeichen
        QString m_ComponentOfId; ///< istBestandteilVon
        QString m_AnId;          ///< an
        QString m_ZuId;          ///< zu
        QString m_NamesId;       ///< benennt
    };
    /// A person.
    struct Owner
    {
        QString m_FirstName;  ///< vorname
        QString m_LastName;   ///< nachnameOderFirma
        QString m_Salutation; ///< anrede
        QString m_Degree;     ///< akademischerGrad
        QString m_AddressId;  ///< hat
    };
    /// An address.
    struct Address
    {
        QString m_PostTown;    ///< ort_Post
        QString m_PostCode;    ///< postleitzahlPostzustellung
        QString m_PoBoxCode;   ///< postleitzahlPostfach
        QString m_Country;     ///< bestimmungsland
        QString m_Locality;    ///< ortsteil
        QString m_Street;      ///< strasse
        QString m_HouseNumber; ///< hausnummer
        QString m_Town;        ///< ort_AmtlichesOrtsnamensverzeichnis
        QString m_PoBox;       ///< postfach
    };

    QString m_Id;          ///< gml:id
    QString m_PartOfId;    ///< istTeilVon or zeigtAuf
    QString m_PresentsId;  ///< dientZurDarstellungVon
    QString m_Class;       ///< element name of the feature, a single prefix removed
    QString m_Name;        ///< gml:id, name or punktkennung; of a parcel, its key without two characters each end
    QString m_Crs;         ///< short name of the geometry's reference system
    QString m_Number;      ///< parcel number "zaehler/nenner", or the house number of an address
    QString m_BelongsToId; ///< gehoertZu
    QString m_ParcelKey;   ///< flurstueckskennzeichen
    QString m_Functions;   ///< values of the function properties, joined by "+"
    QString m_Area;        ///< amtlicheFlaeche
    QString m_FileName;    ///< the NAS file the feature was read from
    double m_Angle = 0.0;  ///< drehwinkel as read (radians)
    QStringList m_VertexKinds;
    std::vector<double> m_X; ///< east of each vertex; 1e100 at a part break
    std::vector<double> m_Y; ///< north of each vertex; 1e100 at a part break

    const Quality& GetQuality() const { return m_quality ? *m_quality : EmptyOf<Quality>(); }
    const Label& GetLabel() const { return m_label ? *m_label : EmptyOf<Label>(); }
    const Booking& GetBooking() const { return m_booking ? *m_booking : EmptyOf<Booking>(); }
    const Owner& GetOwner() const { return m_owner ? *m_owner : EmptyOf<Owner>(); }
    const Address& GetAddress() const { return m_address ? *m_address : EmptyOf<Address>(); }
    Quality& SetQuality() { return Made(m_quality); }
    Label& SetLabel() { return Made(m_label); }
    Booking& SetBooking() { return Made(m_booking); }
    Owner& SetOwner() { return Made(m_owner); }
    Address& SetAddress() { return Made(m_address); }

private:
    template <class Group> static const Group& EmptyOf()
    {
        static const Group empty;
        return empty;
    }
    template <class Group> static Group& Made(std::unique_ptr<Group>& group)
    {
        if (!group) group = std::make_unique<Group>();
        return *group;
    }

    std::unique_ptr<Quality> m_quality;
    std::unique_ptr<Label> m_label;
    std::unique_ptr<Booking> m_booking;
    std::unique_ptr<Owner> m_owner;
    std::unique_ptr<Address> m_address;
};

/// The pre-scanned features; the sequence owns them (KxNASRead::FreeVector empties it).
using KxNASFeatures = std::vector<std::unique_ptr<tagFEATUREMEMBER>>;
