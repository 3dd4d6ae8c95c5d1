// KxElementsDialog: the object pick list of a project view.

#include "project/ui/KxElementsDialog.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/KxCoorInteractionTexts.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace
{
// Messages from the dialog to its view: the highlight has to be redrawn, a pick was made, the
// dialog is finished. The redraw message carries 0 while the user moves through the rows and 1
// once OK or cancel has settled the choice.
constexpr unsigned kElementsRedraw = 1055;
constexpr unsigned kElementsPicked = 1056;
constexpr unsigned kElementsEnded = 1057;
/// Bit position of the kind in a row's key.
constexpr int kElementsKindShift = 60;
} // namespace

// The list is only a placeholder here; OnInitDialog creates the KxListCtrl under the same id. The
// layout is 150 units wide: the list leaves a margin of 4 on both sides (4 + 142 + 4), and the
// button of 50 is centred at (150 - 50) / 2 = 50.
KXW_REGISTER_RESOURCES(KxElementsDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxElementsDialog::kTemplateId, u"Objektauswahl")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(150, 88)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(KxElementsDialog::kListId, kxw::Kind::ListView)
                    .at(4, 4, 142, 60)
                    .defButton(IDOK, u"OK")
                    .at(50, 69, 50, 14));
}

KXW_MAP(KxElementsDialog, KxDialog).on(kxm::ListClick, &KxElementsDialog::OnListClick);

KxElementsDialog::KxElementsDialog(KxCoorBase* base, kxw::Wnd* view, double x, double y, double distance,
                                   unsigned wanted)
    : KxDialog(kTemplateId, view), m_pBase(base), m_pView(view), m_dX(x), m_dY(y), m_dDistance(distance),
      m_nWanted(wanted)
{
    // The search has to come before Create, since OnInitDialog fills the list from m_found.
    // Without a project m_found stays empty and the click counts as free coordinates.
    if (m_pBase) m_found = KxCoorPickList::Search(*m_pBase, x, y, distance, wanted);
    if (m_found.size() > 1) {
        Create(kTemplateId, view);
        return;
    }
    if (m_found.size() == 1) {
        m_choice = m_found.front();
        m_pBase->ActivateItem(m_choice.kind, m_choice.index);
    }
    // Posted, not sent: the constructor is still running, so the view can't hold the pointer to
    // this dialog yet. The pick is posted before the end, so the view can read the choice before
    // it deletes the dialog.
    if (m_pView) m_pView->PostMessage(kElementsPicked, 0, 0);
    NotifyPickDone();
}

// Defined here because KxListCtrl is only forward declared in the header, and the unique_ptr needs
// the complete type to delete it.
KxElementsDialog::~KxElementsDialog() = default;

void KxElementsDialog::GetClickPos(double* x, double* y, double* v) const
{
    *x = m_dX;
    *y = m_dY;
    // v is read as well as written: a caller that passes 0 gets the catch distance, any other
    // value is kept. It must therefore be initialised before the call.
    if (*v == 0.0) *v = m_dDistance;
}

std::int64_t KxElementsDialog::GetPicked(unsigned* kind) const
{
    if (kind) *kind = m_choice.kind;
    return m_choice.index;
}

bool KxElementsDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    const int twoColumns = KxCoorPickList::IsTwoColumns(m_nWanted);
    if (GetWidget()) GetWidget()->setWindowTitle(KxCoorPickList::Caption(m_nWanted));
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kListId, this, nullptr)) return true;
    m_pList->SetTitle(
        kxcoorinteraction::Text(twoColumns ? kxcoorinteraction::kPickColumns2 : kxcoorinteraction::kPickColumns3), 1.0);
    // A row is handed over as one string, its columns joined by the separator that the list itself
    // names.
    const QString separator(QChar(m_pList->GetSeparator()));
    int row = 0;
    for (const KxCoorPickList::Candidate& c : m_found) {
        const QString text = KxCoorPickList::RowColumns(*m_pBase, c, m_nWanted).join(separator);
        // The key packs kind and index into 64 bits: kind 2 with index 5 gives 0x2000000000000005.
        // The upper 4 bits hold kinds from 0 to 15, the lower 60 bits a non-negative index.
        const std::uint64_t key = (std::uint64_t(c.kind) << kElementsKindShift) | std::uint64_t(c.index);
        m_pList->InsertItem(row++, text, key);
    }
    // The first row becomes the choice at once, so OK works without a click and the view has
    // something to highlight.
    ChooseRow(0);
    m_pList->SetFocus(0);
    return false;
}

void KxElementsDialog::ChooseRow(int row)
{
    if (row < 0 || row >= int(m_found.size())) return;
    if (m_pList && row < m_pList->GetItemCount()) {
        // The key says which object the row stands for: shifting 0x2000000000000005 right by 60
        // gives kind 2, masking the lower 60 bits gives index 5. Without a filled list the
        // candidate is taken from m_found by its position.
        const std::uint64_t key = m_pList->GetKey(row);
        m_choice.kind = unsigned(key >> kElementsKindShift);
        m_choice.index = std::int64_t(key & ((std::uint64_t(1) << kElementsKindShift) - 1));
    } else {
        m_choice = m_found[std::size_t(row)];
    }
    if (m_pView) m_pView->PostMessage(kElementsRedraw, 0, 0);
}

kxw::LRESULT KxElementsDialog::OnListClick(kxw::WPARAM code, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(code);
    if (click.row < 0) return 0;
    ChooseRow(click.row);
    // The clicked row has been chosen by now, so OnOK activates the object under the double click.
    if (click.kind == kxw::ListClick::DoubleClick) OnOK();
    return 0;
}

void KxElementsDialog::OnOK()
{
    if (m_bDone) return;
    // Candidates exist only if a project was searched, so m_pBase is set whenever m_found isn't
    // empty.
    if (!m_found.empty() && m_choice.index >= 0) {
        m_pBase->ActivateItem(m_choice.kind, m_choice.index);
        if (m_pView) m_pView->SendMessage(kElementsRedraw, 1, 0);
    }
    // Sent, so the view has dealt with the pick before the end is posted and the window is hidden.
    if (m_pView) m_pView->SendMessage(kElementsPicked, 0, 0);
    NotifyPickDone();
    if (GetWidget()) GetWidget()->hide();
}

void KxElementsDialog::OnCancel()
{
    if (m_bDone) return;
    // The choice is reset before the redraw is sent, so a highlight drawn in answer no longer
    // shows the last row.
    m_choice = KxCoorPickList::Candidate();
    if (m_pBase) m_pBase->ClearActivated();
    if (m_pView) m_pView->SendMessage(kElementsRedraw, 1, 0);
    NotifyPickDone();
    if (GetWidget()) GetWidget()->hide();
}

void KxElementsDialog::NotifyPickDone()
{
    if (m_bDone) return;
    m_bDone = true;
    // Posted: the view deletes the dialog on it, which must not happen inside the dialog's own handlers.
    if (m_pView) m_pView->PostMessage(kElementsEnded, 0, 0);
}

static QColor ElementsDialogColour(std::uint32_t colour)
{
    // The lowest byte is red, then green, then blue: 0xFF8000 becomes red 0, green 128, blue 255.
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

void KxElementsDialog::DrawHighlight(QPainter& painter, double pixelX, double orgX, double pixelY, double orgY,
                                     std::uint32_t colour, double size) const
{
    if (!m_pBase || m_choice.index < 0) return;
    const QColor shown = ElementsDialogColour(colour);
    painter.save();
    painter.setPen(QPen(shown, 0, Qt::DotLine));
    painter.setBrush(shown);
    if (m_choice.kind == KxCoorBase::kActivePoint) {
        const KxPoint p = m_pBase->GetPoint(m_choice.index);
        // Plan y grows upwards and pixel y downwards, hence orgY - p.y. With orgX 100, 10 pixels
        // per metre and p.x 102 the point lands at pixel 20; adding 0.5 rounds to the nearest
        // pixel.
        const QPoint at(int((p.x - orgX) * pixelX + 0.5), int((orgY - p.y) * pixelY + 0.5));
        // At least 1, because a small size would truncate to 0 and leave no marker and a font of
        // height 0. Size 1 gives a radius of 5, a font of 15 pixels and a name starting 10 pixels
        // right of and 5 below the point.
        const int r = std::max(1, int(5.0 * size));
        painter.drawEllipse(at, r, r);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(3 * r);
        painter.setFont(font);
        painter.setPen(shown);
        painter.drawText(QRect(at.x() + 2 * r, at.y() + r, 1000, 6 * r), Qt::AlignLeft | Qt::AlignTop,
                         m_pBase->GetPointName(m_choice.index, 0));
    } else if (m_choice.kind == KxCoorBase::kActiveLine) {
        kxw::DC dc(&painter);
        dc.SelectPen(QPen(shown, 0, Qt::DotLine));
        const QPoint origin(0, 0);
        m_pBase->GetLine(m_choice.index)
            ->Draw(&dc, pixelX, orgX, pixelY, orgY, &origin, 0.0, nullptr, m_pBase, nullptr, 0, 0, nullptr);
    }
    painter.restore();
}
