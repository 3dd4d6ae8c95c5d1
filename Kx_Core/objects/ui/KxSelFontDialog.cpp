// KxSelFontDialog: the slot, slant and width factor of a text and the preview of the slot's font.

#include "objects/ui/KxSelFontDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxNumberField.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "objects/KxDrawFont.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "objects/KxDrawFontAssignDecision.h"
#include "objects/KxDrawFontChoiceDecision.h"
#include "objects/ui/KxDrawFontDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <QWidget>

KXW_REGISTER_RESOURCES(KxSelFontDialog)
{
    using namespace kxw::tpl;
    using D = KxSelFontDialog;
    // The preview picture is created hidden: it supplies the rectangle, and PaintPreview draws
    // into that area of the dialog itself.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Schrifttyp wählen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(200, 112)
                    .label(-1, u"&Schrift Nr.")
                    .at(7, 9, 60, 8)
                    .edit(D::kSlotEdit)
                    .at(70, 7, 30, 12)
                    .spin(D::kSlotSpin, Style(kxw::ws::UdsSetBuddyInt | kxw::ws::UdsAlignRight | kxw::ws::UdsArrowKeys))
                    .at(100, 7, 10, 12)
                    .button(D::kSettings, u"&Einstellungen...")
                    .at(120, 7, 73, 14)
                    .label(-1, u"&Neigung (°)")
                    .at(7, 27, 60, 8)
                    .edit(D::kSlantEdit)
                    .at(70, 25, 40, 12)
                    .label(-1, u"&Dehnungsfaktor")
                    .at(7, 43, 60, 8)
                    .edit(D::kWidthEdit)
                    .at(70, 41, 40, 12)
                    .picture(D::kPreview, kxw::ws::SsBlackFrame, Hidden)
                    .at(7, 60, 186, 26)
                    .defButton(IDOK, u"OK")
                    .at(43, 92, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(107, 92, 50, 14));
}

// The three edit fields share one handler, which reads them all again, so it does not matter which
// of them changed.
KXW_MAP(KxSelFontDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxSelFontDialog::kSlotEdit, &KxSelFontDialog::OnChange)
    .onControl(kxm::EN_CHANGE, KxSelFontDialog::kSlantEdit, &KxSelFontDialog::OnChange)
    .onControl(kxm::EN_CHANGE, KxSelFontDialog::kWidthEdit, &KxSelFontDialog::OnChange)
    .onCommand(KxSelFontDialog::kSettings, &KxSelFontDialog::OnSettings);

// The values are kept as text from here on and are rounded by it: a slant of 12.34 becomes "12.3"
// and a width factor of 1.23456 becomes "1.235". GetValues returns these rounded numbers even if
// nothing was edited. The position is copied, so the pointer need not outlive the constructor.
KxSelFontDialog::KxSelFontDialog(int slot, const double values[2], const QPoint* position, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_nSlot(slot), m_strSlant(kxw::Format(QStringLiteral("%.1f"), values[0])),
      m_strWidth(kxw::Format(QStringLiteral("%.3f"), values[1])), m_bHasPos(position != nullptr)
{
    if (position) m_ptPos = *position;
}

KxSelFontDialog::~KxSelFontDialog() = default;

// Reads the stored texts and not the controls, so it can be called after DoModal has returned.
int KxSelFontDialog::GetValues(double values[2]) const
{
    values[0] = GetDouble(m_strSlant, 0, 0, 1);
    values[1] = GetDouble(m_strWidth, 0, 0, 1);
    return m_nSlot;
}

// Gives 0 until OnInitDialog has created the preview font, as the kind of a slot is known through
// that font.
int KxSelFontDialog::IsVectorSlot() const
{
    return m_pFont && !m_pFont->IsDeviceFont(m_nSlot) ? 1 : 0;
}

// The preview font must exist before the paint filter is installed and before OnChange runs, since
// both ask it about the slot.
bool KxSelFontDialog::OnInitDialog()
{
    if (m_bHasPos) SetTopLeft(m_ptPos.x(), m_ptPos.y(), nullptr);
    KxDialog::OnInitDialog();
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSlotSpin)) {
        spin->SetRange(0, 9);
        spin->SetPos(m_nSlot);
    }
    m_pFont = std::make_unique<KxDrawFont>(0);
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintPreview(painter); }, false);
    // Filling the fields and setting the spin control can already report changes. OnChange ignores
    // them up to this point, because the fields may be half filled and the font is missing.
    m_bInitialized = true;
    // Called once by hand to enable or disable slant and width factor for the initial slot.
    OnChange();
    return true;
}

// The slot is held to 0 to 9 here as well as in OnChange: OnChange skips an invalid number
// silently while it is typed, whereas the exchange refuses it, and OnOK then stays in the dialog.
void KxSelFontDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kSlotEdit, m_nSlot);
    kxw::DDV_MinMaxInt(dx, m_nSlot, 0, 9);
    // Letters would give the text a slant or a width factor of 0.
    DDX_Number(dx, kSlantEdit, m_strSlant, 1);
    DDX_Number(dx, kWidthEdit, m_strWidth, 1);
}

// Takes the fields over while the user types. With a slot such as "12", or with an empty field, it
// returns before anything is stored, so the last valid slot stays in effect and the preview keeps
// showing it.
void KxSelFontDialog::OnChange()
{
    if (!m_bInitialized) return;
    int error = 0;
    const QString text = GetDlgItemText(kSlotEdit);
    const auto slot = GetInt(text, 0, 0, &error);
    if (error || text.trimmed().isEmpty() || slot < 0 || slot > 9) return;
    m_nSlot = int(slot);
    m_strSlant = GetDlgItemText(kSlantEdit);
    m_strWidth = GetDlgItemText(kWidthEdit);
    // A device font takes neither slant nor width factor, so both fields are disabled for it.
    // Their texts stay, and GetValues still returns them.
    const bool vector = IsVectorSlot() != 0;
    if (kxw::Wnd* slant = GetDlgItem(kSlantEdit)) slant->EnableWindow(vector);
    if (kxw::Wnd* width = GetDlgItem(kWidthEdit)) width->EnableWindow(vector);
    Invalidate();
}

void KxSelFontDialog::OnSettings()
{
    KxDrawFontDialog assign(m_nSlot, this);
    if (assign.DoModal() != IDOK) return;
    // A new preview font reads the new assignments.
    m_pFont = std::make_unique<KxDrawFont>(0);
    // The new assignment can change the kind of the current slot. If it turns from a device font
    // into a vector font, this call enables slant and width factor and repaints the preview.
    OnChange();
}

// The application's drawing fonts are attached again once the input has been accepted. Services
// and fonts are both tested, so the dialog also works where they are not set up.
void KxSelFontDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (KxCoreServices::IsInstalled())
        if (KxDrawFont* fonts = KxCoreServices::Get().GetDrawFonts()) fonts->AttachFonts();
    EndDialog(IDOK);
}

// Runs inside the dialog's paint. Clip, font and pen are changed between save and restore, so that
// nothing painted later inherits them.
void KxSelFontDialog::PaintPreview(QPainter& painter)
{
    const kxw::Wnd* frame = GetDlgItem(kPreview);
    if (!frame || !m_pFont) return;
    // The frame's rectangle is in screen coordinates, while the painter works in those of the
    // dialog.
    const QRect box = ScreenToClient(frame->GetWindowRect());
    if (box.isEmpty()) return;
    painter.save();
    painter.setClipRect(box);
    painter.fillRect(box, GetWidget()->palette().button());
    // The sample's height follows from the frame: a box 46 high gives 46 * 0.75 / 1.38 = 25.
    const int h = int(box.height() * 0.75 / 1.38);
    if (IsVectorSlot()) {
        kxw::DC dc(&painter);
        const QPen oldPen = dc.SelectPen(QPen(Qt::black, 1));
        m_pFont->SetFontType(m_nSlot);
        // SetStyle takes the width factor first and the slant second, the reverse of the order in
        // GetValues.
        m_pFont->SetStyle(GetDouble(m_strWidth, 0, 0, 1), GetDouble(m_strSlant, 0, 0, 1));
        KxDrawFontDialog::DrawVectorSample(dc, *m_pFont, QPoint(box.center().x(), box.top() + 1), h);
        // The old pen is selected again before the device context, which draws through the same
        // painter, goes out of scope.
        dc.SelectPen(oldPen);
    } else {
        painter.setFont(KxDrawFontDialog::SampleFont(m_pFont->GetName(m_nSlot), box.height()));
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, KxDrawFontDialog::SampleText());
    }
    painter.restore();
}

// Connects the two font decisions with their dialogs; both dialogs run without a parent window.
void KxCoreInstallDrawFontDecisionDialogs()
{
    KxDecisionDialogs::Install<KxDrawFontChoiceDecision>([](KxDrawFontChoiceDecision& decision) {
        const double values[2] = {decision.slant, decision.widthFactor};
        // The position is passed by address when the decision has one; null leaves the dialog
        // where it would open by itself.
        KxSelFontDialog dialog(decision.slot, values, decision.hasPosition ? &decision.position : nullptr, nullptr);
        // On cancel the decision keeps its values, since slot, slant and width factor are written
        // back after OK alone.
        if (dialog.DoModal() != IDOK) return false;
        double chosen[2] = {0.0, 0.0};
        decision.slot = dialog.GetValues(chosen);
        decision.slant = chosen[0];
        decision.widthFactor = chosen[1];
        return true;
    });
    KxDecisionDialogs::Install<KxDrawFontAssignDecision>([](KxDrawFontAssignDecision& decision) {
        KxDrawFontDialog dialog(decision.slot, nullptr);
        return dialog.DoModal() == IDOK;
    });
}
