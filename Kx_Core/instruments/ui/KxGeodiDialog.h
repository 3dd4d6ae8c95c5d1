#pragma once
// KxGeodiDialog: the option sheet of the Geodimeter label-word files, for reading ("Geodimeter Import") and writing
// ("Geodimeter Export"): General (automatic numbering when reading, only the digits of names when writing, the
// data area), Coordinates (the labels of name, easting, northing and height, the constants, the decimals written),
// Attributes (the labels of code and attributes 1 to 8), Lines (line mode only: the line-link label when reading)
// and Test. The fields show the first column of the label entries kept in the settings chain; OK writes only the
// entries whose field changed, in the form "where|condition|description" in which the raw-data sheet of the
// shared section reads its rows, stores the other settings (KxGeodiSettings) and applies them to the file.
//
// UI thread only.

#include "instruments/KxGeodiSettings.h"
#include "stdfile/ui/KxTachyDialog.h"

class KxGeodiFile;

class KxGeodiDialog : public KxTachyDialog
{
public:
    KxGeodiDialog(KxGeodiFile* file, int load, kxw::Wnd* parent = nullptr);
    ~KxGeodiDialog() override;

    void LoadParameters() override;
    bool SaveParameters() override;
    std::uint32_t GetSamplePoint(std::int64_t n, char16_t* name, double* x, double* y, double* z,
                                 tag_OBJINFO* info) override;

    /// The settings as the pages show them now.
    KxGeodiSettings PageSettings() const;

    /// The first column of a label entry: of "|column 1|column 2|description" as the coordinate sheet keeps it,
    /// or the text before the first bar as the raw-data sheet keeps its rows.
    static QString EntryField(const QString& entry);
    /// The entry with `field` as its first column, in the raw-data sheet's form; unchanged when the field is the
    /// one it holds.
    static QString WithField(const QString& entry, const QString& field);

private:
    KxGeodiFile* m_geodi = nullptr;
    KxGeodiSettings m_loaded;
};
