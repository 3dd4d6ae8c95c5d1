/*
 * Runs the task window for a right-angle traverse: the user names a start and a back point and
 * lists legs, each with a point name, a distance and a direction word. The list is the source of
 * the legs, while the input fields mirror its selected row or hold the next one. OnCalculate hands
 * the rows to the model through Legs, and OnOK stores the result. m_computed links these steps:
 * OnChanged clears it when the input changes, and the buttons follow it. Draw shows the model's
 * points while it is set and a preview from the raw legs otherwise.
 */
#include "traverse/ui/KxRightAngleTravDlg.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "files/KxFileName.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/KxTraverseModel.h"
#include "traverse/KxTraverseTexts.h"
#include "utilities/KxNumbers.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "traverse/ui/KxTraverseDialog.h"
#include "objects/KxLayers.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxDC.h"
#include "platform/KxFormat.h"
#include "traverse/KxTraversePreview.h"
#include "utilities/KxServices.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <initializer_list>
#include <utility>

// String 24030 is filled in UpdateButtons with the bearing first and the distance second, so its
// two %s must keep that order. 24032 heads the list columns in the order in which Legs and ShowRow
// read the cells.
KXW_REGISTER_RESOURCES(KxRightAngleTravDlg)
{
    using Dialog = KxRightAngleTravDlg;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 24030, QStringLiteral("Richtung %s, Strecke %s zum Rückpunkt"));
    r.AddString(module, 24031, QStringLiteral("Kein Rückpunkt"));
    r.AddString(module, 24032, QStringLiteral("Folgepunkt   |Spannmaß (m)    |Richtung        "));
    r.AddString(module, 24037, QStringLiteral("Längsrichtung"));
    kxw::Dlg d(Dialog::kTemplate, u"Rechtwinkelzug");
    d.font(u"Microsoft Sans Serif", 8).size(220, 245);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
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
    d.button(Dialog::kDefinition, u"&Definition...").at(153, 186, 60, 14);
    d.button(Dialog::kObjectType, u"&Objektart...").at(7, 204, 60, 14);
    d.label(Dialog::kObjectTypeText, u"").at(72, 207, 88, 8);
    d.picture(Dialog::kLinePreview, kxw::ws::SsBlackFrame, kxw::tpl::Hidden).at(163, 204, 50, 14);
    d.button(Dialog::kCalculate, u"&Berechnen").at(7, 224, 48, 14);
    d.button(Dialog::kShowList, u"&Ergebnis...").at(59, 224, 48, 14);
    d.defButton(IDOK, u"&Übernehmen").at(111, 224, 48, 14);
    d.button(IDCANCEL, u"Schließen").at(165, 224, 48, 14);
    d.end();
    r.AddDialog(module, d);
}

// The start field and the row fields have change handlers of their own, because the start also
// brings an object type and the row fields write into the list. The back point and the reduce tick
// affect only the computation and go straight to OnChanged.
KXW_MAP(KxRightAngleTravDlg, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxRightAngleTravDlg::kNext, &KxRightAngleTravDlg::OnNextRow)
    .onControl(kxm::BN_CLICKED, KxRightAngleTravDlg::kCalculate, &KxRightAngleTravDlg::OnCalculate)
    .onControl(kxm::BN_CLICKED, KxRightAngleTravDlg::kReduce, &KxRightAngleTravDlg::OnChanged)
    .onControl(kxm::BN_CLICKED, KxRightAngleTravDlg::kShowList, &KxRightAngleTravDlg::OnShowList)
    .onControl(kxm::BN_CLICKED, KxRightAngleTravDlg::kDefinition, &KxRightAngleTravDlg::OnDefinition)
    .onControl(kxm::BN_CLICKED, KxRightAngleTravDlg::kObjectType, &KxRightAngleTravDlg::OnObjectType)
    .on(kxm::ListClick, &KxRightAngleTravDlg::OnListClick)
    .on(kxm::ListChanged, &KxRightAngleTravDlg::OnListChanged)
    .onControl(kxm::EN_CHANGE, KxRightAngleTravDlg::kStart, &KxRightAngleTravDlg::OnChangeStart)
    .onControl(kxm::EN_CHANGE, KxRightAngleTravDlg::kName, &KxRightAngleTravDlg::OnChangeRow)
    .onControl(kxm::EN_CHANGE, KxRightAngleTravDlg::kDistance, &KxRightAngleTravDlg::OnChangeRow)
    .onControl(kxm::CBN_SELCHANGE, KxRightAngleTravDlg::kDirection, &KxRightAngleTravDlg::OnChangeRow)
    .onControl(kxm::EN_CHANGE, KxRightAngleTravDlg::kBack, &KxRightAngleTravDlg::OnChanged)
    .onControl(kxm::EN_SETFOCUS, KxRightAngleTravDlg::kStart, &KxRightAngleTravDlg::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxRightAngleTravDlg::kBack, &KxRightAngleTravDlg::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxRightAngleTravDlg::kName, &KxRightAngleTravDlg::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxRightAngleTravDlg::kDistance, &KxRightAngleTravDlg::OnFocus);

// The model must exist before Create, because OnInitDialog calls SetObjectType, which uses m_model
// without a check. m_info is reset first so that this call passes on a defined type.
KxRightAngleTravDlg::KxRightAngleTravDlg(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo)
    : KxTaskDialog(kTemplate, parent), m_geo(geo), m_feedback(this)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    m_model = std::make_unique<KxTraverseModel>(*GetProject(), geo, KxCoreServices::Get());
    m_model->SetSettings(KxServices::Get().GetPersist());
    KxObjectTypes::ResetObjInfo(&m_info);
    Create(kTemplate, parent);
}

KxRightAngleTravDlg::~KxRightAngleTravDlg()
{
    if (m_list)
        m_list->DestroyWindow();
}

// m_initialised is set only once the list, the combo and the preview exist; until then the change
// handlers return at once. The active point is entered after that, so its change message reaches
// OnChangeStart, which takes over the point's object type.
bool KxRightAngleTravDlg::OnInitDialog()
{
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, QStringLiteral("RightAngleTraverse"));
    AddBands();
    KxTaskDialog::OnInitDialog();
    if (m_width > 0 && m_height > 0)
        SetSize(m_width, m_height);
    m_list = std::make_unique<KxListCtrl>();
    if (m_list->Create(kList, this, nullptr)) {
        m_list->SetTitle(24032, 1.0);
        // The cells are edited in place too: name, distance and direction word.
        const int lengths[3] = {KxPointArray::kNameLength, 12, 20};
        m_list->EnableEdit(kxptcalc::Text(24032), lengths, 2, 1, 1);
    } else {
        // Without a window the pointer is dropped, so the other methods need to test only m_list
        // to know whether there is a list.
        m_list.reset();
    }
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kDirection))) {
        // The order of the words fixes the combo index that ShowRow relies on: entry 1 is -100
        // gon, entry 2 is +100 gon, entry 0 is no turn.
        for (int part = 0; part < 3; ++part)
            combo->AddString(kxtraverse::TextPart(24034, part));
        combo->SetCurSel(0);
    }
    const KxDatum* datum = GetProject()->GetDatum();
    // The option is open only where the datum can reduce, and a missing datum counts as one that
    // cannot. The preset decides the first tick only in the former case.
    GetDlgItem(kReduce)->EnableWindow(datum && datum->CanReduce());
    CheckDlgButton(kReduce, datum && datum->CanReduce() && KxDatum::PresetReduction());
    m_typePreview = std::make_unique<KxObjectTypePreview>(*this);
    SetObjectType(m_info);
    m_initialised = true;
    UpdateButtons();
    // The project's active point is the start that is offered.
    unsigned kind = 0;
    const std::int64_t active = GetProject()->GetActiveItem(&kind);
    if (active >= 0 && kind == 0) {
        SetDlgItemText(kStart, GetProject()->GetPointName(active, 0).trimmed());
        GotoDlgCtrl(GetDlgItem(kBack));
    } else {
        GotoDlgCtrl(GetDlgItem(kStart));
    }
    InitDraw(1);
    // False says that the focus was set here, so the first control does not receive it.
    return false;
}

// The rows of controls below the start and back point from top to bottom: the list takes the change of height; the
// back point's text, the list, the name, the reduce option and the object type's text the change of width; the
// buttons share it.
void KxRightAngleTravDlg::AddBands()
{
    // Kind 2 is the band that takes the change of height. Mode 2 lets a control take the change of
    // width, mode 1 shares it among the band's controls, mode 0 leaves the width alone.
    const auto band = [this](int kind, std::initializer_list<std::pair<unsigned, int>> controls) {
        const int index = AddResizingBand(kind);
        for (const auto& [id, mode] : controls)
            AddResizingCtrl(index, id, mode);
    };
    band(0, {{kBackInfo, 2}});
    band(2, {{kList, 2}});
    band(0, {{kName, 2}, {kDistance, 0}, {kDirection, 0}, {kNext, 0}});
    band(0, {{kReduce, 2}, {kDefinition, 0}});
    band(0, {{kObjectType, 0}, {kObjectTypeText, 2}, {kLinePreview, 0}});
    band(0, {{kCalculate, 1}, {kShowList, 1}, {IDOK, 1}, {IDCANCEL, 1}});
}

// The turn in gon for a direction word, a right angle being 100 gon. The comparison is exact, so
// callers trim the cell first; the first word and unknown text both give 0.
double KxRightAngleTravDlg::DirectionOffset(const QString& word)
{
    if (word == kxtraverse::TextPart(24034, 1))
        return -100;
    if (word == kxtraverse::TextPart(24034, 2))
        return 100;
    return 0;
}

// Takes the input line over the selected row, or as a new last row when none is selected. Then it
// opens the following row or prepares a new point, so repeated use walks down the existing rows
// and goes on appending.
void KxRightAngleTravDlg::OnNextRow()
{
    if (!m_list)
        return;
    const QString name = GetDlgItemText(kName).trimmed(), distance = GetDlgItemText(kDistance).trimmed();
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kDirection));
    const int word = combo ? std::max(combo->GetCurSel(), 0) : 0;
    if (name.isEmpty() || distance.isEmpty())
        return;
    // Letters in the distance stay in their field; no new row takes them.
    QString checked;
    if (!KxNumberField::Take(*this, int(kDistance), checked, m_feedback, 0, kTemplate))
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
    GotoDlgCtrl(GetDlgItem(kName));
    // A row that follows is shown for editing.
    if (row + 1 < m_list->GetItemCount()) {
        m_list->SetCurSel(row + 1);
        ShowRow(row + 1);
        // ShowRow holds OnChangeRow back while it fills the fields, so the old result has to be
        // dropped explicitly here.
        OnChanged();
        return;
    }
    // Else the next point, on no row yet: the name counted on, the distance empty, the direction word advanced.
    m_list->SetCurSel(-1);
    // The selection must be gone before the fields change, or OnChangeRow would write the new name
    // and the empty distance over the row just entered.
    QString next = name.rightJustified(KxPointArray::kNameLength, u' ');
    IncrementName(next);
    SetDlgItemText(kName, next.trimmed());
    SetDlgItemText(kDistance, QString());
    // The turns alternate: entry 1 proposes entry 2, while entries 2 and 0 propose entry 1.
    if (combo)
        combo->SetCurSel(word == 1 ? 2 : 1);
    OnChanged();
}

void KxRightAngleTravDlg::OnChangeStart()
{
    if (!m_initialised)
        return;
    const QString name = GetDlgItemText(kStart).trimmed();
    // An object type chosen by hand survives as long as the field still names the same point. A
    // name unknown to the project, as while typing, leaves the type as it was.
    if (!kxtraverse::SameName(name, m_startName)) {
        m_startName = name;
        KxProject& project = *GetProject();
        const std::int64_t start = project.GetPointIndex(name, nullptr);
        KxPointArray* points = start < 0 ? nullptr : project.GetPointArray();
        tag_OBJINFO info;
        if (points && points->GetInfo(start, &info))
            SetObjectType(info);
    }
    OnChanged();
}

void KxRightAngleTravDlg::OnChangeRow()
{
    const int row = m_list ? m_list->GetCurSel() : -1;
    // Without a selected row the fields hold the next point, so nothing is written and an existing
    // result stays. Changes made by ShowRow must not be written back: with the new name set but
    // the old distance still in its field, the row would receive a mixture of two rows.
    if (!m_initialised || m_showingRow || row < 0 || row >= m_list->GetItemCount())
        return;
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kDirection));
    m_list->SetItemText(row, 0, GetDlgItemText(kName).trimmed());
    m_list->SetItemText(row, 1, GetDlgItemText(kDistance).trimmed());
    m_list->SetItemText(row, 2, kxtraverse::TextPart(24034, combo ? std::max(combo->GetCurSel(), 0) : 0));
    OnChanged();
}

kxw::LRESULT KxRightAngleTravDlg::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    // A cell edited or a row deleted in the list: the input fields show the selected row, the computation is gone.
    const int row = m_list ? m_list->GetCurSel() : -1;
    // After a deletion the selection may be gone or lie past the end, so a row is shown only if it
    // exists. The result is dropped in either case.
    if (row >= 0 && row < m_list->GetItemCount())
        ShowRow(row);
    OnChanged();
    return 0;
}

kxw::LRESULT KxRightAngleTravDlg::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    const int row = m_list ? m_list->GetCurSel() : -1;
    if (row >= 0)
        ShowRow(row);
    return 0;
}

void KxRightAngleTravDlg::ShowRow(int row)
{
    m_showingRow = true;
    SetDlgItemText(kName, m_list->GetItemText(row, 0).trimmed());
    SetDlgItemText(kDistance, m_list->GetItemText(row, 1).trimmed());
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kDirection))) {
        const QString word = m_list->GetItemText(row, 2).trimmed();
        const double offset = DirectionOffset(word);
        // An offset of -100 selects entry 1 and +100 entry 2; a cell with any other word shows as
        // entry 0.
        combo->SetCurSel(offset < 0 ? 1 : (offset > 0 ? 2 : 0));
    }
    m_showingRow = false;
    NotifyChanged(0, nullptr);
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
    // The focus leaves a button before it is disabled: from "&Berechnen" to "&Übernehmen" and back.
    const bool computed = m_computed != 0;
    // The button that is to receive the focus is enabled first, since a disabled control cannot
    // take it. The others are disabled only after the focus has moved.
    GetDlgItem(computed ? int(IDOK) : int(kCalculate))->EnableWindow(true);
    if (computed)
        GotoCtrl(IDOK, kCalculate, kCalculate, kCalculate);
    else
        GotoCtrl(kCalculate, IDOK, kShowList, IDOK);
    GetDlgItem(kCalculate)->EnableWindow(!computed);
    GetDlgItem(IDOK)->EnableWindow(computed);
    GetDlgItem(kShowList)->EnableWindow(computed);
    KxProject& project = *GetProject();
    const std::int64_t start = project.GetPointIndex(GetDlgItemText(kStart).trimmed(), nullptr);
    const std::int64_t back = project.GetPointIndex(GetDlgItemText(kBack).trimmed(), nullptr);
    if (start < 0 || back < 0 || start == back) {
        SetDlgItemText(kBackInfo, kxptcalc::Text(24031));
        return;
    }
    const KxPoint3D s = project.GetPoint3D(start), b = project.GetPoint3D(back);
    // The direction runs from the start to the back point, opposite to the main direction in
    // PreviewPoints. With the start at (0, 0) and the back point at (3, 4) the distance is 5,
    // shown as 5.00 with two decimals.
    const QString bearing = KxHexEdit::GonToUser(kxtraverse::Bearing(s.x, s.y, b.x, b.y), -11, 1);
    const QString distance = QString::number(std::hypot(b.x - s.x, b.y - s.y), 'f',
                                             std::max(KxCoreServices::Get().GetDecimals(2), 0));
    SetDlgItemText(kBackInfo, kxw::Format(kxptcalc::Text(24030), bearing, distance));
}

void KxRightAngleTravDlg::OnShowList()
{
    if (!m_computed)
        return;
    if (KxReports* reports = KxCoreServices::Get().GetReports(1))
        reports->ShowListReport();
}

void KxRightAngleTravDlg::OnDefinition()
{
    kxw::Wnd* button = GetDlgItem(kDefinition);
    const QPoint at = button->GetWindowRect().topLeft() + QPoint(2, 1);
    // A false return leaves the tick and the result untouched. Otherwise the tick is removed when
    // reduction is no longer possible, but it is not set when it becomes possible; that stays with
    // the user.
    if (!GetProject()->QueryReductions(&at, m_feedback))
        return;
    const KxDatum* datum = GetProject()->GetDatum();
    const bool canReduce = datum && datum->CanReduce();
    if (!canReduce)
        CheckDlgButton(kReduce, 0);
    GetDlgItem(kReduce)->EnableWindow(canReduce);
    OnChanged();
}

void KxRightAngleTravDlg::OnObjectType()
{
    // The traverse's polyline begins at the start point.
    tag_OBJINFO info = m_info;
    // The query works on a copy, so a false return leaves m_info and the model alone. A new type
    // does not pass through OnChanged, so a computed traverse stays computed.
    if (GetProject()->QueryLineType(GetDlgItemText(kStart).trimmed(), info, m_feedback))
        SetObjectType(info);
}

// Keeps m_info, the model and the two preview controls on the same type. Until OnInitDialog has
// created m_typePreview, only the first two are set.
void KxRightAngleTravDlg::SetObjectType(const tag_OBJINFO& info)
{
    m_info = info;
    m_model->SetPointType(info);
    if (!m_typePreview)
        return;
    m_typePreview->SetPreview(kObjectTypeText, info, 2);
    m_typePreview->SetPreview(kLinePreview, info, 7);
}

// Rows with an empty cell are left out. Name 12, distance 5.25 and the third direction word become
// {12, 5.25, 100}. Distances are converted without a message here; OnCalculate runs
// DistancesAreNumbers beforehand.
QList<KxTraverseModel::RightAngleLeg> KxRightAngleTravDlg::Legs() const
{
    QList<KxTraverseModel::RightAngleLeg> legs;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        const QString name = m_list->GetItemText(row, 0).trimmed(), distance = m_list->GetItemText(row, 1).trimmed();
        const QString word = m_list->GetItemText(row, 2).trimmed();
        if (name.isEmpty() || distance.isEmpty() || word.isEmpty())
            continue;
        legs.append({name, GetDouble(distance, 0, 0, 0, nullptr), DirectionOffset(word)});
    }
    return legs;
}

// Stops at the first row whose distance is no number, shows it in the input fields and puts the
// focus on the distance; further such rows turn up at the next attempt. m_list must exist, which
// OnCalculate tests first.
bool KxRightAngleTravDlg::DistancesAreNumbers()
{
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (KxNumberField::IsNumber(m_list->GetItemText(row, 1)))
            continue;
        m_list->SetCurSel(row);
        ShowRow(row);
        m_feedback.Ask(kxtraverse::TraverseModule(), kTemplate, 1090, 0, kxw::DataExchange::MsgNumber());
        GotoDlgCtrl(GetDlgItem(int(kDistance)));
        return false;
    }
    return true;
}

void KxRightAngleTravDlg::OnCalculate()
{
    if (!m_list || m_computed || !DistancesAreNumbers())
        return;
    // The model's return value becomes the dialog's state: nonzero opens storing and the result
    // list, 0 leaves the calculate button enabled.
    m_computed = m_model->CalculateRightAngle(GetDlgItemText(kStart), GetDlgItemText(kBack), Legs(),
                                              IsDlgButtonChecked(kReduce) == 1, m_feedback, true);
    if (!m_computed && m_model->GetResult() < 0)
        GotoDlgCtrl(GetDlgItem(kBack));
    UpdateButtons();
    NotifyChanged(0, nullptr);
}

void KxRightAngleTravDlg::OnOK()
{
    // The order of the tests matters: nothing is stored without a computation, and a failed store
    // leaves the window open. The window size is therefore saved only after a successful store.
    if (!m_computed || !m_model->StoreRightAngleTraverse(m_feedback))
        return;
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    EndTask();
    PostNcDestroy();
}

int KxRightAngleTravDlg::CatchPoint(std::int64_t index)
{
    KxProject& project = *GetProject();
    // kPosition is one bit of the validity, so a point that has only other parts is refused with
    // 0, like an index outside the project.
    if (index < 0 || index >= project.GetPointCount() || !(project.GetPointValidity(index) & KxPointArray::kPosition))
        return 0;
    const QString name = project.GetPointName(index, 0).trimmed();
    for (unsigned id : {unsigned(kStart), unsigned(kBack), unsigned(kName)}) {
        if (!HasFocus(id))
            continue;
        // A field that already names the point is not rewritten, so picking the same point again
        // causes no change message that would drop the result.
        if (!kxtraverse::SameName(GetDlgItemText(id).trimmed(), name))
            SetDlgItemText(id, name);
        GotoDlgCtrl(GetDlgItem(id == kStart ? kBack : (id == kBack ? kName : kDistance)));
        NotifyChanged(0, nullptr);
        return 1;
    }
    // A usable point is answered with 1 even when none of the three fields has the focus; nothing
    // changes then.
    return 1;
}

int KxRightAngleTravDlg::CatchCoords(double, double, double, unsigned flags)
{
    return flags == 1 && HasFocus(kDistance) ? 1 : 0;
}

// Returns the points after the start, with their names and the main direction in gon. The start
// must be a project point, which Draw checks before it calls.
QList<QPointF> KxRightAngleTravDlg::PreviewPoints(double& main, QStringList& names) const
{
    KxProject& project = *GetProject();
    const std::int64_t start = project.GetPointIndex(GetDlgItemText(kStart).trimmed(), nullptr);
    const std::int64_t back = project.GetPointIndex(GetDlgItemText(kBack).trimmed(), nullptr);
    const KxPoint3D s = project.GetPoint3D(start);
    QList<QPointF> points;
    if (m_computed) {
        main = m_model->GetMainDirection();
        const KxTraversePoints& p = m_model->Points();
        // Entry 0 is left out because Draw begins its line at the start point itself.
        for (qsizetype i = 1; i < p.Count(); ++i) {
            points.append(QPointF(p.east[i], p.north[i]));
            names.append(p.names[i]);
        }
        return points;
    }
    // The default of 100 gon points along the positive x axis. With a back point the direction is
    // the line from it to the start, carried on: back (0, 0) and start (10, 0) also give 100 gon.
    main = 100;
    if (back >= 0 && back != start) {
        const KxPoint3D b = project.GetPoint3D(back);
        main = kxtraverse::Bearing(b.x, b.y, s.x, s.y);
    }
    QList<KxTraversePreview::Turn> turns;
    for (const KxTraverseModel::RightAngleLeg& leg : Legs()) {
        turns.append({leg.distance, leg.turn});
        names.append(leg.name);
    }
    return KxTraversePreview::RightAngle(QPointF(s.x, s.y), main, turns);
}

void KxRightAngleTravDlg::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                               std::uint32_t colour, double size)
{
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    KxProject& project = *GetProject();
    const std::int64_t start = project.GetPointIndex(GetDlgItemText(kStart).trimmed(), nullptr);
    if (!painter || start < 0)
        return;
    auto at = [&](QPointF p) { return GetDrawPoint(p.x(), p.y(), pixelX, orgX, pixelY, orgY); };
    // The low byte is red and the third is blue: 0x00ff8000 gives red 0, green 128, blue 255.
    const QColor pen(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
    const KxPoint3D s3 = project.GetPoint3D(start);
    const QPointF s(s3.x, s3.y);
    painter->save();
    const std::int64_t back = project.GetPointIndex(GetDlgItemText(kBack).trimmed(), nullptr);
    if (back >= 0 && back != start) {
        painter->setPen(QPen(pen, 2));
        const KxPoint3D b = project.GetPoint3D(back);
        painter->drawLine(at(s), at(QPointF(b.x, b.y)));
    }
    double main = 100;
    QStringList names;
    const QList<QPointF> points = PreviewPoints(main, names);
    painter->setPen(QPen(pen, 1));
    // The arrow of the main direction, 100 screen units long with two head strokes of 7 units at +-150 gon.
    const double unit = pixelX > 0 ? 1 / pixelX : 1;
    // Bearings count clockwise from the y axis, so the sine goes to x and the cosine to y. unit
    // turns screen units into coordinates: with pixelX = 2 an arrow of 100 units is 50 long in the
    // project.
    auto along = [&](QPointF from, double bearing, double length) {
        const double t = bearing / kxtraverse::kRho;
        return from + QPointF(length * unit * std::sin(t), length * unit * std::cos(t));
    };
    const QPointF tip = along(s, main, 100);
    painter->drawLine(at(s), at(tip));
    painter->drawLine(at(tip), at(along(tip, main + 150, 7)));
    painter->drawLine(at(tip), at(along(tip, main - 150, 7)));
    const QFont font = KxTraverseDialog::PreviewFont(1.5 * size);
    painter->setFont(font);
    // The inner save and restore confine the shift and rotation to the label; the points below are
    // drawn in plain screen coordinates.
    painter->save();
    painter->translate(at(s));
    // Unrotated text runs along x, which is 100 gon, hence the subtraction: 150 gon gives 50 * 0.9
    // = 45 degrees.
    painter->rotate(kxtraverse::IntoCircle(main - 100) * 0.9); // gon to degrees, clockwise on the screen
    painter->drawText(QPoint(4, -3), kxptcalc::Text(24037));
    painter->restore();
    // The traverse with its points and names; the selected row's point filled in the active colour.
    std::uint32_t active = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers())
        active = layers->GetActiveColor(colour);
    const QColor activeColour(int(active & 0xff), int((active >> 8) & 0xff), int((active >> 16) & 0xff));
    const int selected = m_list ? m_list->GetCurSel() : -1;
    const int textDrop = QFontMetrics(font).height() / 2;
    QPointF from = s;
    for (qsizetype i = 0; i < points.size(); ++i) {
        painter->setPen(QPen(pen, 1));
        painter->drawLine(at(from), at(points[i]));
        const bool chosen = i == selected;
        painter->setBrush(chosen ? QBrush(activeColour) : Qt::NoBrush);
        painter->setPen(QPen(chosen ? activeColour : pen, 1));
        painter->drawEllipse(at(points[i]), 2, 2);
        // value() yields an empty text if there are fewer names than points.
        painter->drawText(at(points[i]) + QPoint(10, textDrop), names.value(i));
        from = points[i];
    }
    painter->restore();
}
