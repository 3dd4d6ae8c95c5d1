#pragma once
// KxParams: one typed parameter set of a plot layout - kind 0 a profile plot, 1 the band stack of a profile plot
// (KxHzParams, 20 bands of 46 items), 2 the alignment-gradient (axis) bands under a profile plot, 3 a plan frame.
// Types, defaults and bounds come from the default tables (KxParamTable); the values are held as texts and converted
// on each read. A plan-frame sheet owns one and deletes it with itself.
//
// Parameters are numbered from 0 here and from 1 in files, lists and messages: R(n) is the value at index n - 1. A
// band item has the flat index band * 46 + item (both from 0). Units by type: 3 centimetres on the sheet, 7 degrees
// (360 to the circle), 8 millimetres as stored and centimetres as read (GetValue divides by 10), 4 a pen word
// (0xFFFFFFFF not drawn).
//
// Parameter-file lines: "RA%d|" (kind 0), "RH%d-%d|" (kind 1, band and item), "RX%d|" (kind 2), "R%d|" (kind 3),
// then the value; old fixed-column lines without "|" are converted by type (ConvertOldParam). KxParams never checks
// a value against its bounds: the dialogs that edit values do.
//
// Before the first InitParameters there is no value table: reads answer 0 with their preset, writes change nothing.
// UI thread only.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxLineType;
class KxSymbol;

class KxParams
{
public:
    enum Kind : unsigned
    {
        kProfilePlot = 0,
        kBands = 1,
        kAxisPlot = 2,
        kPlanFrame = 3
    };
    enum Type : unsigned
    {
        kFree = 0,
        kYesNo = 1,
        kInteger = 2,
        kLength = 3,
        kPen = 4,
        kLineType = 5,
        kSymbol = 6,
        kAngle = 7,
        kSize = 8
    };
    static constexpr int kBandCount = 20;
    static constexpr int kBandItems = 46;

    explicit KxParams(unsigned kind = kPlanFrame);
    virtual ~KxParams();
    KxParams(const KxParams&) = delete;
    KxParams& operator=(const KxParams&) = delete;

    /// A new plain set of the same kind with the same file name, flags, band count and stored texts; the band-set
    /// link is not copied (the owner links the copy again).
    KxParams* Copy() const;
    /// Makes `target` (of the same kind) such a copy; the band-set link of the target stays.
    void CopyTo(KxParams& target) const;
    /// All values back to their defaults and derived values; with `readFile` the parameter file is read after. 1, or
    /// 0 for a kind above 3.
    int InitParameters(int bands, int readFile);
    /// As InitParameters with the file read, the file's lines given (ReadParameterLines), so that the sets of one
    /// layout read their file once.
    int InitParameters(int bands, const QStringList& lines);
    /// The lines of a parameter file in order; none when the file is missing, empty or does not open.
    static QStringList ReadParameterLines(const QString& fileName);
    /// The parameter file that InitParameters reads when asked to; `readFile` sets the read-pending flag that Copy
    /// hands on.
    void SetFileName(const QString& name, int readFile);
    /// The band set an axis set reads its band heights from (not owned; a KxHzParams, kind kBands).
    void SetHzParams(KxParams* bandSet) { m_pBandSet = bandSet; }
    /// Alignment-gradient bands are drawn; takes effect at the next InitParameters.
    void SetAddAx(int addAx) { m_addAxis = addAx; }
    int GetBands() const { return m_bands; }
    unsigned GetKind() const { return m_kind; }
    const QString& GetFileName() const { return m_fileName; }
    /// The number of parameters (61, 920, 99 or 66; 0 above kind 3).
    int GetCount() const;
    /// The type code of the parameter (kFree without a value table or outside it).
    unsigned GetType(int index) const;
    /// 1 when a value text differs from its table default (textually: 3.000 against 3.0 counts), else 0.
    int IsModified() const;

    /// Types 1, 2 and 4; preset 0.
    int GetValue(int index, int* value) const;
    /// Types 4, 1 and 2; preset 0xFFFFFFFF (not drawn).
    int GetValue(int index, std::uint32_t* value) const;
    /// Types 3, 7 and 8 (8 in centimetres); preset 0.
    virtual int GetValue(int index, double* value) const;
    /// Type 5: "0" sets the flag and leaves the pointer, a name sets the pointer (created when unknown) and clears
    /// the flag, an empty text clears the flag. The pointer is not preset.
    int GetValue(int index, KxLineType** lineType, int* fromLayer) const;
    /// Type 6, as the line-type form.
    int GetValue(int index, KxSymbol** symbol, int* fromObjectType) const;
    /// The stored value text unchanged (types 1 to 8); emptied and 0 for type 0.
    int GetValue(int index, QString* value) const;
    /// The bounds of the row (a band set takes the item, index modulo 46); empty bounds give 0. Untouched above
    /// kind 3.
    void GetMinMax(int index, double* min, double* max) const;
    /// The same, the integer parts.
    void GetMinMax(int index, int* min, int* max) const;

    /// 1 when the stored text changed, 0 when it was equal or the type takes no value. Types 1 and 2 "%d", 4 "%X".
    int SetValue(int index, int value);
    int SetValue(int index, std::uint32_t value);
    /// Types 3 and 7 "%.3f", 8 "%.2f" of the millimetres given.
    int SetValue(int index, double value);
    /// The name; without a line type "0" when `fromLayer`, else empty.
    int SetValue(int index, KxLineType* lineType, int fromLayer);
    int SetValue(int index, KxSymbol* symbol, int fromObjectType);
    /// The value text as given (types 1 to 8).
    int SetValue(int index, const QString& value);

    int GetItemInt(int band, int item, int* value) const { return GetValue(FlatIndex(band, item), value); }
    int GetItemColor(int band, int item, std::uint32_t* value) const { return GetValue(FlatIndex(band, item), value); }
    int GetItemValue(int band, int item, double* value) const { return GetValue(FlatIndex(band, item), value); }
    int GetItemText(int band, int item, QString* value) const { return GetValue(FlatIndex(band, item), value); }
    int GetItemLineType(int band, int item, KxLineType** lineType, int* fromLayer) const
    {
        return GetValue(FlatIndex(band, item), lineType, fromLayer);
    }
    int GetItemSymbol(int band, int item, KxSymbol** symbol, int* fromObjectType) const
    {
        return GetValue(FlatIndex(band, item), symbol, fromObjectType);
    }
    int SetItemInt(int band, int item, int value) { return SetValue(FlatIndex(band, item), value); }
    int SetItemColor(int band, int item, int value)
    {
        return SetValue(FlatIndex(band, item), static_cast<std::uint32_t>(value));
    }
    int SetItemValue(int band, int item, double value) { return SetValue(FlatIndex(band, item), value); }
    int SetItemText(int band, int item, const QString& value) { return SetValue(FlatIndex(band, item), value); }
    int SetItemLineType(int band, int item, KxLineType* lineType, int fromLayer)
    {
        return SetValue(FlatIndex(band, item), lineType, fromLayer);
    }
    int SetItemSymbol(int band, int item, KxSymbol* symbol, int fromObjectType)
    {
        return SetValue(FlatIndex(band, item), symbol, fromObjectType);
    }

    /// The parameter-file line of a set of kind 0, 2 or 3 ("R8|18.5"); empty for a band set and for type 0.
    QString FormatItem(int index) const;
    /// The parameter-file line of a band item ("RH3-34|"); empty for other kinds and for type 0.
    QString FormatBandItem(int band, int item) const;
    /// The value column of a dialog list: "Ja"/"Nein", "Nicht zeichnen", "keins", "Von Layer", ...
    QString FormatListItem(int index) const;
    /// The same for a band item; a drawn pen in lower-case hexadecimal.
    QString FormatBandListItem(int band, int item) const;

    /// Stores the value of a new parameter-file line ("RA35|9.0") into a value table of `count` parameters (type
    /// and value text per parameter); 1 when stored, 0 when the line names no parameter of the table.
    static int ConvertParam(QString* values, int count, const QString& line);
    /// Stores the number of an old fixed-column line at `index`, converted by the type stored there.
    static void ConvertOldParam(QString* values, int index, double value);

    static int FlatIndex(int band, int item) { return band * kBandItems + item; }

private:
    void RecalcParameters();
    void CopyDefaults();
    void DeriveProfilePlot();
    void DeriveBands();
    void DeriveAxisPlot();
    void ReadParameterFile();
    void ReadLine(const QString& line);
    void ReadOldLine(const QString& line);
    bool HasLinePrefix(const QString& line) const;
    int IsValid(int index) const { return index >= 0 && index < static_cast<int>(m_values.size()); }
    const QString& Text(int index) const { return m_values[static_cast<size_t>(index)]; }
    int ReadNumber(int index, double* value) const;
    int ReadObject(int index, void** object, int* flag, unsigned type) const;
    int Store(int index, const QString& text);
    int WriteNumber(int index, double value);
    QString FormatValue(int index) const;
    QString FormatList(int index, bool lowerHex) const;

    unsigned m_kind;
    /// The type codes of the kind's parameters (the table's, which no set changes); null above kind 3.
    const std::vector<unsigned>* m_types;
    std::vector<QString> m_values;
    KxParams* m_pBandSet = nullptr;
    int m_readPending = 0;
    int m_bands = 0;
    QString m_fileName;
    int m_addAxis = 0;
};
