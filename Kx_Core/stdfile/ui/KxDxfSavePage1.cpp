// KxDxfSavePage1: the general choices of a DXF point export.

#include "stdfile/ui/KxDxfSavePage1.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/ui/KxDxfSaveSheet.h"

namespace
{
// String ids and control ids are separate number ranges: 6024 and 6028 name strings here, and also
// the controls kHeightTextId and kSymbolDefId of the same page. The strings go through
// StringTable::Load, the controls through GetDlgItem.
constexpr unsigned kDxfSavePage1PointsText = 6024;
constexpr unsigned kDxfSavePage1BlocksText = 6025;
constexpr unsigned kDxfSavePage1ScaleText = 6028;
constexpr unsigned kDxfSavePage1NoNamesText = 6029;
constexpr unsigned kDxfSavePage1DefinitionsText = 6033;
constexpr unsigned kDxfSavePage1VersionsText = 6037;
constexpr double kDxfSavePage1MinHeight = 0.005;

// Replaces the entries of drop list `id`. The old content is cleared first, so a second call does
// not double the entries. A missing control, or one that is not a combo box, gives a null cast and
// is left alone.
void DxfSavePage1Fill(kxw::Wnd& page, int id, const QStringList& entries)
{
    auto* box = dynamic_cast<kxw::ComboBox*>(page.GetDlgItem(id));
    if (!box)
        return;
    box->ResetContent();
    for (const QString& entry : entries)
        box->AddString(entry);
}
} // namespace

KXW_REGISTER_RESOURCES(KxDxfSavePage1)
{
    using P = KxDxfSavePage1;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(P::kTemplateId, u"Allgemein")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(230, 157)
                    .label(-1, u"&DXF-Datei")
                    .at(7, 9, 60, 8)
                    .edit(P::kFileId, u"", kxw::Opt{kxw::ws::EsReadOnly, 0})
                    .at(70, 7, 153, 12)
                    .label(-1, u"&Speichern als")
                    .at(7, 27, 60, 8)
                    .dropList(P::kFormatId)
                    .at(70, 25, 153, 60)
                    .label(-1, u"&Ausgeben als")
                    .at(7, 45, 60, 8)
                    .dropList(P::kExportModeId)
                    .at(70, 43, 153, 60)
                    .label(P::kTextHeightLabelId, u"&Texthöhe (m)")
                    .at(7, 63, 60, 8)
                    .edit(P::kTextHeightId, u"")
                    .at(70, 61, 40, 12)
                    .label(P::kHeightTextId, u"")
                    .at(115, 63, 108, 8)
                    .check(P::kSplitLayersId, u"Unterscheide &Elementlayer S / P")
                    .at(7, 79, 216, 10)
                    .label(-1, u"&Layerdefinitionen (Farbe, Linienart) ausgeben")
                    .at(7, 97, 150, 8)
                    .dropList(P::kLayerDefId)
                    .at(160, 95, 63, 60)
                    .label(-1, u"Symbol&definitionen ausgeben")
                    .at(7, 115, 150, 8)
                    .dropList(P::kSymbolDefId)
                    .at(160, 113, 63, 60)
                    .check(P::kZeroZId, u"Alle &Z-Werte auf Null setzen")
                    .at(7, 135, 216, 10));
}

KXW_MAP(KxDxfSavePage1, KxPropertyPage)
    .onControl(kxm::CBN_SELCHANGE, KxDxfSavePage1::kExportModeId, &KxDxfSavePage1::OnExportMode)
    .onControl(kxm::EN_CHANGE, KxDxfSavePage1::kTextHeightId, &KxDxfSavePage1::OnTextHeight);

KxDxfSavePage1::KxDxfSavePage1(KxDxfSaveSheet& sheet) : KxPropertyPage(kTemplateId), m_sheet(sheet) {}

QString KxDxfSavePage1::HeightText(const QString& text)
{
    const double height = text.trimmed().toDouble();
    if (height < kDxfSavePage1MinHeight)
        return kxw::StringTable::Load(kDxfSavePage1NoNamesText);
    return kxw::Format(kxw::StringTable::Load(kDxfSavePage1ScaleText), height);
}

bool KxDxfSavePage1::OnInitDialog()
{
    // The drop lists are filled before the base class's OnInitDialog, because DDX_CBIndex selects
    // by position and an empty box has nothing to select. m_format is the bare position in this
    // '|' separated string, so reordering the string changes the meaning of stored settings.
    DxfSavePage1Fill(*this, kFormatId, kxw::StringTable::Load(kDxfSavePage1VersionsText).split(u'|'));
    // The order is fixed by the code: index 0 must be points and 1 blocks, since ApplyExportMode
    // and KxDxfSaveSheet compare m_exportMode with these numbers.
    DxfSavePage1Fill(*this, kExportModeId,
                     {kxw::StringTable::Load(kDxfSavePage1PointsText), kxw::StringTable::Load(kDxfSavePage1BlocksText)});
    // Both definition lists share one string, whose first part must stay the "all" choice, because
    // DoDataExchange maps position 0 to mode 1.
    const QStringList definitions = kxw::StringTable::Load(kDxfSavePage1DefinitionsText).split(u'|');
    DxfSavePage1Fill(*this, kLayerDefId, definitions);
    DxfSavePage1Fill(*this, kSymbolDefId, definitions);
    const bool focus = KxPropertyPage::OnInitDialog();
    SetTextOf(kHeightTextId, kxw::Format(kxw::StringTable::Load(kDxfSavePage1ScaleText), GetTextHeight()));
    // Remembers the starting text, so a change notification that brings the same text is ignored
    // by OnTextHeight.
    m_lastHeight = m_textHeight;
    ApplyExportMode(m_exportMode);
    return focus;
}

void KxDxfSavePage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFileId, m_fileName);
    kxw::DDX_CBIndex(dx, kFormatId, m_format);
    kxw::DDX_CBIndex(dx, kExportModeId, m_exportMode);
    kxw::DDX_Text(dx, kTextHeightId, m_textHeight);
    kxw::DDX_Check(dx, kSplitLayersId, m_splitLayers);
    kxw::DDX_Check(dx, kZeroZId, m_zeroZ);
    // Entry 0 ("Alle") is 1, entry 1 ("Nur benutzte") 0.
    int layers = m_layerDefMode == 1 ? 0 : 1;
    int symbols = m_symbolDefMode == 1 ? 0 : 1;
    kxw::DDX_CBIndex(dx, kLayerDefId, layers);
    kxw::DDX_CBIndex(dx, kSymbolDefId, symbols);
    // The positions are turned back into modes only when data is read from the controls. Position
    // 0 gives mode 1 and position 1 gives mode 0; a box without a selection (-1) also gives mode
    // 1, the default of both members.
    if (dx.m_bSaveAndValidate) {
        m_layerDefMode = layers <= 0 ? 1 : 0;
        m_symbolDefMode = symbols <= 0 ? 1 : 0;
    }
}

// The control values must reach the members here, since KxDxfSaveSheet::OnOK calls this for the
// active page and reads m_exportMode straight afterwards. A failed exchange returns false before
// the base class is asked.
bool KxDxfSavePage1::OnKillActive()
{
    return UpdateData(true) && KxPropertyPage::OnKillActive();
}

void KxDxfSavePage1::OnExportMode()
{
    ApplyExportMode(GetIndexOf(kExportModeId));
}

// Shows the name height and layer controls for points only, then stores the mode and has the sheet
// add or remove the attribute page. During start-up the sheet ignores that last call, as its
// constructor has already chosen the pages.
void KxDxfSavePage1::ApplyExportMode(int mode)
{
    for (const int id : {kTextHeightId, kTextHeightLabelId, kHeightTextId, kSplitLayersId})
        if (kxw::Wnd* control = GetDlgItem(id))
            control->ShowWindow(mode == 0 ? kxm::SW_SHOW : kxm::SW_HIDE);
    m_exportMode = mode < 0 ? 0 : mode;
    m_sheet.ShowAttributePage(m_exportMode == 1);
}

void KxDxfSavePage1::OnTextHeight()
{
    const QString text = GetTextOf(kTextHeightId);
    // SetTextOf below can raise EN_CHANGE again. Comparing with the last text, which is stored
    // before the field is changed, ends that chain.
    if (text == m_lastHeight)
        return;
    m_lastHeight = text;
    // A negative height is replaced in the field: "-1" becomes "0.00". HeightText still gets the
    // old text, but both values lie below the minimum and give the same string.
    if (text.trimmed().toDouble() < 0.0)
        SetTextOf(kTextHeightId, QStringLiteral("0.00"));
    SetTextOf(kHeightTextId, HeightText(text));
}
