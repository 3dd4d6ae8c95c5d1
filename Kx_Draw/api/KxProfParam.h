#pragma once
// KxProfParam: the complete plot layout of one profile plan - three typed parameter sets (KxParams): set 0 the
// profile parameters (61 items, file records "RA%d|"), set 1 the horizon-band parameters (46 items for each of up
// to 20 bands, "RH%d-%d|") and set 2 the alignment parameters (99 items, "RX%d|"); the layout file they may come
// from; the plan type they serve (1 line section, 2 long section, 3 cross section); and three cached sheets of
// additional elements, one per plan type (the legend and title block drawn beside the profile).
//
// Items are numbered from 0 here: item i is parameter R(i + 1) of its set. Items of set 1 take a band index (from
// 0); sets 0 and 2 ignore it. Every value operation forwards by set number to its set; a set number other than 0,
// 1 or 2, or a set that was never prepared, answers 0 and changes nothing. Units by type: 3 centimetres on the
// sheet, 7 old degrees, 8 text sizes stored in millimetres and read in centimetres, 4 a pen word (0xFFFFFFFF not
// drawn).
//
// A new object has no sets; readers prepare set 0, then set 1, then set 2 (the alignment defaults follow the
// bands). Each set remembers the band count and from-file flag it was last initialised with (its key): a second
// preparation with the same key keeps the values set in between, another key (or SetLayout with reset, or
// SetProfPar) initialises it again. The first preparation after creation records no key, so the next one
// initialises the set once more.
//
// The catalogue (static members): the dialog lists of strings 11828 (set 0), 11829 (set 1) and 11841 to 11844 (the
// four ranges of set 2), each a sequence of R number, group and description; the type, default and range of every
// item come from the default tables of the sets.
//
// UI thread only.

#include "utilities/KxFeedback.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class KxDrawBase;
class KxDrawSheet;
class KxLayers;
class KxLineType;
class KxParams;
class KxProfile;
class KxSymbol;
struct tagDRAWDESC;

/// The values a plan gives the plan text placeholders of its layout's additions ("<#AXNAME>", "<#REFH>",
/// "<#ESTART>" ...): scales as factors (0.001 for 1 : 1000), the first profile (may be null), and the reference
/// height, the plan's start and end positions and its station window where the plan has them.
struct KxProfPlanTexts
{
    double hScale = 0.0;
    double vScale = 0.0;
    QString axisName;
    QString title;
    const KxProfile* profile = nullptr;
    /// Height and decimals.
    double refHeight[2] = {0.0, 0.0};
    /// x and y of the start, x and y of the end, decimals; only with hasExtents.
    double extents[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    bool hasExtents = false;
    /// First and last station; only with hasStations.
    double stations[2] = {0.0, 0.0};
    bool hasStations = false;
};

class KxProfParam
{
public:
    /// The parameter sets.
    enum Kind
    {
        kProfilePlot = 0,
        kBands = 1,
        kAxisPlot = 2
    };
    /// The item types.
    enum RowType
    {
        kFree = 0,
        kSwitch = 1,
        kInteger = 2,
        kLength = 3,
        kColour = 4,
        kLineType = 5,
        kSymbol = 6,
        kAngle = 7,
        kSize = 8
    };
    /// The plan types.
    enum PlanType : unsigned
    {
        kLineSection = 1,
        kLongSection = 2,
        kCrossSection = 3
    };

    /// The number of horizon bands a layout holds at most.
    static constexpr int kMaxBands = 20;
    /// The items of the three sets (set 1: per band).
    static constexpr int kProfileItems = 61;
    static constexpr int kBandItems = 46;
    static constexpr int kAxisItems = 99;
    /// The height of one band of the standard layout (cm).
    static constexpr double kBandHeight = 2.0;

    // ---- Catalogue --------------------------------------------------------------------------------------

    /// The dialog lists: 0 set 0 (string 11828), 1 set 1 (11829), 2 to 5 the ranges of set 2 (11841 to 11844).
    static constexpr int kListCount = 6;
    /// One row of a dialog list: the R number (item + 1), the group ("Thema", empty when the row continues the
    /// group above) and the description ("Beschreibung"), texts as they stand.
    struct ListRow
    {
        int number = 0;
        QString group;
        QString description;
    };
    /// The type, default text and range texts of an item from its set's default table (range texts empty for
    /// items without a range).
    struct ItemInfo
    {
        int type = kFree;
        QString value;
        QString min;
        QString max;
    };
    /// The string id of list `list` (0 when out of range).
    static unsigned GetListString(int list);
    /// The set the list's rows belong to (0, 1 or 2; -1 when out of range).
    static int GetListSet(int list);
    /// The rows of the list in their order; empty when out of range.
    static std::vector<ListRow> GetList(int list);
    /// The catalogue entry of an item (set 1: item of a band, 0 to 45); type kFree outside the set.
    static ItemInfo GetItemInfo(int set, int item);

    // ---- Life -------------------------------------------------------------------------------------------

    KxProfParam();
    virtual ~KxProfParam();
    /// Deep copies (as Copy).
    KxProfParam(const KxProfParam& other);
    KxProfParam& operator=(const KxProfParam& other);
    /// A deep copy: plan type, file name, flags, keys, scales, every set and every additions sheet; null when
    /// memory runs out.
    KxProfParam* Copy() const;
    /// Makes this object a deep copy of the other.
    void Copy(const KxProfParam& other);

    /// The plan type the layout serves (1, 2 or 3; 0 until set).
    void SetType(unsigned planType) { m_planType = planType; }
    unsigned GetPlanType() const { return m_planType; }
    /// The layout file; the result is the from-file flag.
    int GetFileName(QString& name) const;
    QString GetFileName() const { return m_fileName; }
    int IsFromFile() const { return m_fromFile; }
    /// Stores name and from-file flag (0/1) and hands both to each set that exists.
    void SetFileName(const QString& name, int fromFile);
    /// Scales, from-file flag and alignment-shown flag from a layout block (elements 0, 1, 9, 14; null: 1000,
    /// 100, not from file, alignment not shown); with `reset` every key is forgotten.
    void SetLayout(const double* layout, int reset);
    /// 1 when this layout can serve a plan of that type, file and layout block.
    int IsCompatible(unsigned planType, const QString& fileName, const double* layout) const;
    /// Hands the new layer table (not owned) to every cached additions sheet and to those made later.
    void UpdateLayerPointers(KxLayers* layers);

    // ---- Preparation ------------------------------------------------------------------------------------

    /// Make sure the set exists and holds the values for `bands` horizon bands, from the layout file when
    /// `fromFile` is set; `keep` keeps the values when only the from-file flag differs. 1 on success. `lines`, when
    /// given, are the layout file's lines (KxParams::ReadParameterLines), read in place of the file.
    int PrepareParams(int bands, int fromFile, int keep, const QStringList* lines = nullptr);
    int PrepareHorizonParams(int bands, int fromFile, int keep, const QStringList* lines = nullptr);
    int PrepareAxisParams(int bands, int fromFile, int keep, const QStringList* lines = nullptr);
    /// Forgets every key and prepares set 0, 1 and 2 from the file for `bands`; stops at the first failure.
    int SetProfPar(int bands);
    /// The alignment is drawn below the profile (changes the computed default of set 0 R35 at the next
    /// initialisation); nothing without a profile set.
    void SetAddAx(int flag);
    /// The number of horizon bands that the layout file defines (0 when not from file, the file is missing or
    /// empty; at least 1 for a file that opens).
    int GetBands() const;
    /// The band count the set was last initialised with; 0 for a set that does not exist.
    int GetBands(int set) const;
    /// The number of band tables set 1 holds values for (GetBands(1)).
    int GetBandTableCount() const { return GetBands(kBands); }

    // ---- Values -----------------------------------------------------------------------------------------

    /// Integer or yes/no (a pen as its word, the integer part of a number).
    int GetValue(int set, int item, int& value, int band = 0) const;
    /// Pen word; 0xFFFFFFFF not drawn.
    int GetValue(int set, int item, std::uint32_t& colour, int band = 0) const;
    /// Number, angle or text size (cm); integers, yes/no, line types and symbols as numbers, a pen as its word
    /// (-1 not drawn).
    int GetValue(int set, int item, double& value, int band = 0) const;
    /// Line type; `fromLayer` 1 when the item holds the layer's line type ("Von Layer").
    int GetValue(int set, int item, KxLineType** lineType, int* fromLayer, int band) const;
    /// Symbol; `fromObjectType` 1 when the item holds the object type's symbol ("Von Objektart").
    int GetValue(int set, int item, KxSymbol** symbol, int band, int* fromObjectType) const;
    /// The stored value text.
    int GetValue(int set, int item, QString* value, int band = 0) const;
    /// Stores a value (text sizes in mm); 1 when the stored text changed.
    int SetValue(int set, int item, double value, int band = 0);
    int SetValue(int set, int item, std::uint32_t value, int band = 0);
    int SetValue(int set, int item, int value, int band = 0);
    /// Null with `fromLayer` 1 stores the layer's line type, null with 0 none.
    int SetValue(int set, int item, KxLineType* lineType, int fromLayer, int band);
    /// Null with `fromObjectType` 1 stores the object type's symbol, null with 0 none.
    int SetValue(int set, int item, KxSymbol* symbol, int band, int fromObjectType);
    int SetValue(int set, int item, const QString& value, int band = 0);
    /// The permitted range from the defaults table (0/0 for items without a range); 1 when the set exists.
    int GetMinMax(int set, int item, double* min, double* max) const;
    int GetMinMax(int set, int item, int* min, int* max) const;
    /// The item type (kFree: no item, or the set does not exist).
    int GetType(int set, int item, int band = 0) const;
    /// The item as a file record ("RA35|5.000", "RH2-3|34000000"); empty for type 0.
    QString FormatItem(int set, int item, int band = 0) const;
    /// The item's value as the dialogs' list shows it.
    QString FormatListItem(int set, int item, int band = 0) const;
    /// 1 when any value of the set differs from its default.
    int IsModified(int set) const;
    /// The set itself (null when not prepared), for the file writer and the dialogs.
    KxParams* GetParams(int set) const;

    // ---- Additions --------------------------------------------------------------------------------------

    /// The additions sheet of the plan type (1, 2, else 3), rebuilt when band count or from-file flag changed,
    /// the flag is set or a layer is named: from the layout file's section, else the standard title block over
    /// the parameters. Scales are denominators (1000, 100); `axisName` empty without alignment; `layer` empty:
    /// "LEGENDE". Owned by this object; null when it cannot be made.
    KxDrawSheet* GetDrawData(int bands, unsigned planType, int fromFile, double hScale, double vScale,
                             const QString& axisName, const QString& layer, KxFeedback& feedback);
    /// Copies the elements of that additions sheet (GetDrawData) into a plan's drawing, each on the drawing's layer
    /// of its name, its texts' placeholders resolved with `texts` unless null; the number of elements copied.
    int AddDrawData(KxDrawBase& drawing, int bands, unsigned planType, int fromFile, double hScale, double vScale,
                    const QString& axisName, const QString& layer, KxFeedback& feedback,
                    const KxProfPlanTexts* texts = nullptr);
    /// The highest y of that additions sheet (GetDrawData on its own layer); -1e100 without elements.
    double GetDrawDataTop(int bands, unsigned planType, int fromFile, double hScale, double vScale,
                          const QString& axisName, KxFeedback& feedback);
    /// The cached additions sheet of the plan type, null when never built.
    const KxDrawSheet* GetAdditions(unsigned planType) const;
    /// Reads section 1-3 of a layout file into the drawing on `layer` (empty: "LEGENDE"); 1 when an element was
    /// read.
    static int LoadMetaFile(const QString& file, KxDrawBase* drawing, int section, const QString& layer,
                            KxFeedback& feedback);
    /// The lowest foot line of the drawn bands (plan units); 1e20 when no foot line is drawn, 0 without horizon
    /// set, or without bands and alignment set.
    double GetMinFootHeight() const;

private:
    /// Replaces the plan text placeholders of the text element (which may move) by the plan's values.
    static void ResolvePlanTexts(tagDRAWDESC** text, const KxProfPlanTexts& texts);
    /// The sections last found in a layout file, with the file's bytes they were found in.
    struct SectionMemo;
    /// LoadMetaFile, the sections taken from `memo` when the file holds the bytes they were found in (the additions
    /// of the three plan types come from one file, each read needs the line ranges of all sections).
    static int LoadMetaFile(const QString& file, KxDrawBase* drawing, int section, const QString& layer,
                            KxFeedback& feedback, SectionMemo* memo);

    struct Key
    {
        int bands = -1;
        int fromFile = 0;
    };
    struct Additions
    {
        std::unique_ptr<KxDrawSheet> sheet;
        int bands = 0;
        int fromFile = 0;
    };

    KxParams* Set(int set) const;
    int Prepare(KxParams* params, Key& key, int bands, int fromFile, int keep, const QStringList* lines);
    int ParseLayout(const double* layout, double scales[3]) const;
    void CopyAdditions(const KxProfParam& other);
    static int SlotOf(unsigned planType);
    std::unique_ptr<KxDrawSheet> NewDrawSheet();
    int LoadStandard(KxDrawSheet* sheet, int bands, unsigned planType, double hScale, double vScale,
                     const QString& axisName, const QString& layer);

    std::unique_ptr<KxParams> m_pProfile;
    /// The band set: a KxHzParams, held through its base so that this header names only KxParams.
    std::unique_ptr<KxParams> m_pHorizon;
    Key m_profileKey;
    Key m_horizonKey{-1, -1};
    /// The layer table of the additions sheets: their own until UpdateLayerPointers hands them the drawing's
    /// (declared before the sheets, which go first).
    std::unique_ptr<KxLayers> m_pOwnLayers;
    KxLayers* m_pLayers = nullptr;
    Additions m_additions[3];
    double m_frame[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 999.9, 999.9};
    unsigned m_planType = 0;
    QString m_fileName;
    double m_scales[3] = {0.0, 0.0, 0.0};
    int m_fromFile = 0;
    std::unique_ptr<KxParams> m_pAxis;
    Key m_axisKey;
    int m_axisShown = 0;
    /// The sections of the layout file as the additions last found them (made at the first read from a file).
    std::unique_ptr<SectionMemo> m_pSectionMemo;
};
