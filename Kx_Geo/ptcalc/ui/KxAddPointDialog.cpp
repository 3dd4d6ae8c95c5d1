#include "ptcalc/ui/KxAddPointDialog.h"

#include "api/KxProject.h"
#include "framework/ui/KxNumberField.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxNewPointEntry.h"
#include "ptcalc/ui/KxPointDialog.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

namespace kxaddpointdialog
{
/// The coordinate without the parentheses that mark a position as not valid.
QString WithoutMark(const QString& text)
{
    QString plain = text.trimmed();
    if (plain.startsWith(u'(')) plain.remove(0, 1);
    if (plain.endsWith(u')')) plain.chop(1);
    return plain;
}

/// A coordinate field: a number, in parentheses or not (read with commas allowed), or nothing; letters are refused
/// with the exchange's message and the member keeps its text.
void DDX_Coordinate(kxw::DataExchange& dx, int id, QString& value)
{
    QString text = value;
    kxw::DDX_Text(dx, id, text);
    if (dx.m_bSaveAndValidate && !KxNumberField::IsNumber(WithoutMark(text), 1))
        dx.Fail(kxw::DataExchange::MsgNumber());
    value = text;
}
} // namespace kxaddpointdialog

KXW_REGISTER_RESOURCES(KxAddPointDialog)
{
    using Dialog = KxAddPointDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Neuer Punkt");
    d.font(u"Microsoft Sans Serif", 8).size(200, 132);
    d.group(-1, u"Eigenschaften").at(7, 6, 186, 40);
    d.label(-1, u"&Name").at(14, 20, 40, 8);
    d.edit(Dialog::kName).at(60, 18, 60, 12);
    d.button(Dialog::kPointType, u"&Punktart...").at(126, 17, 60, 14);
    d.label(Dialog::kPointTypeShown, u"").at(14, 34, 172, 8);
    d.end();
    d.group(-1, u"Koordinaten").at(7, 50, 186, 58);
    d.label(-1, u"&Rechtswert").at(14, 62, 44, 8);
    d.edit(Dialog::kEast).at(60, 60, 70, 12);
    d.label(-1, u"Hoch&wert").at(14, 76, 44, 8);
    d.edit(Dialog::kNorth).at(60, 74, 70, 12);
    d.check(Dialog::kPositionValid, u"Lage &gültig").at(136, 68, 54, 10);
    d.label(-1, u"&Höhe").at(14, 92, 44, 8);
    d.edit(Dialog::kHeight).at(60, 90, 70, 12);
    d.end();
    d.defButton(IDOK, u"&Zum Projekt").at(60, 112, 60, 14);
    d.button(IDCANCEL, u"Abbrechen").at(126, 112, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAddPointDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxAddPointDialog::kPositionValid, &KxAddPointDialog::OnPositionValid)
    .onControl(kxm::BN_CLICKED, KxAddPointDialog::kPointType, &KxAddPointDialog::OnPointType);

KxAddPointDialog::KxAddPointDialog(KxCoorBase* base, kxw::Wnd* parent)
    : KxTaskDialog(kTemplate, parent), m_bModal(true), m_feedback(this)
{
    m_pBase = base;
    KxObjectTypes::ResetObjInfo(&m_info);
}

KxAddPointDialog::KxAddPointDialog(double east, double north, double height, unsigned validity, kxw::Wnd* parent,
                                   KxCoorBase* base, const QString& title, const QString& name)
    : KxTaskDialog(kTemplate, parent), m_bModal(false), m_title(title), m_feedback(this)
{
    m_pBase = base;
    SetPoint(east, north, height, validity, name);
    Create(kTemplate, parent);
}

void KxAddPointDialog::SetPoint(double east, double north, double height, unsigned validity, const QString& name)
{
    KxPersistence* persist = KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
    m_name = std::make_unique<KxNewPointName>(persist, name.trimmed());
    m_nameText = m_name->Proposal();
    m_nValidity = validity;
    m_eastText = KxNewPointEntry::CoordinateText(east, validity, false);
    m_northText = KxNewPointEntry::CoordinateText(north, validity, false);
    m_heightText = KxNewPointEntry::CoordinateText(height, validity, true);
    m_bPositionValid = (validity & 3u) ? 1 : 0;
    KxObjectTypes::ResetObjInfo(&m_info);
}

bool KxAddPointDialog::OnInitDialog()
{
    const bool focusFirst = KxTaskDialog::OnInitDialog();
    if (!m_title.isEmpty()) SetWindowText(m_title);
    if (auto* edit = GetDlgItemAs<kxw::Edit>(kName)) edit->SetLimitText(KxPointArray::GetNameMaxLen());
    // Given coordinates are fixed.
    for (unsigned id : {unsigned(kEast), unsigned(kNorth), unsigned(kPositionValid)}) {
        if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(!(m_nValidity & 3u));
    }
    if (kxw::Wnd* height = GetDlgItem(kHeight)) height->EnableWindow(!(m_nValidity & 4u));
    SetDlgItemText(kPointTypeShown, KxPointDialog::ObjectTypeText(m_info));
    return focusFirst;
}

void KxAddPointDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxaddpointdialog::DDX_Coordinate(dx, kEast, m_eastText);
    kxaddpointdialog::DDX_Coordinate(dx, kNorth, m_northText);
    kxw::DDX_Check(dx, kPositionValid, m_bPositionValid);
    kxaddpointdialog::DDX_Coordinate(dx, kHeight, m_heightText);
    kxw::DDX_Text(dx, kName, m_nameText);
}

void KxAddPointDialog::OnPositionValid()
{
    const int before = m_bPositionValid;
    if (!UpdateData(true) || m_bPositionValid == before) return;
    KxNewPointEntry::MarkPosition(m_eastText, m_northText, m_bPositionValid == 1);
    UpdateData(false);
}

void KxAddPointDialog::OnPointType()
{
    if (!UpdateData(true)) return;
    if (GetProject()->QueryPointType(m_nameText.trimmed(), m_info, m_feedback))
        SetDlgItemText(kPointTypeShown, KxPointDialog::ObjectTypeText(m_info));
}

void KxAddPointDialog::OnOK()
{
    if (!UpdateData(true)) return;
    const QString name = m_nameText.trimmed();
    if (!KxPointArray::CheckName(name, 1, m_feedback)) {
        if (kxw::Wnd* field = GetDlgItem(kName)) GotoDlgCtrl(field);
        return;
    }
    const unsigned validity = KxNewPointEntry::Validity(m_eastText.trimmed(), m_northText.trimmed(), m_heightText);
    if (validity == 0) {
        m_feedback.Ask(QStringLiteral("PointDlg"), kTemplate, 1085, 0,
                       QStringLiteral("Es müssen beide Lagekoordinaten oder eine Höhe gegeben sein."));
        return;
    }
    const auto number = [](const QString& text) {
        const QString plain = kxaddpointdialog::WithoutMark(text);
        return plain.isEmpty() ? 0.0 : GetDouble(plain, 0, 0, 1);
    };
    KxProject& project = *GetProject();
    if (!project.StartUndoGroup(1, 0)) return;
    int mode = 10;
    const std::int64_t added = project.AddTaskPoint(
        name, KxPoint3D(number(m_eastText), number(m_northText), number(m_heightText)), validity, m_info, &mode,
        m_feedback);
    project.CloseUndoGroup();
    if (added < 0) return;
    project.RefreshView(6);
    m_name->Added(name, m_feedback);
    if (m_bModal) {
        EndDialog(IDOK);
        return;
    }
    KxTaskDialog::OnOK();
}

void KxAddPointDialog::OnCancel()
{
    if (m_bModal) {
        EndDialog(IDCANCEL);
        return;
    }
    KxTaskDialog::OnCancel();
}
