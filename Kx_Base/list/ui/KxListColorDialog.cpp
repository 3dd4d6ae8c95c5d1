// KxListColorDialog: template 2850, the choice between "Verschiedene", "Von Layer" and "Individuell",
// and the swatch of the individual colour.

#include "list/ui/KxListColorDialog.h"

#include "list/ui/KxListClickFilter.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxStrings.h"

#include <QColorDialog>
#include <QPalette>
#include <QWidget>

using namespace kxw::tpl;

namespace
{
constexpr unsigned kChoiceTextsId = 2850;
constexpr std::int64_t kVariousData = -1;
constexpr std::int64_t kByLayerData = 0;
constexpr std::int64_t kIndividualData = 1;

QColor ColourOf(std::uint32_t colorref)
{
    // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255. Bits above 23 are
    // ignored, so a cell value with bit 30 set may be passed as well.
    return QColor(int(colorref & 0xFF), int((colorref >> 8) & 0xFF), int((colorref >> 16) & 0xFF));
}

std::uint32_t ColorrefOf(const QColor& colour)
{
    return std::uint32_t(colour.red()) | std::uint32_t(colour.green()) << 8 | std::uint32_t(colour.blue()) << 16;
}
} // namespace

KXW_REGISTER_RESOURCES(KxListColorDialog)
{
    // OnInitDialog picks these parts by position (0, 1, 2), so their order must stay.
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(kChoiceTextsId), QStringLiteral("Verschiedene|Von Layer|Individuell"));
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxListColorDialog::kTemplateId, u"Farbe")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(150, 50)
                    .dropList(KxListColorDialog::kChoiceId, TabStop)
                    .at(7, 7, 80, 60)
                    .picture(KxListColorDialog::kSwatchId, kxw::ws::SsBlackFrame, Hidden)
                    .at(95, 7, 48, 12)
                    .defButton(IDOK, u"OK")
                    .at(38, 29, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(93, 29, 50, 14));
}

// Splits the cell value: 0x400000FF gives an individual colour with m_crColor 0xFF, while
// 0x000000FF gives the layer's colour and still keeps 0xFF as the colour to start from.
KxListColorDialog::KxListColorDialog(const QString& caption, unsigned value, int various, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent),
      m_strCaption(caption),
      m_bVarious(various ? 1 : 0),
      m_bByLayer((value & kIndividualBit) ? 0 : 1),
      m_crColor(value & 0xFFFFFF)
{
}

unsigned KxListColorDialog::GetValue() const
{
    // With the layer's colour chosen, the colour bits are returned too and only bit 30 is clear,
    // so 0x400000FF becomes 0x000000FF.
    return m_crColor | (m_bByLayer ? 0 : kIndividualBit);
}

void KxListColorDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Control(dx, kChoiceId, m_Choice);
    kxw::DDX_Control(dx, kSwatchId, m_Swatch);
}

bool KxListColorDialog::OnInitDialog()
{
    const bool result = KxDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    const QString texts = kxw::LoadString(kChoiceTextsId);
    // Each entry carries its meaning as item data, because its position shifts by one when
    // "Verschiedene" is left out.
    if (m_bVarious)
        m_Choice.SetItemData(m_Choice.AddString(StrPart(texts, 0, u'|')), kVariousData);
    m_Choice.SetItemData(m_Choice.AddString(StrPart(texts, 1, u'|')), kByLayerData);
    m_Choice.SetItemData(m_Choice.AddString(StrPart(texts, 2, u'|')), kIndividualData);
    // Without "Verschiedene" the second entry is "Individuell".
    m_Choice.SetCurSel(m_bVarious || m_bByLayer ? 0 : 1);
    // The filter belongs to the swatch's widget, so nothing here deletes it. The swatch must
    // already be bound to its control at this point.
    new KxListClickFilter(m_Swatch.GetWidget(), [this] { OnSwatchClicked(); });
    UpdateSwatch();
    return result;
}

void KxListColorDialog::OnChoiceChanged()
{
    const std::int64_t data = m_Choice.GetItemData(m_Choice.GetCurSel());
    m_bVarious = data == kVariousData ? 1 : 0;
    // Choosing "Verschiedene" leaves m_bByLayer as it was; the swatch and the click handler
    // therefore test both flags.
    if (!m_bVarious)
        m_bByLayer = data == kByLayerData ? 1 : 0;
    UpdateSwatch();
}

void KxListColorDialog::UpdateSwatch()
{
    const bool individual = !m_bVarious && !m_bByLayer;
    m_Swatch.ShowWindow(individual ? kxm::SW_SHOWNORMAL : kxm::SW_HIDE);
    if (individual)
        FillWithColour(m_Swatch, m_crColor);
}

void KxListColorDialog::OnSwatchClicked()
{
    if (m_bVarious || m_bByLayer)
        return;
    // The choice works on a copy, so a cancelled dialog leaves m_crColor unchanged.
    std::uint32_t colour = m_crColor;
    if (!ChooseColour(&colour, this))
        return;
    m_crColor = colour & 0xFFFFFF;
    UpdateSwatch();
}

void KxListColorDialog::OnOK()
{
    // "Verschiedene" keeps the dialog open: there is no single value to give back.
    if (m_bVarious)
        return;
    KxDialog::OnOK();
}

int KxListColorDialog::ChooseColour(std::uint32_t* colour, kxw::Wnd* parent)
{
    kxw::FileDialogRecord record;
    record.kind = kxw::FileDialogRecord::Kind::Colour;
    record.colour = *colour;
    QWidget* owner = parent ? parent->GetWidget() : nullptr;
    // The lambda writes its result into record by reference and returns false on cancel, which
    // QColorDialog reports as an invalid colour. The caller's colour is written only after a
    // confirmed choice, and its bits above 23 do not come back.
    const bool chosen = kxw::ModalLoop::FileDialog(record, [&record, owner] {
        const QColor picked = QColorDialog::getColor(ColourOf(record.colour), owner);
        if (!picked.isValid())
            return false;
        record.colour = ColorrefOf(picked);
        return true;
    });
    if (!chosen)
        return 0;
    *colour = record.colour;
    return 1;
}

void KxListColorDialog::FillWithColour(kxw::Wnd& control, std::uint32_t colour)
{
    QWidget* widget = control.GetWidget();
    if (!widget)
        return;
    // The widget's own palette is changed and set again, so its other roles keep their colours.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ColourOf(colour));
    widget->setPalette(palette);
    // Without auto fill a label does not paint its Window colour, and the new palette would not
    // show.
    widget->setAutoFillBackground(true);
    widget->update();
}

// In Win32 a selection made by the program sends no CBN_SELCHANGE, which is why OnInitDialog calls
// UpdateSwatch itself.
KXW_MAP(KxListColorDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxListColorDialog::kChoiceId, &KxListColorDialog::OnChoiceChanged);
