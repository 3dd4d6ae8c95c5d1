// KxNASFileLoadPage2: the point page of the NAS import wizard.

#include "nas/ui/KxNASFileLoadPage2.h"

#include "list/ui/KxListCtrl.h"
#include "nas/ui/KxNASAccuracyDialog.h"
#include "nas/ui/KxNASFileList.h"
#include "nas/ui/KxNASFileLoadDlg.h"
#include "nas/ui/KxNASFileLoadSheet.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"

#include <QAction>

namespace
{
constexpr unsigned kNASPage2OrderText = 7522;
constexpr unsigned kNASPage2OrderTitle = 7523;
constexpr int kNASPage2ArrowBand = 3;
} // namespace

KXW_REGISTER_RESOURCES(KxNASFileLoadPage2)
{
    using P = KxNASFileLoadPage2;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kNASPage2OrderText, QStringLiteral("Vermarkungsart|Herkunft|Genauigkeitsklasse"));
    r.AddString(module, kNASPage2OrderTitle, QStringLiteral("Attribute"));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Punkte")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(316, 224)
                            .placeholder(P::kList, kxw::Kind::ListView)
                            .at(7, 7, 302, 120)
                            .label(P::kClassLabel, u"Klasse")
                            .at(7, 134, 30, 8)
                            .edit(P::kClass, u"", kxw::Opt{kxw::ws::EsReadOnly, 0})
                            .at(40, 132, 110, 12)
                            .dropList(P::kType)
                            .at(155, 132, 154, 120)
                            .check(P::kSwitch, u"Attributwerte unterscheiden")
                            .at(7, 150, 200, 10)
                            .placeholder(P::kOrderList, kxw::Kind::ListView)
                            .at(7, 164, 140, 53)
                            .label(P::kToolBar, u"", kxw::tpl::Hidden)
                            .at(150, 164, 15, 32)
                            .button(P::kButton, u"Katalog...")
                            .at(249, 203, 60, 14));
}

KXW_MAP(KxNASFileLoadPage2, KxNASFileClassPage)
    .onCommand(KxNASFileLoadPage2::kUp, &KxNASFileLoadPage2::OnMoveUp)
    .onCommand(KxNASFileLoadPage2::kDown, &KxNASFileLoadPage2::OnMoveDown)
    .onControl(kxm::BN_CLICKED, KxNASFileLoadPage2::kButton, &KxNASFileLoadPage2::OnCatalogue)
    .onControl(kxm::BN_CLICKED, KxNASFileLoadPage2::kSwitch, &KxNASFileLoadPage2::OnAttribValues);

KxNASFileLoadPage2::KxNASFileLoadPage2(KxNASFileLoadDlg& dialog)
    : KxNASFileClassPage(dialog, kTemplateId, dialog.Decision().pointClasses, QString::fromUtf8("\u00a5P"))
{
}

KxNASFileLoadPage2::~KxNASFileLoadPage2()
{
    kxw::Trace(QStringLiteral("KxNASFileLoadPage2.Destructor"));
}

void KxNASFileLoadPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxNASFileClassPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kSwitch, m_attribValues);
}

void KxNASFileLoadPage2::InitBands()
{
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int type = AddResizingBand(0);
    AddResizingCtrl(type, kClassLabel, 0);
    AddResizingCtrl(type, kClass, 0);
    AddResizingCtrl(type, kType, 2);
    AddResizingCtrl(AddResizingBand(0), kSwitch, 2);
    const int order = AddResizingBand(0);
    AddResizingCtrl(order, kOrderList, 2);
    AddResizingCtrl(order, kToolBar, 0);
    AddResizingCtrl(order, kButton, 0);
}

bool KxNASFileLoadPage2::OnInitDialog()
{
    m_attribValues = 1;
    m_dialog.LoadINI(QStringLiteral("BATTVALUES"), &m_attribValues);
    m_dialog.LoadINI(KxNASFileLoadDlg::kSettingsScope, QStringLiteral("NASDialogClasses"));
    InitBands();
    const bool result = KxNASFileClassPage::OnInitDialog();
    FillTypes(ClassNames());
    CreateClassList(3, 3, 0);
    InitOrderList();
    using G = KxNASFileLoadSheet::Glyph;
    if (KxNASFileLoadSheet::MakeToolBar(*this, m_toolBar, kToolBar, {kUp, kDown}, {G::Up, G::Down}, 0))
        SetResizingCtrl(kNASPage2ArrowBand, kToolBar, &m_toolBar);
    LoadClassSettings();
    FillClassList();
    UpdateData(false);
    OnClassSelChanged();
    OnAttribValues();
    // The stored symbols and colours of the quality values replace the plain values at once.
    KxNASAccuracyDialog(m_dialog.Decision().attributeValues).LoadParameters(1);
    return result;
}

void KxNASFileLoadPage2::InitOrderList()
{
    m_orderList = std::make_unique<KxListCtrl>();
    if (!m_orderList->Create(kOrderList, this, nullptr)) return;
    m_orderList->SetTitle(kNASPage2OrderTitle, 1.0);
    m_orderList->SetListMode(0, 0);
    m_orderList->SetSortModus(0, 2, 1);
    const QString names = kxw::LoadString(kNASPage2OrderText);
    for (int i = 0; i < 3; ++i)
        m_orderList->InsertItem(i, names.section(u'|', i, i), std::uint64_t(i));
    m_orderList->SetCurSel(0);
}

void KxNASFileLoadPage2::OnOtherListClick(kxw::LPARAM list)
{
    if (m_orderList && list == m_orderList->GetSafeHwnd().toLParam()) ShowArrows();
}

void KxNASFileLoadPage2::ShowArrows()
{
    const int row = m_orderList ? m_orderList->GetCurSel() : -1;
    const int last = m_orderList ? m_orderList->GetItemCount() - 1 : -1;
    const bool on = GetCheckOf(kSwitch) != 0;
    if (QAction* up = m_toolBar.FindButton(kUp)) up->setEnabled(on && row > 0);
    if (QAction* down = m_toolBar.FindButton(kDown)) down->setEnabled(on && row >= 0 && row < last);
}

void KxNASFileLoadPage2::OnAttribValues()
{
    const bool on = GetCheckOf(kSwitch) != 0;
    if (m_orderList) m_orderList->EnableWindow(on);
    if (kxw::Wnd* catalogue = GetDlgItem(kButton)) catalogue->EnableWindow(on);
    ShowArrows();
}

void KxNASFileLoadPage2::Move(int step)
{
    const int row = m_orderList ? m_orderList->GetCurSel() : -1;
    const int to = row + step;
    if (row < 0 || to < 0 || to >= m_orderList->GetItemCount()) return;
    const QString text = m_orderList->GetItemText(row, 0);
    const std::uint64_t key = m_orderList->GetKey(row);
    const int check = m_orderList->GetCheck(row);
    m_orderList->DeleteItem(row);
    m_orderList->InsertItem(to, text, key, check);
    m_orderList->SetCurSel(to);
    ShowArrows();
}

void KxNASFileLoadPage2::OnMoveUp()
{
    Move(-1);
}

void KxNASFileLoadPage2::OnMoveDown()
{
    Move(1);
}

void KxNASFileLoadPage2::OnCatalogue()
{
    KxNASAccuracyDialog dialog(m_dialog.Decision().attributeValues, this);
    dialog.DoModal();
}

void KxNASFileLoadPage2::HandOverMore()
{
    m_attribValues = GetCheckOf(kSwitch) ? 1 : 0;
    if (!m_orderList) return;
    QStringList letters;
    for (int row = m_orderList->GetItemCount() - 1; row >= 0; --row)
        letters.append(m_orderList->GetItemText(row, 0).left(1));
    m_order = letters.join(u'|');
}

int KxNASFileLoadPage2::GetData(QString& order) const
{
    order = m_order;
    return m_attribValues;
}
