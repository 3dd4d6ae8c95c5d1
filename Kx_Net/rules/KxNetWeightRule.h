#pragma once
// KxNetWeightRule: the weighting rule of one observation kind as its dialog keeps it in the settings - the
// parameter texts, the rule source PARA (0 the observations' own standard errors, or for GNSS baselines the
// processing accuracies times a factor; 1 the parameters), SQRT (parts added or root of the sum of squares), MEAN
// (repeated observations averaged first) and the kind's own switches (UNIT, MODE, SETUP, TRIG). Built without a
// window it is the calculator of the rule: GetRule gives the values and the rule mode, GetRuleText the one-line
// text; the weighting dialogs register the same keys with their own settings and store them on OK.
//
// Kinds and sections: 3 distances "StanDiDialog", 4 directions "StanRiDialog", 6 levelled height differences
// "StanNiDialog", 7 other height differences "StanHoDialog", 8 zenith angles "StanZwDialog", 9 GNSS baselines
// "StanBlDialog". Angular parameters are kept in the current angle unit (mgon under gon, arc seconds under degrees;
// 1 mgon = 3.24"); UNIT tells the unit they were stored in. The trigonometric accuracy TRI3 is stored in mgon.

#include <QString>

#include <cstdint>
#include <vector>

class KxNetWeightRule
{
public:
    enum : int
    {
        kDistances = 3,
        kDirections = 4,
        kLevelled = 6,
        kOtherHeights = 7,
        kZenith = 8,
        kBaselines = 9
    };
    /// Arc seconds in a mgon.
    static constexpr double kSecondsPerMgon = 3.24;
    /// The most values GetRule gives.
    static constexpr int kMaxValues = 6;
    /// The most parameter texts of a kind.
    static constexpr int kMaxTexts = 7;

    /// One parameter text: its key, its default text and the edit field that shows it.
    struct Key
    {
        const char16_t* name;
        const char16_t* defaultText;
        int control;
    };
    /// The validation of a rule: the standard error (mode 1) at the short length must not fall below lower, the one
    /// at the long length not exceed upper.
    struct Bounds
    {
        double shortLength;
        double lower;
        double longLength;
        double upper;
    };

    /// kind: one of the six above (others are taken as distances). observed: false for a planned network, which
    /// always takes the parameters and never averages. forceMean: the mean switched on (levelled heights).
    explicit KxNetWeightRule(int kind, bool observed = true, bool forceMean = false);

    int Kind() const { return m_kind; }
    bool IsObserved() const { return m_observed; }
    bool IsMeanForced() const { return m_forceMean; }
    static QString Section(int kind);
    /// The parameter texts of the kind, in the order of the texts array.
    static const std::vector<Key>& Keys(int kind);
    /// The index of the key in the texts array, -1 when the kind has no such key.
    static int KeyIndex(int kind, const char16_t* name);
    static bool HasSqrt(int kind) { return kind != kBaselines; }
    static bool HasMean(int kind) { return kind == kDistances || kind == kLevelled || kind == kOtherHeights || kind == kZenith; }
    static bool HasUnit(int kind) { return kind == kDirections || kind == kZenith; }

    /// The angle unit of the settings (core setting 45): 2 gon, 1 for any other value.
    static int AngleUnit();
    /// Decimals of quantity (0 to 5) of the core settings minus less, at least 0.
    static int Decimals(unsigned quantity, int less);

    /// Registers every key of the kind with its variable (store: anything with LoadINI(key, variable)).
    template <class Store>
    void Register(Store& store)
    {
        const std::vector<Key>& keys = Keys(m_kind);
        for (std::size_t i = 0; i < keys.size(); ++i)
            store.LoadINI(QString::fromUtf16(keys[i].name), &texts[i]);
        if (HasUnit(m_kind)) store.LoadINI(QStringLiteral("UNIT"), &unit);
        store.LoadINI(QStringLiteral("PARA"), &para);
        if (HasSqrt(m_kind)) store.LoadINI(QStringLiteral("SQRT"), &sqrt);
        if (HasMean(m_kind)) store.LoadINI(QStringLiteral("MEAN"), &mean);
        if (m_kind == kDirections) store.LoadINI(QStringLiteral("MODE"), &mode);
        if (m_kind == kLevelled) store.LoadINI(QStringLiteral("SETUP"), &setup);
        if (m_kind == kOtherHeights) store.LoadINI(QStringLiteral("TRIG"), &trig);
    }
    /// Reads the rule once from its section of the settings chain (defaults without settings) and finishes it.
    void Load();
    /// The steps after reading: angles into the current unit, the planned network's and the forced mean's
    /// switches; marks the rule loaded.
    void FinishLoad();
    bool IsLoaded() const { return m_loaded; }

    /// The values in the units of KxNetRuleSigma (kMaxValues at most) and, when mean is given, MEAN; the rule mode
    /// (0 from the observations, 1 parts added, 2 root of the sum of squares; baselines PARA).
    int GetRule(double* values, std::int64_t* mean);
    /// The one-line text of the stored rule (directions in their stored MODE).
    QString GetRuleText();
    /// The text of a rule given as values and mode. centringMode (directions): 0 the angle form, any other the
    /// centring form; -1 takes MODE of the direction dialog's section (the centring form when none is stored).
    static QString FormatRule(int kind, const double* values, int mode, int centringMode = 0);
    /// MODE of the direction dialog's section in the settings chain, -1 when none is stored.
    static int StoredCentringMode();

    /// The standard error of the rule's values at the length (m; levelled heights by set-ups: the count) in the
    /// mode; baselines at a test baseline of that length.
    double Sigma(double length, long long ruleMode);
    /// The validation lengths and bounds of the kind (levelled heights by the basis SETUP).
    static Bounds ValidationBounds(int kind, int setupBasis);
    /// True when the rule passes its validation (baselines: only parameters are validated); bounds (may be null)
    /// receives the kind's bounds.
    bool Validate(Bounds* bounds);

    /// The earth radius (m) of the zenith angles' refraction part.
    void SetEarthRadius(double radius) { m_earthRadius = radius; }
    double EarthRadius() const { return m_earthRadius; }

    /// A direction's distance part as the centring error in mm (angle at 1 km in the current unit) and back.
    static double AngleToCentring(double angle, int angleUnit);
    static double CentringToAngle(double millimetres, int angleUnit);
    /// Before storing: the trigonometric accuracy back into mgon (unchanged when the user left the shown text).
    void PrepareStore();
    /// After storing: the trigonometric accuracy shown in the current unit again.
    void AfterStore();

    // The stored values (texts parsed with GetDouble whenever a number is needed).
    QString texts[kMaxTexts];
    int para = 1;
    int sqrt = 1;
    int mean = 0;
    int unit = 2;
    int mode = 0;
    int setup = 0;
    int trig = 1;

private:
    double Value(const char16_t* name) const;
    void ConvertAngles();

    int m_kind;
    bool m_observed;
    bool m_forceMean;
    bool m_loaded = false;
    int m_angleUnit = 2;
    double m_earthRadius;
    QString m_storedTri3;
    QString m_shownTri3;
};
