#pragma once
// KxDrawPenDialog: the small modal choice of a drawing task's pen - where the colour comes from ("Von Layer",
// "Individuell", "Von Original"), the line weight ("Von Layer", the ten weights, "Von Original") and, when asked,
// the line type. It opens at a given screen position next to the button that called it; a click into the colour
// sample while "Individuell" is chosen opens the colour chooser. The samples of colour and line type follow the
// choice (the line-type sample follows the highlighted entry of the open list).
//
// A pen without weight information (bit 29 clear) offers only "Automatisch" as weight and gives back the colour
// bits alone. The caller reads the result after OK: GetPen, GetLineType, GetFromOriginal.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxWideComboBox.h"

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <memory>

class KxDrawBase;
class KxLayer;
class KxLineType;
class KxLineTypes;
class QPainter;

class KxDrawPenDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10500;
    static constexpr int kColorList = 10501;
    static constexpr int kColorSample = 10502;
    static constexpr int kWeightList = 10503;
    static constexpr int kWeightText = 10504;
    static constexpr int kLineTypeLabel = 10505;
    static constexpr int kLineTypeList = 10506;
    static constexpr int kLineTypeSample = 10507;
    /// Weight entries: 0 "Von Layer", 1 to 10 the weights 0 to 9, 11 "Von Original".
    static constexpr int kOriginalWeight = 11;

    /// Colour and weight of the pen; `position` (may be null) is the dialog's top-left corner on screen.
    KxDrawPenDialog(std::uint32_t pen, KxLayer* layer, const QPoint* position, kxw::Wnd* parent);
    /// Also the line type (null: by layer) from the drawing's table (null drawing: the application's);
    /// `lineTypeByLayer` puts "Von Layer" first into the line-type list.
    KxDrawPenDialog(std::uint32_t pen, KxLayer* layer, KxLineType* lineType, KxDrawBase* drawing, int lineTypeByLayer,
                    const QPoint* position, kxw::Wnd* parent);
    ~KxDrawPenDialog() override;

    /// Offers "Von Original" in the lists (offer) and preselects it for colour and weight by the flags.
    void SetFromOriginal(int offer, int colour, int weight);
    /// The same with the line type: its "Von Original" flag and the name of the current line type (not empty:
    /// that type of the table becomes the chosen one).
    void SetFromOriginal(int offer, int colour, int weight, int lineType, const QString& lineTypeName);
    /// The pen word of the choice (see ComposePen).
    std::uint32_t GetPen() const;
    /// The chosen line type (null: by layer or from the original); `fromOriginal` (may be null) gets that flag.
    KxLineType* GetLineType(int* fromOriginal) const;
    void GetFromOriginal(int* colour, int* weight) const;

    /// The pen word of colour mode (0 by layer, 1 the individual colour, 2 the original's) and weight entry,
    /// starting from the pen the dialog was opened with: unchanged when both come from the original; without
    /// weight information the colour bits alone.
    static std::uint32_t ComposePen(int colourMode, std::uint32_t colour, int weightEntry, int hasWeight,
                                    std::uint32_t originalPen);

    int GetColorMode() const { return m_nColorMode; }
    int GetWeightEntry() const { return m_nWeight; }
    std::uint32_t GetColor() const { return m_crColor; }
    /// The rectangle of control `id` in client coordinates (empty when it does not exist).
    QRect SampleRect(int id) const;
    /// Paints the colour sample and, with line type, the line-type sample onto the dialog's face.
    void PaintSamples(QPainter& painter);

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

protected:
    void OnColorChanged();
    void OnWeightChanged();
    void OnLineTypeChanged();
    /// The open line-type list highlights entry `index`: the sample shows that line type at once.
    void OnLineTypeHighlighted(int index);
    /// A click into the colour sample while "Individuell" is chosen lets the user choose the colour.
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);

private:
    void FillColorList();
    void FillWeightList();
    void FillLineTypeList();
    /// The line type of the list entry (null for "Von Layer" and "Von Original").
    KxLineType* LineTypeOfEntry(int index) const;
    /// 1 when the list's last entry is "Von Original".
    int IsOriginalLineTypeEntry(int index) const;

    KxDrawBase* m_pDrawing = nullptr;
    KxLineTypes* m_pLineTypes = nullptr;
    KxLayer* m_pLayer = nullptr;
    QPoint m_ptPos;
    std::uint32_t m_crLayer = 0;
    std::uint32_t m_crColor = 0;
    int m_nColorMode = 0;
    std::uint32_t m_crBack = 0xFFFFFF;
    int m_nWeight = 0;
    int m_bHasWeight = 0;
    KxLineType* m_pLineType = nullptr;
    int m_bWithLineType = 0;
    int m_bLineTypeByLayer = 1;
    KxWideComboBox m_boxLineTypes;
    int m_bLineTypeFromOrig = 0;
    std::uint32_t m_nOrigPen = 0;
    int m_bColorFromOrig = 0;
    int m_bWeightFromOrig = 0;
    int m_bOfferOrig = 0;
    int m_bInitialized = 0;
    std::unique_ptr<QObject> m_pEvents;
};
