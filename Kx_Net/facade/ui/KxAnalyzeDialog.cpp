#include "facade/ui/KxAnalyzeDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"

#include <QPainter>
#include <QPen>
#include <QWidget>
#include <utility>

using namespace kxw::tpl;
using Pairs = KxNetAnalysisPairs;

KXW_REGISTER_RESOURCES(KxAnalyzeDialog)
{
    using Dialog = KxAnalyzeDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(Dialog::kTemplate, u"Streckenanalyse");
    d.font(u"Microsoft Sans Serif", 8).size(250, 170).style(kxw::ws::DsSetFont);
    d.placeholder(Dialog::kList, kxw::Kind::ListView).at(7, 7, 236, 110);
    d.edit(Dialog::kFrom, u"", TabStop).at(7, 123, 70, 12);
    d.edit(Dialog::kTo, u"", TabStop).at(81, 123, 70, 12);
    d.combo(Dialog::kKind, Style(kxw::ws::CbsDropDownList) | TabStop).at(155, 123, 70, 80);
    d.defButton(IDOK, u">>").at(229, 122, 14, 14);
    d.button(Dialog::kDelete, u"X", TabStop).at(7, 149, 20, 14);
    d.button(Dialog::kApply, u"&Übernehmen", TabStop).at(183, 149, 60, 14);
    r.AddDialog(module, d);
    r.AddString(module, Dialog::kTitles, QStringLiteral("Von Punkt          |Nach Punkt         |Art der Strecke  "));
    r.AddString(module, 27788, Pairs::KindTexts().join(u'|'));
    r.AddString(module, Dialog::kNextTip, QStringLiteral("Nächster Eintrag"));
    r.AddString(module, Dialog::kDeleteTip, QStringLiteral("Eintrag löschen"));
}

KXW_MAP(KxAnalyzeDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxAnalyzeDialog::kDelete, &KxAnalyzeDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, KxAnalyzeDialog::kApply, &KxAnalyzeDialog::OnApply)
    .onControl(kxm::EN_CHANGE, KxAnalyzeDialog::kFrom, &KxAnalyzeDialog::OnChangeField)
    .onControl(kxm::EN_CHANGE, KxAnalyzeDialog::kTo, &KxAnalyzeDialog::OnChangeField)
    .onControl(kxm::CBN_SELCHANGE, KxAnalyzeDialog::kKind, &KxAnalyzeDialog::OnChangeField)
    .onControl(kxm::EN_SETFOCUS, KxAnalyzeDialog::kFrom, &KxAnalyzeDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxAnalyzeDialog::kTo, &KxAnalyzeDialog::OnFocusField)
    .on(kxm::ListClick, &KxAnalyzeDialog::OnListClick);

KxAnalyzeDialog::KxAnalyzeDialog(kxw::Wnd* parent, KxNetwork& network, KxCoorBase* base)
    : KxTaskDialog(kTemplate, parent), m_network(network), m_pairs(network)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    Create(kTemplate, parent);
}

KxAnalyzeDialog::~KxAnalyzeDialog()
{
    if (m_list) m_list->DestroyWindow();
}

bool KxAnalyzeDialog::OnInitDialog()
{
    LoadINI(1, QStringLiteral("NetAnalyzeDialog"));
    const bool focus = KxTaskDialog::OnInitDialog();
    m_update = false;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kKind)) {
        for (int kind : Pairs::Kinds(m_network.GetType()))
            box->SetItemData(box->AddString(Pairs::KindTexts().at(kind)), kind);
        box->SetCurSel(0);
    }
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        m_update = true;
        return focus;
    }
    m_list->SetTitle(kTitles, 1.0);
    m_list->EnableEdit(kTitles, nullptr, 2, 0, 1);
    m_list->ShowTooltips(nullptr, 1);
    for (const Pairs::Line& line : m_pairs.Lines()) {
        SetFields(line.from, line.to);
        SelectKind(line.kind);
        m_list->InsertItem(m_list->GetItemCount(), m_pairs.LineText(line), static_cast<std::uint64_t>(line.kind));
    }
    for (unsigned id : {unsigned(kFrom), unsigned(kTo)})
        if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetLimitText(KxPointArray::GetNameMaxLen());
    for (auto [id, tip] :
         {std::pair{unsigned(IDOK), unsigned(kNextTip)}, std::pair{unsigned(kDelete), unsigned(kDeleteTip)}})
        if (kxw::Wnd* button = GetDlgItem(id); button && button->GetWidget())
            button->GetWidget()->setToolTip(kxw::LoadString(tip));
    AppendEmptyLine();
    m_update = true;
    GotoDlgCtrl(GetDlgItem(kFrom));
    return false;
}

// ---- fields and lines ---------------------------------------------------------------------------------------

int KxAnalyzeDialog::SelectedKind() const
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kKind);
    if (!box || box->GetCurSel() < 0) return 0;
    return static_cast<int>(box->GetItemData(box->GetCurSel()));
}

void KxAnalyzeDialog::SelectKind(int kind)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kKind);
    if (!box) return;
    for (int i = 0; i < box->GetCount(); ++i)
        if (box->GetItemData(i) == kind) box->SetCurSel(i);
}

void KxAnalyzeDialog::SetFields(const QString& from, const QString& to)
{
    SetDlgItemText(kFrom, from);
    SetDlgItemText(kTo, to);
}

Pairs::Line KxAnalyzeDialog::FieldLine() const
{
    return {GetDlgItemText(kFrom).trimmed(), GetDlgItemText(kTo).trimmed(), SelectedKind()};
}

Pairs::Line KxAnalyzeDialog::ListLine(int row) const
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount()) return {};
    return {m_list->GetItemText(row, 0).trimmed(), m_list->GetItemText(row, 1).trimmed(),
            static_cast<int>(m_list->GetKey(row))};
}

void KxAnalyzeDialog::RewriteLine()
{
    if (!m_update || !m_list) return;
    const int row = m_list->GetCurSel();
    if (row < 0) return;
    const Pairs::Line line = FieldLine();
    m_list->DeleteItem(row);
    m_list->InsertItem(row, m_pairs.LineText(line), static_cast<std::uint64_t>(line.kind));
    m_list->SetCurSel(row);
}

void KxAnalyzeDialog::LoadLine(int row)
{
    const Pairs::Line line = ListLine(row);
    if (!m_pairs.IsValid(line)) return;
    m_update = false;
    SetFields(line.from, line.to);
    SelectKind(line.kind);
    m_update = true;
    NotifyChanged(0, nullptr);
}

void KxAnalyzeDialog::AppendEmptyLine()
{
    const bool update = m_update;
    m_update = false;
    const int row = m_list->InsertItem(m_list->GetItemCount(), QString(), static_cast<std::uint64_t>(SelectedKind()));
    m_list->SetCurSel(row);
    SetFields(QString(), QString());
    m_update = update;
}

void KxAnalyzeDialog::OnChangeField()
{
    RewriteLine();
}

void KxAnalyzeDialog::OnFocusField()
{
    OnFocus();
}

int KxAnalyzeDialog::CatchPoint(std::int64_t index)
{
    if (!m_update || index < 0) return 0;
    const std::int64_t net = m_network.GetNetIndexOfPoint(index);
    const QString name = net >= 0 ? Pairs::FieldName(m_network.GetNetPointName(net))
                                  : m_network.GetProject().GetPointName(index, 0).trimmed();
    if (HasFocus(kFrom)) {
        SetDlgItemText(kFrom, name);
        GotoDlgCtrl(GetDlgItem(kTo));
        OnFocus();
        return 1;
    }
    if (HasFocus(kTo)) {
        SetDlgItemText(kTo, name);
        return 1;
    }
    return 0;
}

// ---- buttons and the list -----------------------------------------------------------------------------------

void KxAnalyzeDialog::OnOK()
{
    if (!m_list) return;
    const int row = m_list->GetCurSel();
    if (m_list->GetItemCount() == 0 || m_pairs.IsValid(FieldLine())) {
        if (row + 1 < m_list->GetItemCount()) {
            m_list->SetCurSel(row + 1);
            LoadLine(row + 1);
        } else {
            AppendEmptyLine();
        }
        NotifyChanged(0, nullptr);
    }
    GotoDlgCtrl(GetDlgItem(kFrom));
}

void KxAnalyzeDialog::OnDelete()
{
    if (!m_list) return;
    const int row = m_list->GetCurSel();
    if (row >= 0) m_list->DeleteItem(row);
    if (m_list->GetItemCount() == 0) {
        AppendEmptyLine();
    } else {
        const int current = std::min(row, m_list->GetItemCount() - 1);
        m_list->SetCurSel(std::max(current, 0));
        LoadLine(m_list->GetCurSel());
    }
    NotifyChanged(0, nullptr);
}

kxw::LRESULT KxAnalyzeDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (!m_list || click.row < 0 || click.row >= m_list->GetItemCount()) return 0;
    const Pairs::Line line = ListLine(click.row);
    if (m_pairs.LineText(line) != m_pairs.LineText(FieldLine())) LoadLine(click.row);
    return 0;
}

void KxAnalyzeDialog::OnApply()
{
    std::vector<Pairs::Line> lines;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row)
        lines.push_back(ListLine(row));
    m_pairs.Store(lines);
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}

void KxAnalyzeDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double)
{
    if (!dc || !dc->GetPainter() || !m_list) return;
    QPainter& painter = *dc->GetPainter();
    const auto qcolour = [](std::uint32_t c) { return QColor::fromRgb(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); };
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QColor active = qcolour(layers ? layers->GetActiveColor() : colour);
    const QColor plain = qcolour(colour);
    const auto position = [&](const QString& name) {
        double x = 0, y = 0, z = 0;
        m_network.GetNetPointCoords(m_network.GetNetIndex(name), &x, &y, &z);
        return GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
    };
    painter.save();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const Pairs::Line line = ListLine(row);
        if (!m_pairs.IsValid(line)) continue;
        painter.setPen(QPen(row == m_list->GetCurSel() ? active : plain, 1, Qt::SolidLine));
        painter.drawLine(position(line.from), position(line.to));
    }
    painter.restore();
}
