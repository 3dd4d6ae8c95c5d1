#pragma once
// KxMask: name masks. A mask is a short text with tags in angle brackets from
// which the suite builds names: "PP_<N>" (point names), "<ST;;######.###>_<N>" (profile points from
// the station and the name), layer names from layer masks. The caller stores the values the tags refer
// to, evaluates the mask with GetResult and learns whether every tag could be formatted.
//
// Syntax (fixed): tag start "<", tag end ">", escape "\" (from the first escape on, everything is
// plain text and the escape itself disappears), field separator ";" inside a tag:
//   <name;range;picture>
//   name     a key of the value table, a built-in time tag or "C" (counter)
//   range    "start,count" (negative start counts from the end, negative count ends at the start) or
//            "from-to", positions from 1, applied to the value
//   picture  a SetDouble picture ("###.##") into which the value, read as a number, is written
// Built-in tags (the current local date and time, by KxTime): DATE, TIME, Y, y, MO, m, D, d, H, M, S.
// Counter tag <C;start;step>: yields the start text at the first evaluation and the text counted up by
// the step (default 1) at every further one ("A001", "A006", ...); the n-th counter tag of a mask keeps
// the n-th counter until SetMask.
//
// Keys of the value table compare case-sensitively; every setter replaces the key's old value and
// there is no way to remove one. Nothing here touches files, windows or settings.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <string>

class KxMask
{
public:
    /// An empty mask, an empty value table, no counters.
    KxMask() = default;
    /// As above, then SetMask.
    explicit KxMask(const QString& mask);
    explicit KxMask(const std::u16string& mask);

    /// Replaces the mask and clears the counters; the value table stays.
    void SetMask(const QString& mask);
    void SetMask(const std::u16string& mask);
    const QString& GetMask() const { return m_mask; }

    // ---- The value table ------------------------------------------------------------------------

    /// "N" = the name.
    void SetName(const QString& name);
    void SetName(const std::u16string& name);
    /// "N" = the text before the last ".", "E" = the text after it (no ".": N the whole, E empty).
    void SetFilename(const QString& fileName);
    void SetFilename(const std::u16string& fileName);
    /// "V" = the value with 10 decimals ("2.5000000000").
    void SetValue(double value);
    /// "U" = the unit.
    void SetUnit(const QString& unit);
    void SetUnit(const std::u16string& unit);
    /// "3D" = "(3D)" when true, empty when false.
    void Set3D(bool is3D);
    /// "LT" = the layer type.
    void SetLayerType(const QString& layerType);
    void SetLayerType(const std::u16string& layerType);
    /// "ST" = the station (metres) with 10 decimals.
    void SetStation(double station);
    /// Any key.
    void SetValue(const QString& key, const QString& value);
    void SetValue(const std::u16string& key, const std::u16string& value);

    // ---- Evaluation -----------------------------------------------------------------------------

    /// False for an empty mask and for unbalanced tag brackets before the first escape; with
    /// `checkValues` also when a tag name before the first escape has no value in the table (the
    /// built-in tags are not in the table).
    bool Valid(bool checkValues) const;

    /// The evaluated name. `success` (may be null) receives 1 when every tag was formatted (a number
    /// that does not fit its picture gives 0). An invalid mask gives an empty text and leaves
    /// `success` alone. Counter tags advance with every call.
    std::u16string GetResult(int* success = nullptr);
    /// The same as a QString.
    QString GetResultCString(int* success = nullptr);

private:
    QString Evaluate(int* success);
    QString EvaluateTag(const QString& tag, int& success);
    static QString GetPart(const QString& text, int field, QChar separator);
    bool HasValue(const QString& key) const;
    QString GetValue(const QString& key) const;
    static void IncrementName(QString& text, int64_t step);

    std::map<QString, QString> m_values;
    QString m_mask;
    QStringList m_counters;
    uint32_t m_counterIndex = 0;
};
