// KxOkstraLoadPlanPageTexts: the template and the row layout of the texts page of the OKSTRA plan import.

#include "imex/ui/KxOkstraLoadPlanPageTexts.h"

#include "imex/ui/KxOkstraPlanListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"

// Edits the layer, font, colour and size of one text meaning at a time, using the list and boxes
// of the base page. ShowRow parses the cells of the selected row into members and controls, and
// FormatRow builds the row text from the same members, so both must keep the same order of fields.
KXW_REGISTER_RESOURCES(KxOkstraLoadPlanPageTexts)
{
    using P = KxOkstraLoadPlanPageTexts;
    kxw::Dlg d(P::kTemplateId, u"Texte");
    P::AddCommonControls(d);
    P::AddColourRow(d, P::kLabel1, 13, 118, 40);
    P::AddField(d, P::kLabel2, QString::fromUtf8("&Textgröße (mm)"), P::kTextSizeEdit, false, 13, 132, 50, 40);
    d.button(P::kFontButton, u"&Schrift...").at(165, 104, 50, 14);
    d.label(P::kFontLabel, u"").at(165, 120, 130, 8);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxOkstraLoadPlanPageTexts::KxOkstraLoadPlanPageTexts() : KxOkstraLoadPlanPage(kTemplateId) {}

KxOkstraLoadPlanPageTexts::~KxOkstraLoadPlanPageTexts() = default;

void KxOkstraLoadPlanPageTexts::DoDataExchange(kxw::DataExchange& dx)
{
    KxOkstraLoadPlanPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kTextSizeEdit, m_strTextSize);
}

bool KxOkstraLoadPlanPageTexts::OnInitDialog()
{
    AddFeatureBands({{{kLayerLabel, 0}, {kLayerBox, 2}, {kBar, 0}},
                     {{kLabel1, 0}, {kColourBox, 2}, {kSwatch, 0}},
                     {{kLabel2, 0}, {kTextSizeEdit, 2}},
                     {{kFontButton, 0}, {kFontLabel, 2}}});
    return InitFeaturePage({kList, kGroup, kLayerLabel, kLayerBox, kBar, kLabel1, kColourBox, kLabel2,
                            kTextSizeEdit, kFontButton, kFontLabel});
}

QString KxOkstraLoadPlanPageTexts::FormatRow()
{
    // RowHead stands for cells 0 to 2; the rest are cells 3 to 6 as ShowRow reads them. Layer
    // "LAYER0", font 3 and size "2.5" give "LAYER0|3|", the colour code and "|2.5" after the head.
    return kxw::Format(QStringLiteral("%s|%s|%d|%d|%s"), RowHead(), m_strLayer, m_nFontNumber, GetColourCode(),
                       m_strTextSize);
}

void KxOkstraLoadPlanPageTexts::ShowRow()
{
    // With no row selected the members and controls keep their values.
    if (SelectedRow() < 0) return;
    SelectLayer(Cell(3));
    // Only the ten drawing fonts exist; anything else is shown, and written back, as font 0.
    bool number = false;
    const int font = Cell(4).toInt(&number);
    // "7" gives font 7; "12" is out of range and "abc" is no number, so both give 0.
    m_nFontNumber = number && font >= 0 && font <= 9 ? font : 0;
    SetTextOf(kFontLabel, FontLabel(m_nFontNumber));
    // toUInt yields 0 for an empty or non-numeric cell, so such a row gets colour code 0.
    SetColourCode(Cell(5).toUInt());
    FillColourBox();
    m_strTextSize = Cell(6);
    // Comes last, once the members hold the values of the new row.
    ShowMembers();
}
