/*
 * Chooses the fonts for two slots, 0 for the header line and 1 for the text below it. Each slot
 * has its own stored font, or borrows the view's font; the header can also follow the text. The
 * controls show one slot at a time through m_current and two flags, StoreSlot moving them into the
 * slot's arrays and ShowSlot bringing them back. A handler therefore stores before it switches
 * slot or flags, and shows afterwards. On leaving, printed line heights are compared with those
 * measured at the start, and a difference requests a new layout.
 */
#include "print/ui/KxPrintDlg4.h"

#include "framework/ui/KxFontDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxBeep.h"
#include "platform/KxResourceRegistry.h"
#include "print/ui/KxPrintDialog.h"
#include "utilities/KxFrameworkText.h"

#include <QFontMetrics>
#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
constexpr int kSlotId = 1511;
constexpr int kAsTextId = 1512;
constexpr int kAsViewId = 1513;
constexpr int kFontBoxId = 1514;
constexpr int kSizeSpinId = 1515;
constexpr int kSizeTextId = 1516;
constexpr int kBoldIdPrintDlg4 = 1517;
constexpr int kSampleIdPrintDlg4 = 1518;
const QString kSampleTextPrintDlg4 = QStringLiteral("AaBbCcDd...Zz");
} // namespace

KXW_REGISTER_RESOURCES(KxPrintDlg4)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxPrintDlg4::kTemplateId, u"Schrift").font(u"Microsoft Sans Serif", 8).size(250, 150)
                    .dropList(kSlotId)
                    .check(kAsTextId, u"&Wie Textschrift")
                    .check(kAsViewId, u"Wie &Ansicht")
                    .label(-1, u"Schrift-Typ").combo(kFontBoxId)
                    .label(-1, u"kleiner").spin(kSizeSpinId, Style(ws::UdsHorz)).label(-1, u"größer")
                    .label(kSizeTextId, u"9")
                    .check(kBoldIdPrintDlg4, u"&Fettschrift (falls vorhanden)")
                    .group(-1, u"Beispiel").label(kSampleIdPrintDlg4, u"AaBbCcDd...Zz").end());
}

KxPrintDlg4::KxPrintDlg4() : KxPropertyPage(kTemplateId) {}

// ---- fonts of the slotBox --------------------------------------------------------------------------------

KxPrintDlg4::FontChoice KxPrintDlg4::OwnFont(int slot) const
{
    return {m_FontName[slot], m_FontSize[slot], m_Bold[slot], m_FontType[slot]};
}

KxPrintDlg4::FontChoice KxPrintDlg4::ViewFont() const
{
    return {m_ViewFontName, m_nViewFontSize, m_bViewFontBold, 3};
}

// The view setting counts only while a view font is available; otherwise the slot's own font is
// used.
KxPrintDlg4::FontChoice KxPrintDlg4::TextFont() const
{
    return m_AsView[1] && m_bViewFont ? ViewFont() : OwnFont(1);
}

// Following the text takes precedence and is resolved in turn: if the text uses the view's font, a
// header that follows the text gets the view's font too.
KxPrintDlg4::FontChoice KxPrintDlg4::GetHeaderFont() const
{
    if (m_AsText[0])
        return TextFont();
    if (m_AsView[0] && m_bViewFont)
        return ViewFont();
    return OwnFont(0);
}

// Judges the slot on display by its working flags, not by the arrays. A view flag without a view
// font still means an own font.
bool KxPrintDlg4::UsesOwnFont() const
{
    return !m_bAsText && !(m_bAsView && m_bViewFont);
}

// ---- page life -----------------------------------------------------------------------------------------

bool KxPrintDlg4::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    // Puts the page's own font box in place of the template's combo box; it has to happen before
    // the font families are listed in it.
    ReplaceControl(kFontBoxId, &m_FontBox, ws::Child | ws::Visible | ws::VScroll | ws::TabStop | ws::CbsDropDown
                                               | ws::CbsSort | ws::CbsAutoHScroll | ws::CbsHasStrings);
    m_FontBox.EnumFontFamilies();
    m_FontType[0] = m_FontType[1] = 3;
    m_nSlot = 1;
    // Starting heights for the comparison in OnKillActive, measured before the user can change
    // anything on the page.
    for (int slot = 0; slot < 2; ++slot)
        m_nPrinterHeight[slot] = PrinterLineHeight(slot);
    if (auto* slotBox = dynamic_cast<ComboBox*>(GetDlgItem(kSlotId))) {
        slotBox->ResetContent();
        for (const QString& text :
             kxframework::Text(1519, QStringLiteral("Schrift für Kopfzeile|Schrift für nachfolgenden Text")).split(u'|'))
            slotBox->AddString(text);
        slotBox->SetCurSel(m_nSlot);
    }
    // With no view font there is nothing to borrow, so the check box disappears and its flag is
    // cleared.
    if (!m_bViewFont) {
        if (Wnd* asView = GetDlgItem(kAsViewId))
            asView->ShowWindow(kxm::SW_HIDE);
        m_bAsView = 0;
    }
    return result;
}

void KxPrintDlg4::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    // Bold is the only value exchanged here. Name and type are read from the font box in
    // StoreSlot, and the size is kept in m_current by the spin handler.
    DDX_Check(dx, kBoldIdPrintDlg4, m_current.bold);
}

bool KxPrintDlg4::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    m_bAsText = m_AsText[m_nSlot];
    m_bAsView = m_AsView[m_nSlot];
    // Fills the controls before RefreshSample, which begins by storing them; in the other order,
    // old control contents would end up in the slot.
    ShowSlot();
    RefreshSample();
    return result;
}

bool KxPrintDlg4::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive())
        return false;
    // PrinterLineHeight measures the stored arrays, so the font on display has to be written there
    // first.
    StoreSlot();
    bool changed = false;
    for (int slot = 0; slot < 2; ++slot)
        changed = PrinterLineHeight(slot) != m_nPrinterHeight[slot] || changed;
    if (changed)
        if (auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet()))
            sheet->UpdatePageSelect();
    return true;
}

// ---- slotBox ---------------------------------------------------------------------------------------------

void KxPrintDlg4::StoreSlot()
{
    UpdateData(true);
    // The text slot cannot follow itself. Where both flags are set, following the text wins over
    // the view.
    if (m_nSlot == 1)
        m_bAsText = 0;
    if (m_bAsText)
        m_bAsView = 0;
    const bool ownFont = UsesOwnFont();
    // A borrowed font is not written to the slot. The slot's own choice survives and returns when
    // the check box is cleared.
    if (ownFont) {
        m_current.name = m_FontBox.GetTheText();
        m_current.type = int(m_FontBox.GetType());
        m_FontName[m_nSlot] = m_current.name;
        m_FontType[m_nSlot] = m_current.type;
        m_FontSize[m_nSlot] = m_current.size;
        m_Bold[m_nSlot] = m_current.bold;
    }
    m_AsText[m_nSlot] = m_nSlot == 0 ? m_bAsText : 0;
    // Without a view font the stored setting is left alone here, so the cleared working flag does
    // not overwrite it.
    if (m_bViewFont)
        m_AsView[m_nSlot] = m_bAsView;
}

void KxPrintDlg4::ShowSlot()
{
    // m_current receives the font that is in effect, own or borrowed, so display and sample use
    // the same one.
    if (m_bAsView && m_bViewFont)
        m_current = ViewFont();
    else if (m_bAsText && m_nSlot == 0)
        m_current = TextFont();
    else
        m_current = OwnFont(m_nSlot);
    UpdateData(false);
    SetCheckOf(kAsTextId, m_bAsText);
    SetCheckOf(kAsViewId, m_bAsView);
    if (Wnd* asText = GetDlgItem(kAsTextId))
        asText->EnableWindow(m_nSlot == 0);
    m_FontBox.SetTheText(m_current.name, 0);
    // A borrowed font cannot be edited here; name, size and bold are open only for an own font.
    const bool own = UsesOwnFont();
    for (int id : {kFontBoxId, kSizeSpinId, kBoldIdPrintDlg4})
        if (Wnd* item = GetDlgItem(id))
            item->EnableWindow(own);
}

void KxPrintDlg4::OnSlotChange()
{
    auto* slotBox = dynamic_cast<ComboBox*>(GetDlgItem(kSlotId));
    const int chosen = slotBox ? slotBox->GetCurSel() : m_nSlot;
    if (chosen == m_nSlot || chosen < 0 || chosen > 1)
        return;
    // Has to run while m_nSlot still names the old slot, or its font would be written into the new
    // one.
    StoreSlot();
    m_nSlot = chosen;
    m_bAsText = m_AsText[m_nSlot];
    m_bAsView = m_AsView[m_nSlot];
    ShowSlot();
    RefreshSample();
}

void KxPrintDlg4::OnAsView()
{
    // Saves the own font before the flag changes. With an own size of 10 and a view size of 8,
    // checking shows 8 and unchecking brings back 10.
    StoreSlot();
    m_bAsView = !m_bAsView;
    if (m_bAsView)
        m_bAsText = 0;
    m_AsView[m_nSlot] = m_bAsView;
    m_AsText[m_nSlot] = m_bAsText;
    ShowSlot();
    RefreshSample();
}

void KxPrintDlg4::OnAsText()
{
    StoreSlot();
    // Toggles for the header only; in the text slot the flag stays 0. Setting it clears the view
    // flag, as the two exclude each other.
    m_bAsText = m_nSlot == 0 ? !m_bAsText : 0;
    if (m_bAsText)
        m_bAsView = 0;
    m_AsText[m_nSlot] = m_bAsText;
    m_AsView[m_nSlot] = m_bAsView;
    ShowSlot();
    RefreshSample();
}

void KxPrintDlg4::OnFontChosen()
{
    RefreshSample();
}

// ---- sample and size -----------------------------------------------------------------------------------

QFont KxPrintDlg4::ScreenFont(int size) const
{
    const int dpi = m_pApp ? m_pApp->GetScreenResolution(2) : 96;
    QFont font(m_current.name);
    // Converts points to pixels, dropping fractions: 9 points at 96 dpi give 9 * 96 / 72 = 12. The
    // lower bound of 1 is needed because Qt does not accept a pixel size of 0.
    font.setPixelSize(std::max(1, size * dpi / 72));
    font.setWeight(m_current.bold ? QFont::Bold : QFont::Normal);
    font.setFixedPitch(true);
    return font;
}

std::pair<int, int> KxPrintDlg4::MeasureOnScreen(int size) const
{
    const QFontMetrics metrics(ScreenFont(size));
    return {metrics.averageCharWidth(), metrics.height() + metrics.leading()};
}

void KxPrintDlg4::RefreshSample()
{
    // Before initialisation the controls hold nothing worth storing, and StoreSlot would copy it
    // into the slot.
    if (!IsInitialised())
        return;
    StoreSlot();
    ShowSlot();
    m_sampleFont = ScreenFont(m_current.size);
    std::tie(m_nCharWidth, m_nLineHeight) = MeasureOnScreen(m_current.size);
    ShowSize();
}

void KxPrintDlg4::ShowSize()
{
    const auto measure = [this](int size) { return MeasureOnScreen(size); };
    // Only the label is limited to the permitted range; m_current.size itself is not changed.
    SetTextOf(kSizeTextId, KxFontDialog::SizeLabel(std::clamp(m_current.size, kMinSize, kMaxSize), measure));
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(kSizeSpinId))) {
        spin->SetRange(kMinSize, kMaxSize);
        spin->SetPos(m_current.size);
    }
    if (Wnd* sample = GetDlgItem(kSampleIdPrintDlg4)) {
        sample->SetFont(m_sampleFont);
        sample->SetWindowText(kSampleTextPrintDlg4);
    }
}

void KxPrintDlg4::OnSizeSpin(NMHDR* header, LRESULT* result)
{
    *result = 1; // the position is set by the size display
    if (!IsInitialised())
        return;
    // The notification's header is the first member of NMUPDOWN, so the pointer can be converted
    // to reach the direction in iDelta.
    const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
    const int next = KxFontDialog::StepSize(m_current.size, updown->iDelta,
                                            [this](int size) { return MeasureOnScreen(size); });
    // Zero means there is no further size in that direction; the size stays and a warning sounds.
    if (!next) {
        Beep::Current().MessageBeep(MB_ICONWARNING);
        return;
    }
    m_current.size = next;
    // Written straight to the slot's own size, which fits because ShowSlot enables the spin only
    // for an own font.
    m_FontSize[m_nSlot] = next;
    m_sampleFont = ScreenFont(next);
    std::tie(m_nCharWidth, m_nLineHeight) = MeasureOnScreen(next);
    ShowSize();
}

int KxPrintDlg4::PrinterLineHeight(int slot) const
{
    // With no measuring function every height is 0, so the comparison on leaving finds no change.
    if (!m_printerMeasure)
        return 0;
    return m_printerMeasure(m_FontName[slot], m_FontSize[slot], m_Bold[slot]);
}

// A font choice and the bold check box share one handler, since RefreshSample reads both again
// anyway.
KXW_MAP(KxPrintDlg4, KxPropertyPage)
    .onControl(kxm::CBN_SELCHANGE, kSlotId, &KxPrintDlg4::OnSlotChange)
    .onControl(kxm::BN_CLICKED, kAsViewId, &KxPrintDlg4::OnAsView)
    .onControl(kxm::BN_CLICKED, kAsTextId, &KxPrintDlg4::OnAsText)
    .onControl(kxm::CBN_SELENDOK, kFontBoxId, &KxPrintDlg4::OnFontChosen)
    .onControl(kxm::BN_CLICKED, kBoldIdPrintDlg4, &KxPrintDlg4::OnFontChosen)
    .onNotify(kSizeSpinId, kxm::UDN_DELTAPOS, &KxPrintDlg4::OnSizeSpin);
