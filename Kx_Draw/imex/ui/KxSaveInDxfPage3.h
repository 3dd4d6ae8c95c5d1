#pragma once
// KxSaveInDxfPage3: the page "Blockattribute" of the drawing's DXF export: which point properties (point name,
// x, y, height, object-type code, short and long description, attributes 1 to N) go out as attributes of the
// symbol blocks, under which name and on which layer mask, with their text height (mm on the plan), font,
// distance from the symbol, decimals, rotation and visibility. Without a ticked row the other controls are off.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxListCtrl;

class KxSaveInDxfPage3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10220;
    static constexpr unsigned kListId = 10221;
    static constexpr unsigned kTextHeightEdit = 10222;
    static constexpr unsigned kHeightText = 10223;
    static constexpr unsigned kFontButton = 10224;
    static constexpr unsigned kFontText = 10225;
    static constexpr unsigned kAutoDistanceRadio = 10226;
    static constexpr unsigned kFixedDistanceRadio = 10227;
    static constexpr unsigned kDistanceEdit = 10228;
    static constexpr unsigned kDigitsEdit = 10229;
    static constexpr unsigned kDigitsSpin = 10230;
    static constexpr unsigned kRotationSymbolRadio = 10231;
    static constexpr unsigned kRotationEdgeRadio = 10232;
    static constexpr unsigned kVisibleCheck = 10233;
    /// The rows before the object type's attributes.
    static constexpr int kFixedRows = 7;

    /// `attributeCount`: N, the object types' attributes; the rows are N + 7.
    explicit KxSaveInDxfPage3(int attributeCount);
    ~KxSaveInDxfPage3() override;

    /// The label of row `row`: the fixed properties, then "Attribut k".
    static QString RowLabel(int row);

    std::vector<unsigned> GetAttributeFlags() const { return m_flags; }
    QStringList GetAttributeNames() const { return m_names; }
    QStringList GetLayerMasks() const { return m_masks; }
    /// Millimetres on the plan.
    double GetTextHeight() const { return m_textHeight.trimmed().toDouble(); }
    int GetFont() const { return m_font; }
    int GetDigits() const { return m_digits.trimmed().toInt(); }
    /// The distance mode; the fixed distance (mm) into `distance` when given.
    int GetDistance(double* distance) const;
    int GetRotationMode() const { return m_rotationMode; }
    int GetVisible() const { return m_visible; }
    /// At least one row ticked (the list's ticks while it exists, else the flags).
    bool AnyTicked() const;
    KxListCtrl* GetList() const { return m_list.get(); }
    /// The enabling by AnyTicked and the height text, as the page's idle update makes them.
    void UpdateControls();

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnKillActive() override;

    std::vector<unsigned> m_flags;
    QStringList m_names;
    QStringList m_masks;
    QStringList m_prefixes;
    QStringList m_suffixes;
    QString m_textHeight = QStringLiteral("2.0");
    double m_scaleFactor = 0.001;
    int m_font = 0;
    double m_slant = 90.0;
    double m_stretch = 1.0;
    int m_distanceMode = 0;
    QString m_distance = QStringLiteral("0.0");
    QString m_digits = QStringLiteral("3");
    int m_rotationMode = 0;
    int m_visible = 1;
    int m_legacy = 0;

    KXW_DECLARE_MAP();

private:
    void InsertRows();
    void TakeRows();
    void ShowHeightText(const QString& height);
    void ShowFontText();
    void OnFont();
    void OnChanged();

    QString m_lastHeight;
    bool m_initialised = false;
    std::unique_ptr<KxListCtrl> m_list;
};
