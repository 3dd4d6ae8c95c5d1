// KxFigureDimensionDialog: figures, settings, template rows, preview and commit shared by the figure dimensioning
// tasks.

#include "measure/ui/KxFigureDimensionDialog.h"

#include "measure/KxDimensionWriter.h"
#include "measure/KxLabelStyle.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"

// Turns the listed figures of a sheet into label elements through a LabelBuilder that the calling
// task passes in. ListSelection fills m_figures for one sheet and has to run before a builder that
// reads that list. DrawLabels builds for the current sheet and frees the result after drawing,
// while WriteLabels lists and builds anew for each checked sheet and hands the elements to the
// writer.
KxFigureDimensionDialog::KxFigureDimensionDialog(kxw::Wnd* view, KxDrawSheet* sheet, unsigned templateId,
                                                 std::int64_t listVertices, std::int64_t planVertices)
    : KxDrawMultiDialog(view, sheet, templateId), m_figures(listVertices), m_nPlanVertices(planVertices)
{}

kxw::Dlg& KxFigureDimensionDialog::AddTextRows(kxw::Dlg& dlg, const TextRows& rows)
{
    // Rows hang on rows.top: captions sit 2 units below their fields' top edge, and the unit row
    // follows 16 units lower. With top 20 the edit fields are at 20, their captions at 22 and the
    // unit box at 36.
    return dlg.label(-1, u"&Texthöhe (mm)")
        .at(7, rows.top + 2, 60, 8)
        .edit(rows.height)
        .at(70, rows.top, 40, 12)
        .label(-1, u"Stellen")
        .at(118, rows.top + 2, 30, 8)
        .edit(rows.decimals)
        .at(150, rows.top, 24, 12)
        .spin(rows.spin)
        .at(174, rows.top, 10, 12)
        .label(-1, u"&Einheit")
        .at(7, rows.top + 18, 60, 8)
        .dropList(rows.unitBox)
        .at(70, rows.top + 16, rows.unitWidth, 120);
}

kxw::Dlg& KxFigureDimensionDialog::AddFrame(kxw::Dlg& dlg, const FrameRows& rows, int layerBar)
{
    using namespace kxw::tpl;
    // The right column is measured from the dialog height. At height 200 the plan list runs from 7
    // to 141, the count stands at 145 and the buttons span 179 to 193, leaving 7 units below.
    return dlg.check(kReduceCheck, u"&Korrektion")
        .at(7, rows.correction, 60, 10)
        .button(kDatumButton, u"&Definition...")
        .at(70, rows.correction - 2, 60, 14)
        .label(kSelectionText, u"")
        .at(7, rows.correction + 16, 190, 8)
        .label(-1, u"&Layer")
        .at(7, rows.layer + 2, 40, 8)
        .dropList(kLayerBox)
        .at(50, rows.layer, 110, 100)
        .label(layerBar, u"Bar", Hidden)
        .at(164, rows.layer, 40, 12)
        .button(kPenButton, u"Stift...")
        .at(7, rows.pen, 40, 14)
        .picture(kAttributeDisplay, kxw::ws::SsBlackFrame)
        .at(50, rows.pen, 110, 14)
        .button(kFontButton, u"&Schrift...")
        .at(7, rows.font, 40, 14)
        .label(kFontText, u"")
        .at(50, rows.font + 2, 110, 8)
        .label(kPlanList, u"Pläne")
        .at(210, 7, 113, rows.height - 66)
        .label(kPlanCount, u"")
        .at(210, rows.height - 55, 113, 8)
        .defButton(IDOK, u"OK")
        .at(210, rows.height - 21, 50, 14)
        .button(IDCANCEL, u"Abbrechen")
        .at(273, rows.height - 21, 50, 14);
}

int KxFigureDimensionDialog::CanProcessSheet(KxDrawSheet* sheet, int* mark)
{
    // Uses the constructor's planVertices, not the listVertices given to m_figures, so the two
    // criteria can differ.
    return KxFigureSelection::CanProcess(sheet, m_nPlanVertices, mark);
}

KxAttributeSettings::Fields KxFigureDimensionDialog::AttributeFields()
{
    // Initialised by position, so the order must match the members of Fields.
    return {m_bColorFromOrig, m_bWeightFromOrig, m_bLineTypeFromOrig, m_nPen, m_strLineType, m_pLineType};
}

void KxFigureDimensionDialog::RegisterAttributeSettings()
{
    KxAttributeSettings::Register(*this, AttributeFields());
}

void KxFigureDimensionDialog::TakeStoredLineType()
{
    KxAttributeSettings::TakeLineType(AttributeFields());
}

void KxFigureDimensionDialog::ListSelection(KxDrawSheet* sheet)
{
    tagDRAWDESC* first = m_figures.List(sheet);
    // The first listed figure stands for the whole selection; with an empty list the present
    // attributes stay.
    if (first && (m_bColorFromOrig || m_bWeightFromOrig)) GetAttributesOf(first);
}

void KxFigureDimensionDialog::ShowSelection()
{
    SetDlgItemText(kSelectionText, m_figures.Text());
}

void KxFigureDimensionDialog::InitLayersAndCorrection(unsigned layerBar)
{
    FillLayerBox(kLayerBox, 1);
    SetLayerFromSelected();
    // Must follow SetLayerFromSelected, which may change m_pLayer.
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(layerBar, 1);
    PresetCorrection();
}

void KxFigureDimensionDialog::OnLayerBoxChanged()
{
    OnLayerChanged();
    NotifyChanged(0, nullptr);
}

void KxFigureDimensionDialog::ChangeSheet(KxDrawSheet* sheet)
{
    // The base goes first because the listing below reads m_pSheet; the text in turn needs the new
    // list.
    KxDrawMultiDialog::ChangeSheet(sheet);
    EnableDefinition();
    ListSelection(m_pSheet);
    ShowSelection();
    UpdateCorrection();
    NotifyChanged(0, nullptr);
}

void KxFigureDimensionDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name,
                                          double z, tagDRAWDESC* element)
{
    // Without an open import dialog the click is dropped.
    if (GetImportDialog()) KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
}

KxDimensionLabel::Style KxFigureDimensionDialog::StyleFor(const tagDRAWDESC* figure, double heightMm,
                                                          int transparent) const
{
    // The figure must not be null even with a fixed layer, since its pen is always read.
    return KxLabelStyle::Make(m_pSheet, {m_nFont, m_dSlant, m_dWidthFactor}, heightMm, transparent,
                              IsVariousLayer() ? figure->pLayer : m_pLayer, GetPen(figure->dwPen));
}

void KxFigureDimensionDialog::DrawLabels(const LabelBuilder& build, kxw::DC* dc, const double view[5],
                                         const QPoint& origin, std::uint32_t colour, const QRegion* clip)
{
    // No labels are previewed for a sheet outside the plan list; index 0 is a valid entry.
    if (m_pSheet && GetPlanIndex(m_pSheet) >= 0) {
        std::vector<tagDRAWDESC*> elements = build(m_pSheet);
        for (tagDRAWDESC* e : elements)
            DrawElement(e, dc, view, origin, colour, clip);
        KxDimensionWriter::Free(elements);
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

bool KxFigureDimensionDialog::WriteLabels(const LabelBuilder& build)
{
    return ForEachCheckedSheet([this, &build](KxDrawSheet* sheet, std::uint64_t group) {
        // Relisting also refreshes inherited attributes, so it must precede build.
        ListSelection(sheet);
        std::vector<tagDRAWDESC*> elements = build(sheet);
        return KxDimensionWriter::Write(*sheet, elements, group, Feedback()) != 0;
    });
}
