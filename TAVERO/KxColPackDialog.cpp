#include "KxColPackDialog.h"

#include "KxColPackEvent.h"
#include "TaveroColPack.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxColPackDialog)
{
    using D = KxColPackDialog;
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Pack Columns")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(250, 172)
                    .group(-1, u"Application range").at(7, 4, 236, 48)
                        .radio(D::kEntireId, u"&Entire file", Group | TabStop).at(14, 15, 222, 10)
                        .radio(D::kSelectedId, u"&Selected area").at(14, 27, 222, 10)
                        .radio(D::kMarkedId, u"&Marked lines").at(14, 39, 222, 10).end()
                    .label(-1, u"&From-to,...").at(7, 58, 100, 10)
                    .combo(D::kColumnsId, Group | TabStop).at(7, 69, 190, 100)
                    .button(D::kFromTabsId, u">>", TabStop).at(203, 68, 40, 14)
                    .check(D::kTrimId, u"&Trim columns by removing blank characters", TabStop).at(7, 86, 236, 10)
                    .label(D::kSeparatorLabelId, u"Separators").at(7, 104, 50, 10)
                    .dropList(D::kSeparatorTypeId, TabStop).at(60, 102, 80, 100)
                    .combo(D::kSeparatorId, TabStop).at(146, 102, 97, 100)
                    .placeholder(D::kProgressId, Kind::Progress).at(7, 104, 236, 10)
                    .check(D::kShowColumnsId, u"Show columns", TabStop).at(7, 122, 236, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(139, 152, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(193, 152, 50, 14));
}

KXW_MAP(KxColPackDialog, TaveroModelessDialog)
    .onControlRange(kxm::BN_CLICKED, KxColPackDialog::kEntireId, KxColPackDialog::kMarkedId, &KxColPackDialog::OnRange)
    .onControl(kxm::CBN_SELCHANGE, KxColPackDialog::kSeparatorTypeId, &KxColPackDialog::OnSeparatorType)
    .onControl(kxm::CBN_EDITCHANGE, KxColPackDialog::kColumnsId, &KxColPackDialog::ShowColumns)
    .onControl(kxm::CBN_SELCHANGE, KxColPackDialog::kColumnsId, &KxColPackDialog::ShowColumns)
    .onControl(kxm::BN_CLICKED, KxColPackDialog::kShowColumnsId, &KxColPackDialog::ShowColumns)
    .onControl(kxm::BN_CLICKED, KxColPackDialog::kFromTabsId, &KxColPackDialog::OnFromTabs);

KxColPackDialog::KxColPackDialog(KxColPackEvent* event, KxEditView* view, KxFeedback& feedback)
    : TaveroModelessDialog(kTemplateId, view, event, feedback)
{
    if (event) {
        m_strColumns = event->GetColumns();
        m_nTrim = event->GetTrim();
        m_nRange = event->GetRange();
        m_nSeparatorType = event->GetSeparatorType();
        m_strSeparators = event->GetSeparatorType() == 0 ? event->GetSeparator() : QString();
        return;
    }
    LoadINI(QStringLiteral("SELTYPE"), &m_nRange);
    LoadINI(QStringLiteral("FROMTO"), &m_strColumns);
    LoadINI(QStringLiteral("TRIM"), &m_nTrim);
    LoadINI(QStringLiteral("SEPTYPE"), &m_nSeparatorType);
    LoadINI(QStringLiteral("DELIMS"), &m_strSeparators);
    LoadINI(1, QStringLiteral("ColPackDialog"));
    m_nSeparatorType = std::clamp(m_nSeparatorType, 0, 5);
}

bool KxColPackDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    InitCommon(kProgressId);
    m_ColumnsBox.Create(kColumnsId, this);
    m_ColumnsBox.SetAllLabels(m_strColumns, kHistory, 0);
    m_ColumnsBox.SetWindowText(TopOf(m_strColumns));
    m_SeparatorBox.Create(kSeparatorId, this);
    m_SeparatorBox.SetAllLabels(m_strSeparators, kHistory, 0);
    m_SeparatorBox.SetWindowText(TopOf(m_strSeparators));
    if (auto* types = GetDlgItemAs<kxw::ComboBox>(kSeparatorTypeId)) {
        for (const QString& name : SeparatorNames().split(QLatin1Char('!'))) types->AddString(name);
        types->SetCurSel(m_nSeparatorType);
    }
    SetCheckOf(kTrimId, m_nTrim);
    SetCheckOf(kShowColumnsId, IsLive() ? m_nShowColumns : 0);
    if (kxw::Wnd* show = GetDlgItem(kShowColumnsId)) show->EnableWindow(IsLive());
    m_nRange = UpdateRange(kEntireId, m_nRange);
    ShowSeparatorControls(true);
    m_bInitialised = true;
    ShowColumns();
    return true;
}

void KxColPackDialog::SelectionChanged()
{
    if (m_bInitialised) m_nRange = UpdateRange(kEntireId, m_nRange);
}

void KxColPackDialog::OnRange(unsigned id)
{
    m_nRange = std::clamp(int(id) - kEntireId, 0, 2);
}

void KxColPackDialog::ShowSeparatorControls(bool show)
{
    const int state = show ? kxm::SW_SHOW : kxm::SW_HIDE;
    for (const int id : {kSeparatorLabelId, kSeparatorTypeId})
        if (kxw::Wnd* item = GetDlgItem(id)) item->ShowWindow(state);
    const auto* types = GetDlgItemAs<kxw::ComboBox>(kSeparatorTypeId);
    m_SeparatorBox.ShowWindow(show && types && types->GetCurSel() == 0 ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxColPackDialog::OnSeparatorType()
{
    ShowSeparatorControls(true);
}

void KxColPackDialog::ShowColumns()
{
    if (!m_bInitialised || !IsLive()) return;
    std::vector<Band> bands;
    if (GetCheckOf(kShowColumnsId))
        for (const TaveroColPack::Pair& pair : TaveroColPack::ParseColumnList(m_ColumnsBox.GetWindowText()))
            bands.push_back(pair);
    ShowBands(bands);
}

void KxColPackDialog::OnFromTabs()
{
    if (!m_pView || m_pView->GetTabStopCount() <= 0) return;
    QStringList ranges;
    std::int64_t from = 1;
    for (std::int64_t i = 0; i < m_pView->GetTabStopCount(); ++i) {
        const std::int64_t stop = m_pView->GetTabStop(i, 1);
        ranges.append(QStringLiteral("%1-%2").arg(from).arg(stop));
        from = stop + 1;
    }
    m_ColumnsBox.SetWindowText(ranges.join(QStringLiteral(", ")));
    ShowColumns();
}

void KxColPackDialog::TakeControls()
{
    m_strColumns = m_ColumnsBox.GetAllLabels();
    m_strSeparators = m_SeparatorBox.GetAllLabels();
    m_nTrim = GetCheckOf(kTrimId);
    m_nRange = std::clamp(GetRadioOf(kEntireId), 0, 2);
    const auto* types = GetDlgItemAs<kxw::ComboBox>(kSeparatorTypeId);
    m_nSeparatorType = types ? std::clamp(types->GetCurSel(), 0, 5) : 1;
}

void KxColPackDialog::FillEvent(KxColPackEvent& event) const
{
    event.m_Type = KxColPackEvent::kType;
    event.SetColumns(TopOf(m_strColumns));
    event.SetTrim(m_nTrim);
    event.SetRange(m_nRange);
    event.SetSeparatorType(m_nSeparatorType);
    const int encoding = m_pView && m_pView->GetBase() ? m_pView->GetBase()->GetEncoding() : 1;
    event.SetSeparator(SeparatorOf(m_nSeparatorType, TopOf(m_strSeparators), encoding));
}

void KxColPackDialog::OnOK()
{
    if (AbortAsked()) return;
    TakeControls();
    if (!IsLive()) {
        FillEvent(*static_cast<KxColPackEvent*>(m_pEvent));
        Close();
        return;
    }
    const QString list = TopOf(m_strColumns);
    const std::int64_t longest = m_pView->MaxLineLength(m_nRange == 1 ? 3u : m_nRange == 2 ? 16u : 0u);
    std::vector<TaveroColPack::Pair> pairs;
    if (!TaveroColPack::CheckColumnList(list, longest, m_Feedback, &pairs)) {
        GotoDlgCtrl(kColumnsId, 0);
        return;
    }
    KxColPackEvent event;
    FillEvent(event);
    ShowSeparatorControls(false);
    const int finished = Run(QStringLiteral("Would you like to abort the column packing process?|&Yes|&No"),
                             [this, &event](KxFeedback& progress) {
                                 return TaveroColPack::ExecuteColPackEvent(*m_pView, event, &progress);
                             });
    ShowSeparatorControls(true);
    if (!finished) return;
    auto recorded = std::make_unique<KxColPackEvent>();
    event.CopyTo(*recorded);
    Record(std::move(recorded));
    SaveINI(1);
    Close();
}
