#pragma once
// KxObjectLayer: the object types of a project that share one layer name, edited together. Each value is the
// members' common value or "differ" (-1; visibility 2) as soon as two members disagree; applying the layer writes
// back every value that is not "differ" to all members and leaves the others as each member had them.

#include <QString>
#include <cstdint>
#include <vector>

class KxObjectTypePro;

class KxObjectLayer
{
public:
    /// The value of colour, name length, decimals and sizes when the members differ.
    static constexpr int kDiffer = -1;
    /// The visibility when the members differ.
    static constexpr int kVisibilityDiffers = 2;

    explicit KxObjectLayer(const QString& name) : m_name(name) {}

    /// Adds the presentation record (not owned) when its layer name equals this layer's exactly; the first member
    /// sets every value, each further one turns a value it disagrees with into "differ" (doubles compared exactly).
    /// False when refused.
    bool AddMember(KxObjectTypePro* type);
    /// Writes every value that is not "differ" to each member in order.
    void ApplyToMembers() const;

    const QString& GetName() const { return m_name; }
    /// The members' codes joined with ";" in member order.
    const QString& GetCodes() const { return m_codes; }
    const std::vector<KxObjectTypePro*>& GetMembers() const { return m_members; }

    /// COLORREF, or -1 when the members differ.
    std::int64_t GetColor() const { return m_color; }
    void SetColor(std::int64_t color) { m_color = color; }
    /// 0 hidden, 1 visible, 2 the members differ.
    int GetVisibility() const { return m_visibility; }
    void SetVisibility(int visibility) { m_visibility = visibility; }
    /// Symbol size (mm), -1 when the members differ.
    double GetSymbolSize() const { return m_symbolSize; }
    void SetSymbolSize(double size) { m_symbolSize = size; }
    /// Point-name text height (mm) and name length (characters), each -1 when the members differ.
    double GetNameHeight() const { return m_nameHeight; }
    void SetNameHeight(double height) { m_nameHeight = height; }
    int GetNameLength() const { return m_nameLength; }
    void SetNameLength(int length) { m_nameLength = length; }
    /// Elevation text height (mm) and decimals, each -1 when the members differ.
    double GetHeightHeight() const { return m_heightHeight; }
    void SetHeightHeight(double height) { m_heightHeight = height; }
    int GetDecimals() const { return m_decimals; }
    void SetDecimals(int decimals) { m_decimals = decimals; }

    /// Sums of the members' points and lines.
    std::int64_t GetPointCount() const { return m_points; }
    std::int64_t GetLineCount() const { return m_lines; }

private:
    void TakeFirst(KxObjectTypePro& type);
    void MergeFurther(KxObjectTypePro& type);

    QString m_name;
    QString m_codes;
    std::int64_t m_color = kDiffer;
    int m_visibility = kVisibilityDiffers;
    double m_symbolSize = kDiffer;
    double m_nameHeight = kDiffer;
    int m_nameLength = kDiffer;
    double m_heightHeight = kDiffer;
    int m_decimals = kDiffer;
    std::int64_t m_points = 0;
    std::int64_t m_lines = 0;
    std::vector<KxObjectTypePro*> m_members;
    bool m_empty = true;
};
