/*
 * Runs a ticked point list whose lines a derived class supplies: OnInitDialog restores the size,
 * builds the list and calls FillList, and OnOK counts the ticks against Minimum before TakeTicked
 * hands them on. Each row's key links it to the wizard, since a click passes that key to
 * GotoPoint. The size is stored on Cancel and on an accepted OK, but not when too few ticks keep
 * the dialog open.
 */
#include "wizard/ui/KxPointSelDialog.h"

#include "network/KxNetwork.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "wizard/ui/KxControlPtList.h"

KXW_MAP(KxPointSelDialog, KxTaskDialog).on(kxm::ListClick, &KxPointSelDialog::OnListClick);

KxPointSelDialog::KxPointSelDialog(unsigned templateId, KxNetwork& network, kxw::Wnd* parent, KxTaskDialog* wizard,
                                   KxFeedback& feedback)
    : KxTaskDialog(templateId, parent), m_network(network), m_wizard(wizard), m_feedback(feedback)
{}

KxPointSelDialog::~KxPointSelDialog() = default;

int KxPointSelDialog::MinimumPoints(unsigned networkKind)
{
    return networkKind == KxNetwork::kSpatial ? 3 : 2;
}

unsigned KxPointSelDialog::NetworkKind() const
{
    return m_network.GetType();
}

// Band A takes the change of height: the list stretches, the text above stays; band B keeps the line and OK below.
void KxPointSelDialog::AddBands()
{
    const int upper = AddResizingBand(2);
    AddResizingCtrl(upper, kList, 2);
    AddResizingCtrl(upper, kText, 0);
    const int lower = AddResizingBand(0);
    AddResizingCtrl(lower, kLine, 2);
    AddResizingCtrl(lower, IDOK, 0);
}

bool KxPointSelDialog::OnInitDialog()
{
    // The members are tied to their keys before the section is read; SaveINI(1) in KeepSize names
    // no keys and relies on these ties.
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, QStringLiteral("KxPointSelDialog"));
    AddBands();
    const bool focus = KxTaskDialog::OnInitDialog();
    // Both values stay 0 until a size has been stored, so a first opening keeps the template's
    // size.
    if (m_width > 0 && m_height > 0) SetSize(m_width, m_height);
    m_list = std::make_unique<KxControlPtList>();
    // The dialog opens even without its list; the null m_list is then what OnListClick and OnOK
    // test.
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return focus;
    }
    m_list->SetTitle(kTitle, 1.0);
    m_list->SetListMode(1, 0);
    m_list->AllowSelMenu(1, nullptr);
    m_list->SetProject(&m_network.GetProject());
    m_list->SetFeedback(&m_feedback);
    FillList();
    return focus;
}

kxw::LRESULT KxPointSelDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (!m_list || click.row < 0 || click.row >= m_list->GetItemCount() || !m_wizard) return 0;
    m_wizard->GotoPoint(static_cast<std::int64_t>(m_list->GetKey(click.row)));
    return 0;
}

void KxPointSelDialog::OnOK()
{
    if (!m_list) {
        KxTaskDialog::OnOK();
        return;
    }
    int ticked = 0;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        ticked += m_list->GetCheck(row) == 1 ? 1 : 0;
    // In a spatial network the default minimum is 3, so 2 ticked lines bring the message and the
    // dialog stays open with nothing taken over.
    const int minimum = Minimum();
    if (ticked < minimum) {
        m_feedback.Ask(QStringLiteral("NetDlgs"), GetHelpID(), 1085, 0, unsigned(kTooFew), minimum);
        return;
    }
    TakeTicked();
    KeepSize();
    KxTaskDialog::OnOK();
}

void KxPointSelDialog::OnCancel()
{
    KeepSize();
    KxTaskDialog::OnCancel();
}

void KxPointSelDialog::KeepSize()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
}
