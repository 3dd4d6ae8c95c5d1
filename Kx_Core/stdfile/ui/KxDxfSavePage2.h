#pragma once
// KxDxfSavePage2: the page "Blockattribute" (dialog 6022) of "Punkte im DXF-Format speichern": which point
// properties (point name, x, y, height, object-type code, short and long description, attributes 1 to N) become
// attributes of the point blocks, under which name and on which layer mask, with their text height, font,
// distance from the symbol, decimals, rotation and visibility. Without a ticked row the other controls are off.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxListCtrl;

class KxDxfSavePage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 6022;
    static constexpr int kListId = 6029;
    static constexpr int kTextHeightId = 6030;
    static constexpr int kHeightTextId = 6031;
    static constexpr int kFontButtonId = 6032;
    static constexpr int kFontTextId = 6033;
    static constexpr int kAutoDistanceId = 6034;
    static constexpr int kFixedDistanceId = 6035;
    static constexpr int kDistanceId = 6036;
    static constexpr int kDigitsId = 6037;
    static constexpr int kSpinId = 6038;
    static constexpr int kRotationSymbolId = 6039;
    static constexpr int kRotationNorthId = 6040;
    static constexpr int kVisibleId = 6041;

    /// `attributeCount`: N; the rows are N + 7.
    explicit KxDxfSavePage2(int attributeCount);
    ~KxDxfSavePage2() override;

    std::vector<unsigned> GetAttributeFlags() const { return m_flags; }
    QStringList GetAttributeNames() const { return m_names; }
    QStringList GetLayerMasks() const { return m_masks; }
    double GetTextHeight() const { return m_textHeight.trimmed().toDouble(); }
    int GetFont() const { return m_font; }
    int GetDigits() const { return m_digits.trimmed().toInt(); }
    /// The distance mode; the fixed distance (m) into `distance` when given.
    int GetDistance(double* distance) const;
    int GetRotationMode() const { return m_rotationMode; }
    int GetVisible() const { return m_visible; }
    /// At least one row ticked (the list when it exists, else the stored flags).
    bool AnyTicked() const;
    KxListCtrl* GetList() const { return m_list.get(); }
    /// Enables the controls by AnyTicked and updates the height text, as the page's idle update does.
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
    void OnFont();
    void OnChanged();
    void TakeRows();
    void ShowFontText();

    QString m_lastHeight;
    std::unique_ptr<KxListCtrl> m_list;
};
