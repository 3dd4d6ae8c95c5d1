#pragma once
// KxDxfAttributePage: the block-attribute page of the DXF exports (points of a coordinate file, drawing sheets):
// which point properties (point name, x, y, height, object-type code, short and long description, attributes 1 to
// N) become attributes of the blocks, under which name and on which layer mask, with their text height, font,
// distance from the symbol, decimals, rotation and visibility. Without a ticked row the other controls are off.
// The pages differ in their template, control ids and the text beside the height.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "platform/KxDialogTemplate.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxListCtrl;

class KxDxfAttributePage : public KxPropertyPage
{
public:
    /// The controls of a page and the string of the list's column titles.
    struct Controls
    {
        unsigned list;
        unsigned titles;
        unsigned visible;
        unsigned textHeight;
        unsigned heightText;
        unsigned fontButton;
        unsigned fontText;
        unsigned autoDistance;
        unsigned fixedDistance;
        unsigned distance;
        unsigned digits;
        unsigned spin;
        unsigned rotationSymbol;
        unsigned rotationOther;
    };

    /// The page's dialog template: the texts of the height label, of the second rotation and of the distance unit
    /// are the page's.
    static kxw::Dlg MakeTemplate(unsigned templateId, const Controls& c, const QString& heightLabel,
                                 const QString& otherRotation, const QString& unit);

    /// One row per label; point name, height and object-type code (rows 0, 3, 4) ticked.
    KxDxfAttributePage(unsigned templateId, const Controls& controls, const QStringList& labels);
    ~KxDxfAttributePage() override;

    std::vector<unsigned> GetAttributeFlags() const { return m_flags; }
    QStringList GetAttributeNames() const { return m_names; }
    QStringList GetLayerMasks() const { return m_masks; }
    double GetTextHeight() const { return m_textHeight.trimmed().toDouble(); }
    int GetFont() const { return m_font; }
    int GetDigits() const { return m_digits.trimmed().toInt(); }
    /// The distance mode; the fixed distance into `distance` when given.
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
    int m_font = 0;
    double m_slant = 90.0;
    double m_stretch = 1.0;
    int m_distanceMode = 0;
    QString m_distance = QStringLiteral("0.0");
    QString m_digits = QStringLiteral("3");
    int m_rotationMode = 0;
    int m_visible = 1;
    int m_legacy = 0;

protected:
    /// The text beside a height of at least 0.005.
    virtual QString HeightText(double height) const = 0;
    /// The text beside a smaller height.
    virtual QString InvalidHeightText() const = 0;
    void OnFont();
    void OnChanged();

private:
    void InsertRows();
    void TakeRows();
    void ShowHeightText(const QString& height);
    void ShowFontText();

    Controls m_ids;
    QString m_lastHeight;
    bool m_initialised = false;
    std::unique_ptr<KxListCtrl> m_list;
};
