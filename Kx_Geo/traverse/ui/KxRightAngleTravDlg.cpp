#include "traverse/ui/KxRightAngleTravDlg.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "files/KxFileName.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/KxTraverseModel.h"
#include "traverse/KxTraverseTexts.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxRightAngleTravDlg)
{
    using Dialog = KxRightAngleTravDlg;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 24032, QStringLiteral("Folgepunkt   |Spannmaß (m)    |Richtung        "));
    kxw::Dlg d(Dialog::kTemplate, u"Rechtwinkelzug");
    d.font(u"Microsoft Sans Serif", 8).size(220, 245);
    d.label(-1, u"Anfangspunkt").at(7, 9, 50, 8);
    d.edit(Dialog::kStart).at(60, 7, 60, 12);
    d.label(-1, u"Rückpunkt").at(7, 25, 50, 8);
    d.edit(Dialog::kBack).at(60, 23, 60, 12);
    d.label(Dialog::kBackInfo, u"").at(7, 40, 206, 8);
    d.placeholder(Dialog::kList, kxw::Kind::ListView).at(7, 52, 206, 110);
    d.edit(Dialog::kName).at(7, 168, 60, 12);
    d.edit(Dialog::kDistance).at(70, 168, 50, 12);
    d.dropList(Dialog::kDirection).at(123, 168, 60, 60);
    d.button(Dialog::kNext, u">>").at(188, 167, 25, 14);
    d.check(Dialog::kReduce, u"Strecken &reduzieren").at(7, 188, 100, 10);
    d.button(Dialog::kCalculate, u"&Berechnen").at(7, 224, 60, 14);
    d.defButton(IDOK, u"&Übernehmen").at(80, 224, 60, 14);
    d.button(IDCANCEL, u"Schließen").at(153, 224, 60, 14);
    d.end();
    r.AddDialog(module, d);
}

KXW_MAP(KxRightAngleTravDlg, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxRightAngleTravDlg::kNext, &KxRightAngleTravDlg::OnNextRow)
    .onControl(kxm::BN_CLICKED, KxRightAngleTravDlg::kCalculate, &KxRightAngleTravDlg::OnCalculate)
    .onControl(kxm::BN_CLICKED, KxRightAngleTravDlg::kReduce, &KxRightAngleTravDlg::OnChanged)
    .onControl(kxm::EN_CHANGE, KxRightAngleTravDlg::kStart, &KxRightAngleTravDlg::OnChanged)
    .onControl(kxm::EN_CHANGE, KxRightAngleTravDlg::kBack, &KxRightAngleTravDlg::OnChanged)
    .onControl(kxm::EN_SETFOCUS, KxRightAngleTravDlg::kStart, &KxRightAngleTravDlg::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxRightAngleTravDlg::kBack, &KxRightAngleTravDlg::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxRightAngleTravDlg::kName, &KxRightAngleTravDlg::OnFocus);

KxRightAngleTravDlg::KxRightAngleTravDlg(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxTaskDialog(kTemplate, parent), m_geo(geo), m_feedback(this)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    m_model = std::make_unique<KxTraverseModel>(*GetProject(), geo);
    Create(kTemplate, parent);
}

KxRightAngleTravDlg::~KxRightAngleTravDlg()
{
    if (m_list)
        m_list->DestroyWindow();
}

bool KxRightAngleTravDlg::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    m_list = std::make_unique<KxListCtrl>();
    if (m_list->Create(kList, this, nullptr))
        m_list->SetTitle(24032, 1.0);
    else
        m_list.reset();
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kDirection))) {
        for (int part = 0; part < 3; ++part)
            combo->AddString(kxtraverse::TextPart(24034, part));
        combo->SetCurSel(0);
    }
    const KxDatum* datum = GetProject()->GetDatum();
    GetDlgItem(kReduce)->EnableWindow(datum && datum->CanReduce());
    CheckDlgButton(kReduce, datum && datum->CanReduce() && KxDatum::PresetReduction());
    m_initialised = true;
    UpdateButtons();
    GotoDlgCtrl(GetDlgItem(kStart));
    InitDraw(1);
    return false;
}

double KxRightAngleTravDlg::DirectionOffset(const QString& word)
{
    if (word == kxtraverse::TextPart(24034, 1))
        return -100;
    if (word == kxtraverse::TextPart(24034, 2))
        return 100;
    return 0;
}

void KxRightAngleTravDlg::OnNextRow()
{
    if (!m_list)
        return;
    const QString name = GetDlgItemText(kName).trimmed(), distance = GetDlgItemText(kDistance).trimmed();
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kDirection));
    const int word = combo ? std::max(combo->GetCurSel(), 0) : 0;
    if (name.isEmpty() || distance.isEmpty())
        return;
    int row = m_list->GetCurSel();
    const QString text = name + QLatin1Char('|') + distance + QLatin1Char('|') + kxtraverse::TextPart(24034, word);
    if (row < 0 || row >= m_list->GetItemCount()) {
        row = m_list->GetItemCount();
        m_list->InsertItem(row, text);
    } else {
        m_list->SetItemText(row, 0, name);
        m_list->SetItemText(row, 1, distance);
        m_list->SetItemText(row, 2, kxtraverse::TextPart(24034, word));
    }
    // The next point: the name counted on, the distance empty, the direction word advanced.
    QString next = name.rightJustified(KxPointArray::kNameLength, u' ');
    IncrementName(next);
    SetDlgItemText(kName, next.trimmed());
    SetDlgItemText(kDistance, QString());
    if (combo)
        combo->SetCurSel(word == 1 ? 2 : 1);
    m_list->SetCurSel(-1);
    GotoDlgCtrl(GetDlgItem(kName));
    OnChanged();
}

void KxRightAngleTravDlg::OnChanged()
{
    if (!m_initialised)
        return;
    m_computed = 0;
    UpdateButtons();
    NotifyChanged(0, nullptr);
}

void KxRightAngleTravDlg::UpdateButtons()
{
    GetDlgItem(kCalculate)->EnableWindow(!m_computed);
    GetDlgItem(IDOK)->EnableWindow(m_computed != 0);
    const std::int64_t start = GetProject()->GetPointIndex(GetDlgItemText(kStart).trimmed(), nullptr);
    const std::int64_t back = GetProject()->GetPointIndex(GetDlgItemText(kBack).trimmed(), nullptr);
    SetDlgItemText(kBackInfo, start >= 0 && back >= 0 && start != back ? QString() : QStringLiteral("Kein Rückpunkt"));
}

void KxRightAngleTravDlg::OnCalculate()
{
    if (!m_list || m_computed)
        return;
    QList<KxTraverseModel::RightAngleLeg> legs;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const QString name = m_list->GetItemText(row, 0).trimmed(), distance = m_list->GetItemText(row, 1).trimmed();
        const QString word = m_list->GetItemText(row, 2).trimmed();
        if (name.isEmpty() || distance.isEmpty() || word.isEmpty())
            continue;
        legs.append({name, GetDouble(distance, 0, 0, 0, nullptr), DirectionOffset(word)});
    }
    m_computed = m_model->CalculateRightAngle(GetDlgItemText(kStart), GetDlgItemText(kBack), legs,
                                              IsDlgButtonChecked(kReduce) == 1, m_feedback, true);
    if (!m_computed && m_model->GetResult() < 0)
        GotoDlgCtrl(GetDlgItem(kBack));
    UpdateButtons();
    NotifyChanged(0, nullptr);
}

void KxRightAngleTravDlg::OnOK()
{
    if (!m_computed || !m_model->StoreRightAngleTraverse(m_feedback))
        return;
    EndTask();
    PostNcDestroy();
}

int KxRightAngleTravDlg::CatchPoint(std::int64_t index)
{
    const QString name = GetProject()->GetPointName(index, 0).trimmed();
    for (unsigned id : {unsigned(kStart), unsigned(kBack), unsigned(kName)}) {
        if (!HasFocus(id))
            continue;
        SetDlgItemText(id, name);
        GotoDlgCtrl(GetDlgItem(id == kStart ? kBack : (id == kBack ? kName : kDistance)));
        return 1;
    }
    return 0;
}
