/*
 * Loads a weighting rule from the settings, brings its angles into the current unit and turns it
 * into numbers, text or a standard error. The parameters stay texts, because the dialogs edit
 * them, and are parsed each time a number is needed. Whoever fills the members, Load or a dialog
 * through Register, has to run FinishLoad once afterwards. GetRule then converts to the units of
 * KxNetRuleSigma, on which Sigma, Validate and GetRuleText build.
 */
#include "rules/KxNetWeightRule.h"

#include "app/KxCoreServices.h"
#include "files/KxPersistence.h"
#include "platform/KxFormat.h"
#include "rules/KxNetRuleSigma.h"
#include "rules/KxNetRuleTexts.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <algorithm>
#include <array>

namespace kxnetweightrule
{
using Key = KxNetWeightRule::Key;

// The position of a key is its index in the texts array, and several readers below use fixed
// positions, so the order matters. The last number is an edit control, not a string, although
// 28171 and 28172 occur as both.
const std::vector<Key> kDistanceKeys = {{u"PAR1", u"4.00", 28171}, {u"PAR2", u"4.00", 28172}};
const std::vector<Key> kDirectionKeys = {{u"PAR1", u"0.30", 28171}, {u"PAR2", u"0.15", 28172}};
const std::vector<Key> kLevelledKeys = {{u"LEV1", u"0.10", 28171}, {u"LEV2", u"2.00", 28172}, {u"LEV3", u"0.50", 28202}};
// The four LEV keys must stay in front, since GetRule reads them as positions 0 to 3.
const std::vector<Key> kOtherKeys = {{u"LEV1", u"10.0", 28171}, {u"LEV2", u"2.0", 28172}, {u"LEV3", u"6.0", 28202},
                                     {u"LEV4", u"78.0", 28203}, {u"TRI1", u"10.0", 28204}, {u"TRI3", u"0.3", 28205},
                                     {u"TRI4", u"78.0", 28206}};
const std::vector<Key> kZenithKeys = {{u"PAR1", u"0.40", 28171}, {u"VARH", u"9.42", 28172}, {u"VARK", u"0.1", 28202}};
// FACT stands before the six parameters, so the second to sixth parameters sit at positions 2 to
// 6.
const std::vector<Key> kBaselineKeys = {{u"FACT", u"3.0", 28221}, {u"PAR1", u"2.0", 28171}, {u"PAR2", u"0.0", 28172},
                                        {u"PAR3", u"1.0", 28202}, {u"PAR4", u"0.0", 28203}, {u"CEHZ", u"2.0", 28222},
                                        {u"CEVT", u"1.0", 28223}};

/// The program's services: the angle unit of the core settings and the decimals of the precision level, asked at
/// each use.
KxCoreServices& WeightRuleServices()
{
    return KxCoreServices::Get();
}

/// The program's settings chain the rules are stored in, reached through the same services; null without the
/// program's.
KxPersistence* WeightRuleSettings()
{
    return WeightRuleServices().ProgramServices().GetPersist();
}

int NormalKind(int kind)
{
    // Any number without a case here becomes a distance rule, so kind 2 uses the keys and section
    // of kind 3.
    switch (kind) {
    case KxNetWeightRule::kDirections:
    case KxNetWeightRule::kLevelled:
    case KxNetWeightRule::kOtherHeights:
    case KxNetWeightRule::kZenith:
    case KxNetWeightRule::kBaselines:
        return kind;
    default:
        return KxNetWeightRule::kDistances;
    }
}

/// Reads each key of a rule from the settings chain without registering it, so that a dialog open at the same
/// time (whose registration would win) does not lend its unconfirmed values.
struct StoredKeys
{
    KxPersistence& persist;
    QString section;
    template <class T>
    int LoadINI(const QString& key, T* value)
    {
        return persist.LoadKey(2, section, key, value);
    }
};

QString Number(double value, unsigned quantity, int less)
{
    return FormatDouble(value, KxNetWeightRule::Decimals(quantity, less));
}

/// The test baseline of the validation: north over the length from a station in central Europe.
double BaselineSigma(const double* rule, double length, long long mode)
{
    // Six rule values, then the block of nine: station, vector and processing sigmas. Only the
    // length of the vector enters the result, and the zero sigmas mean that a factor would have
    // nothing to scale.
    double values[15] = {rule[0], rule[1], rule[2], rule[3], rule[4], rule[5], 4033000.0, 711100.0, 4880500.0,
                         0.0,     length,  0.0,     0.0,     0.0,     0.0};
    return KxNetRuleSigma::Get(9, values, length, mode, 0);
}

QString DirectionText(const double* v, int centringMode)
{
    const bool degrees = KxNetWeightRule::AngleUnit() != 2;
    const double factor = degrees ? KxNetWeightRule::kSecondsPerMgon : 1.0;
    if (centringMode == 0)
        return kxw::Format(kxnetrules::Text(degrees ? 28182 : 28181), Number(v[0] * factor, 3, 3),
                           Number(v[1] * factor, 3, 3));
    // An angle in mgon at 1 km becomes the sideways offset in mm over that kilometre: 0.15 mgon
    // gives about 2.36 mm.
    const double centring = v[1] / 1000 / KxNetRuleSigma::kRhoGon * 1e6;
    return kxw::Format(kxnetrules::Text(degrees ? 28189 : 28188), Number(v[0] * factor, 3, 3), Number(centring, 2, 3));
}

QString OtherHeightText(const double* v)
{
    QString text = kxw::Format(kxnetrules::Text(28206), Number(v[0], 4, 3));
    // Parts of 0.001 or less are left out, so a rule with only a constant part reads as that part
    // alone.
    if (v[1] > 0.001) text += kxw::Format(kxnetrules::Text(28207), Number(v[1], 4, 3));
    if (v[2] > 0.001) text += kxw::Format(kxnetrules::Text(28208), Number(v[2], 4, 3));
    if (v[3] > 0.001) text += kxw::Format(kxnetrules::Text(28209), Number(v[3], 4, 4));
    return text;
}

QString BaselineText(const double* v, int mode)
{
    // In mode 0 the first value is a plain factor and the distance parts do not apply, so only the
    // factor and the centring errors are shown.
    if (mode == 0)
        return kxw::Format(kxnetrules::Text(28222), Number(v[0], 5, 2), Number(v[4], 5, 3), Number(v[5], 5, 3));
    return kxw::Format(kxnetrules::Text(28221), Number(v[0], 5, 2), Number(v[1], 5, 2), Number(v[2], 5, 2),
                       Number(v[3], 5, 2), Number(v[4], 5, 3), Number(v[5], 5, 3));
}
} // namespace kxnetweightrule

KxNetWeightRule::KxNetWeightRule(int kind, bool observed, bool forceMean)
    : m_kind(kxnetweightrule::NormalKind(kind)), m_observed(observed), m_forceMean(forceMean),
      m_earthRadius(KxNetRuleSigma::kEarthRadius)
{
    const std::vector<Key>& keys = Keys(m_kind);
    // The defaults are in place before anything is read, so the rule is complete even without a
    // settings chain.
    for (std::size_t i = 0; i < keys.size(); ++i)
        texts[i] = QString::fromUtf16(keys[i].defaultText);
    para = m_kind == kBaselines ? 0 : 1;
}

QString KxNetWeightRule::Section(int kind)
{
    switch (kxnetweightrule::NormalKind(kind)) {
    case kDirections:
        return QStringLiteral("StanRiDialog");
    case kLevelled:
        return QStringLiteral("StanNiDialog");
    case kOtherHeights:
        return QStringLiteral("StanHoDialog");
    case kZenith:
        return QStringLiteral("StanZwDialog");
    case kBaselines:
        return QStringLiteral("StanBlDialog");
    default:
        return QStringLiteral("StanDiDialog");
    }
}

const std::vector<KxNetWeightRule::Key>& KxNetWeightRule::Keys(int kind)
{
    switch (kxnetweightrule::NormalKind(kind)) {
    case kDirections:
        return kxnetweightrule::kDirectionKeys;
    case kLevelled:
        return kxnetweightrule::kLevelledKeys;
    case kOtherHeights:
        return kxnetweightrule::kOtherKeys;
    case kZenith:
        return kxnetweightrule::kZenithKeys;
    case kBaselines:
        return kxnetweightrule::kBaselineKeys;
    default:
        return kxnetweightrule::kDistanceKeys;
    }
}

int KxNetWeightRule::KeyIndex(int kind, const char16_t* name)
{
    const std::vector<Key>& keys = Keys(kind);
    const QString wanted = QString::fromUtf16(name);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (QString::fromUtf16(keys[i].name) == wanted) return static_cast<int>(i);
    // Value turns this -1 into 0.0; the direct uses of the index ask only for TRI3 on a rule of
    // other heights, which has it.
    return -1;
}

int KxNetWeightRule::AngleUnit()
{
    return kxnetweightrule::WeightRuleServices().GetSetting(KxCoreServices::kAngle) == 2 ? 2 : 1;
}

int KxNetWeightRule::Decimals(unsigned quantity, int less)
{
    return std::max(0, kxnetweightrule::WeightRuleServices().GetDecimals(quantity) - less);
}

double KxNetWeightRule::Value(const char16_t* name) const
{
    const int index = KeyIndex(m_kind, name);
    return index < 0 ? 0.0 : GetDouble(texts[index].trimmed());
}

void KxNetWeightRule::Load()
{
    // Later calls keep the first reading, so a change in the settings needs a new object. The
    // guard also keeps TRI3 from being converted twice, as no unit flag is kept for it.
    if (m_loaded) return;
    KxPersistence* persist = kxnetweightrule::WeightRuleSettings();
    if (persist) {
        kxnetweightrule::StoredKeys stored{*persist, Section(m_kind)};
        Register(stored);
    }
    FinishLoad();
}

void KxNetWeightRule::FinishLoad()
{
    // The unit has to be known before the conversion, which compares against it.
    m_angleUnit = AngleUnit();
    ConvertAngles();
    if (!m_observed) {
        para = 1;
        if (HasMean(m_kind)) mean = 0;
        setup = 0;
    }
    // This comes after the planned network's reset, so a forced mean wins even when the rule is
    // not observed.
    if (m_forceMean && m_kind == kLevelled) mean = 1;
    m_loaded = true;
}

void KxNetWeightRule::ConvertAngles()
{
    if (m_kind == kOtherHeights) {
        const int index = KeyIndex(m_kind, u"TRI3");
        // The stored text is kept beside the shown one, so that PrepareStore can tell whether the
        // user changed it. Under degrees 0.3 mgon is shown as 0.972 arc seconds before rounding.
        m_storedTri3 = texts[index];
        if (m_angleUnit != 2) texts[index] = FormatDouble(GetDouble(texts[index].trimmed()) * kSecondsPerMgon, Decimals(3, 3));
        m_shownTri3 = texts[index];
        return;
    }
    // UNIT names the unit the texts are in now; when it already matches, they stay untouched and
    // are not rounded again.
    if (!HasUnit(m_kind) || unit == m_angleUnit) return;
    const double factor = m_angleUnit == 2 ? 1 / kSecondsPerMgon : kSecondsPerMgon;
    const int decimals = Decimals(3, m_kind == kDirections ? 2 : 3);
    // Both direction parameters are angles, but only the first of the zenith angles is; the other
    // two are a height error and a refraction coefficient.
    const int count = m_kind == kDirections ? 2 : 1;
    for (int i = 0; i < count; ++i)
        texts[i] = FormatDouble(GetDouble(texts[i].trimmed()) * factor, decimals);
    // GetRule takes its angle factor from this member, so it must change together with the texts.
    unit = m_angleUnit;
}

void KxNetWeightRule::PrepareStore()
{
    if (m_kind != kOtherHeights || m_angleUnit == 2) return;
    const int index = KeyIndex(m_kind, u"TRI3");
    // An untouched field gets its original text back; converting the rounded display instead could
    // shift the stored value a little at every OK.
    if (texts[index] == m_shownTri3) {
        texts[index] = m_storedTri3;
        return;
    }
    // The edited text is remembered before it is overwritten with mgon, because AfterStore puts it
    // back into the field.
    m_shownTri3 = texts[index];
    m_storedTri3 = FormatDouble(GetDouble(texts[index].trimmed()) / kSecondsPerMgon, Decimals(3, 0), 0, 1);
    texts[index] = m_storedTri3;
}

void KxNetWeightRule::AfterStore()
{
    if (m_kind == kOtherHeights) texts[KeyIndex(m_kind, u"TRI3")] = m_shownTri3;
}

int KxNetWeightRule::GetRule(double* v, std::int64_t* meanOut)
{
    Load();
    // The caller's array must have room for kMaxValues; values a kind does not use stay zero.
    std::fill(v, v + kMaxValues, 0.0);
    const double angleFactor = unit == 1 ? 1 / kSecondsPerMgon : 1.0;
    switch (m_kind) {
    case kDirections:
        v[0] = Value(u"PAR1") * angleFactor;
        v[1] = Value(u"PAR2") * angleFactor;
        break;
    case kLevelled:
        v[0] = Value(u"LEV1");
        // Only the active basis fills its slot. KxNetRuleSigma adds both parts, and FormatRule
        // recognises the set-up form by the third value.
        v[setup == 0 ? 1 : 2] = Value(setup == 0 ? u"LEV2" : u"LEV3");
        break;
    case kOtherHeights:
        if (trig == 0) {
            for (int i = 0; i < 4; ++i)
                v[i] = GetDouble(texts[i].trimmed());
            break;
        }
        v[0] = Value(u"TRI1");
        // The angle accuracy becomes a height error growing with distance, in mm per km: 0.3 mgon
        // gives about 4.71. It goes into the linear slot, and the square root slot stays zero.
        v[2] = Value(u"TRI3") / (m_angleUnit == 2 ? 1.0 : kSecondsPerMgon) * 1000 / KxNetRuleSigma::kRhoGon;
        v[3] = Value(u"TRI4");
        break;
    case kZenith:
        v[0] = Value(u"PAR1") * angleFactor;
        v[1] = Value(u"VARH");
        v[2] = Value(u"VARK");
        break;
    case kBaselines:
        v[0] = Value(para == 0 ? u"FACT" : u"PAR1");
        for (int i = 1; i < 6; ++i)
            v[i] = GetDouble(texts[i + 1].trimmed());
        // Baselines have neither SQRT nor MEAN, so they return here and leave meanOut unwritten.
        return para;
    default:
        v[0] = Value(u"PAR1");
        v[1] = Value(u"PAR2");
        break;
    }
    if (meanOut && HasMean(m_kind)) *meanOut = mean;
    // With PARA 1, SQRT 0 gives mode 1 and SQRT 1 gives mode 2; with PARA 0 the result is 0
    // whatever SQRT holds.
    return para == 0 ? 0 : para + sqrt;
}

QString KxNetWeightRule::GetRuleText()
{
    double values[kMaxValues];
    const int ruleMode = GetRule(values, nullptr);
    return FormatRule(m_kind, values, ruleMode, mode);
}

int KxNetWeightRule::StoredCentringMode()
{
    int stored = -1;
    KxPersistence* persist = kxnetweightrule::WeightRuleSettings();
    if (persist) persist->LoadKey(2, Section(kDirections), QStringLiteral("MODE"), &stored);
    return stored;
}

QString KxNetWeightRule::FormatRule(int kind, const double* v, int ruleMode, int centringMode)
{
    kind = kxnetweightrule::NormalKind(kind);
    // Baselines must be handled before the test for mode 0, which for them means the factor and
    // not the observations' own errors.
    if (kind == kBaselines) return kxnetweightrule::BaselineText(v, ruleMode);
    if (ruleMode == 0) return kxnetrules::Text(28172);
    switch (kind) {
    case kDirections: {
        int form = centringMode;
        if (form == -1) {
            const int stored = StoredCentringMode();
            form = stored < 0 ? 1 : stored;
        }
        return kxnetweightrule::DirectionText(v, form);
    }
    case kLevelled:
        // A set-up rule whose factor is below 0.001 therefore also reads in the distance form.
        if (v[2] < 0.001)
            return kxw::Format(kxnetrules::Text(28204), kxnetweightrule::Number(v[0], 4, 3),
                               kxnetweightrule::Number(v[1], 4, 3));
        return kxw::Format(kxnetrules::Text(28205), kxnetweightrule::Number(v[0], 4, 3),
                           kxnetweightrule::Number(v[2], 4, 3));
    case kOtherHeights:
        return kxnetweightrule::OtherHeightText(v);
    case kZenith: {
        const bool degrees = AngleUnit() != 2;
        return kxw::Format(kxnetrules::Text(degrees ? 28212 : 28211),
                           kxnetweightrule::Number(v[0] * (degrees ? kSecondsPerMgon : 1.0), 3, 3),
                           FormatDouble(v[1], 2), FormatDouble(v[2], 2));
    }
    default:
        return kxw::Format(kxnetrules::Text(28173), kxnetweightrule::Number(v[0], 2, 2),
                           kxnetweightrule::Number(v[1], 2, 3));
    }
}

double KxNetWeightRule::Sigma(double length, long long ruleMode)
{
    double values[kMaxValues];
    // The rule's own mode is dropped here; the caller's ruleMode decides how the parts are
    // combined.
    GetRule(values, nullptr);
    // The baseline formula needs fifteen values, more than this array holds, so it goes through
    // the helper that adds the test block.
    if (m_kind == kBaselines) return kxnetweightrule::BaselineSigma(values, length, ruleMode);
    return KxNetRuleSigma::Get(static_cast<unsigned>(m_kind), values, length, ruleMode, m_earthRadius);
}

KxNetWeightRule::Bounds KxNetWeightRule::ValidationBounds(int kind, int setupBasis)
{
    switch (kxnetweightrule::NormalKind(kind)) {
    case kDirections:
        return {1, 2e-7, 10000, 1};
    case kLevelled:
        // The lengths are set-up counts in the first case, 1 to 200, and metres in the second, 1
        // to 2000.
        return setupBasis ? Bounds{1, 2e-7, 200, 10} : Bounds{1, 2e-7, 2000, 10};
    case kOtherHeights:
        return {1, 2e-7, 2000, 10};
    case kZenith:
        return {10, 1e-7, 50000, 2};
    case kBaselines:
        return {10, 2e-7, 50000, 50};
    default:
        return {1, 2e-7, 10000, 20};
    }
}

bool KxNetWeightRule::Validate(Bounds* bounds)
{
    Load();
    const Bounds b = ValidationBounds(m_kind, setup);
    // The bounds are handed out before any early return, so the caller has them in every case.
    if (bounds) *bounds = b;
    if (m_kind == kBaselines && para != 1) return true;
    // The parts are added for the check even when SQRT asks for the root. The default distance
    // rule gives 0.004 + 0.04 = 0.044 m at 10000 m, well below the limit of 20.
    const long long ruleMode = m_kind == kBaselines ? para : 1;
    return Sigma(b.shortLength, ruleMode) >= b.lower && Sigma(b.longLength, ruleMode) <= b.upper;
}

double KxNetWeightRule::AngleToCentring(double angle, int angleUnit)
{
    // Arc seconds go to mgon first: 0.486 becomes 0.15, which is about 2.36 mm at 1 km.
    const double mgon = angleUnit == 2 ? angle : angle / kSecondsPerMgon;
    return mgon / 1000 / KxNetRuleSigma::kRhoGon * 1e6;
}

double KxNetWeightRule::CentringToAngle(double millimetres, int angleUnit)
{
    // One division by 1000 turns mm into metres, the other gives the angle over 1 km in radians;
    // 2.356 mm leads back to about 0.15 mgon.
    const double mgon = millimetres / 1000 / 1000 * KxNetRuleSigma::kRhoGon * 1000;
    return angleUnit == 2 ? mgon : mgon * kSecondsPerMgon;
}
