/*
 * Carries a one-point dialog from changed input through a finished result to its transfer into the
 * project. The input handlers end in ResetResult, which withdraws the shown result, while a
 * subclass that has computed a point calls AcceptResult to make it valid. A take-over then runs
 * StartTakeOver, AddResultPoint and FinishTakeOver, or EndTakeOver when the point was not added.
 * m_bResultValid ties these together: Draw and AddResultPoint do nothing without it.
 * WriteAngleField, ClearField and FinishTakeOver raise m_nHoldReset so that their own writing does
 * not withdraw the result.
 */
#include "ptcalc/ui/KxPointDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/KxGeoFacade.h"
#include "files/KxFileName.h"
#include "framework/ui/KxNumberField.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <QBrush>
#include <QFont>
#include <QWidget>
#include <algorithm>

// The change notifications of the reference and input fields are not in this table. A dialog with
// such fields has to bind OnRefPoint1Changed, OnInput0Edited and the like in its own map, or an
// old result would stay valid after an edit.
KXW_MAP(KxPointDialog, KxTaskDialog)
    .onControl(kxm::EN_SETFOCUS, KxPointDialog::kRef1, &KxPointDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxPointDialog::kRef2, &KxPointDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxPointDialog::kRef3, &KxPointDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxPointDialog::kNewName, &KxPointDialog::OnFocus)
    .onControl(kxm::BN_CLICKED, KxPointDialog::kReduce, &KxPointDialog::OnReduceClicked)
    .onControl(kxm::BN_CLICKED, KxPointDialog::kReductionDef, &KxPointDialog::OnReductionDef)
    .onControl(kxm::BN_CLICKED, KxPointDialog::kPointType, &KxPointDialog::OnPointType);

void KxPointDialog::AddCommands(kxw::Dlg& d, int y)
{
    d.check(kReport, u"Pr&otokoll").at(7, y + 2, 50, 10);
    d.defButton(IDOK, u"&Berechnen").at(60, y, 52, 14);
    d.button(kTakeOver, u"&Übernehmen").at(115, y, 54, 14);
    d.button(IDCANCEL, u"Schließen").at(172, y, 50, 14);
}

KxPointDialog::KxPointDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, int kind)
    : KxTaskDialog(templateId, parent), m_geo(geo), m_nKind(kind)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
}

KxPointDialog::~KxPointDialog() = default;

bool KxPointDialog::OnInitDialog()
{
    KxObjectTypes::ResetObjInfo(&m_info);
    m_bReport = 1;
    LoadINI(1, QStringLiteral("KxPointDialog"));
    const bool focusFirst = KxTaskDialog::OnInitDialog();
    // Set after LoadINI and the base initialisation, so the switch depends only on the datum and
    // the preset: on when the project can reduce and the preset asks for it, otherwise off.
    m_bReduce = 0;
    const KxDatum* datum = Project().GetDatum();
    const bool canReduce = datum && datum->CanReduce();
    if (kxw::Wnd* reduce = GetDlgItem(kReduce)) reduce->EnableWindow(canReduce);
    if (canReduce && KxDatum::PresetReduction()) m_bReduce = 1;
    for (unsigned id : {unsigned(kRef1), unsigned(kRef2), unsigned(kRef3), unsigned(kNewName)}) {
        if (auto* edit = GetDlgItemAs<kxw::Edit>(int(id))) edit->SetLimitText(KxPointArray::GetNameMaxLen());
    }
    UpdateData(false);
    if (kxw::Wnd* takeOver = GetDlgItem(kTakeOver)) takeOver->EnableWindow(false);
    ShowPointType();
    // Stays false until here because the set-up writes to fields, and ResetResult must ignore the
    // change notifications this causes.
    m_bInitialised = true;
    return focusFirst;
}

void KxPointDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // The second and third reference fields are optional, so they are not exchanged here. A dialog
    // that reads typed names from them has to exchange m_refNames[1] and m_refNames[2] itself.
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kRef1, m_refNames[0]);
    kxw::DDX_Text(dx, kNewName, m_newName);
    kxw::DDX_Check(dx, kReduce, m_bReduce);
    kxw::DDX_Check(dx, kReport, m_bReport);
    if (dx.m_bSaveAndValidate) CheckNumberFields(dx);
}

void KxPointDialog::CheckNumberFields(kxw::DataExchange& dx)
{
    for (const unsigned id : m_numberFields) {
        // A field the dialog's mode hides is not read.
        const kxw::Wnd* field = GetDlgItem(int(id));
        if (!field || !field->GetWidget() || field->GetWidget()->isHidden()) continue;
        // FieldNumber reads the text with commas allowed; only the check is wanted here.
        QString text;
        DDX_Number(dx, int(id), text, 1);
    }
}

void KxPointDialog::OnCancel()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0))
        reports->OutputList(reports->GotListValues(1));
    SaveINI(1);
    KxTaskDialog::OnCancel();
}

int KxPointDialog::FocusedField() const
{
    const unsigned ids[4] = {kRef1, kRef2, kRef3, kNewName};
    for (int k = 0; k < 4; ++k) {
        if (HasFocus(ids[k])) return k;
    }
    return -1;
}

// Returns 1 when a field took the point, 0 when the point was refused or no field had the focus;
// only the refusal beeps. A point with validity 3 passes for most kinds, but for kind 6 the test 3
// & 7 gives 3 instead of 7 and it is refused.
int KxPointDialog::CatchPoint(std::int64_t index)
{
    const std::uint32_t required = m_nKind == 6 ? 7u : 3u;
    if ((Project().GetPointValidity(index) & required) != required) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return 0;
    }
    const int field = FocusedField();
    if (field < 0) return 0;
    const QString name = Project().GetPointName(index, 0);
    if (field == 3) {
        SetDlgItemText(kNewName, name);
        m_newName = name;
        ResetResult();
        return 1;
    }
    const unsigned id = kRef1 + unsigned(field);
    // The field's change notification forgets the index and clears the result, so the index is kept after it;
    // the same point again changes nothing.
    if (GetDlgItemText(int(id)).trimmed() != name) SetDlgItemText(int(id), name);
    // Covers a text that was already right while its index was unknown: after a name was typed,
    // m_refIndex is -1, no text is written above, and the result still has to go.
    if (m_refIndex[field] != index) ResetResult();
    m_refIndex[field] = index;
    m_refNames[field] = name;
    // Relies on kRef1 to kRef3 being consecutive. From field 0 the focus goes to id 22852 if the
    // template has it, otherwise straight to the new name.
    const bool last = field == 2 || !GetDlgItem(int(id + 1));
    GotoCtrl(last ? unsigned(kNewName) : id + 1, 0, 0, 0);
    return 1;
}

// Returns the dialog to the state before a computation, with the compute button usable and the
// take-over button not. Each control is tested for first, because templates differ in which of
// them they hold.
void KxPointDialog::ResetResult()
{
    if (!m_bInitialised || m_nHoldReset > 0) return;
    for (unsigned id : {unsigned(kResultX), unsigned(kResultY), unsigned(kResultZ)}) {
        if (GetDlgItem(int(id))) SetDlgItemText(int(id), QString());
    }
    kxw::Wnd* takeOver = GetDlgItem(kTakeOver);
    if (takeOver && kxw::Wnd::GetFocus() == takeOver) FocusField(IDOK);
    if (kxw::Wnd* compute = GetDlgItem(IDOK)) compute->EnableWindow(true);
    if (takeOver) takeOver->EnableWindow(false);
    if (kxw::Wnd* more = GetDlgItem(22920)) more->EnableWindow(false);
    m_bHotPlace = 0;
    m_bResultValid = 0;
    NotifyChanged(0, nullptr);
}

void KxPointDialog::RefPointChanged(int k)
{
    // -1 marks a text that no longer belongs to a caught point, so the former point's index cannot
    // be used for it.
    m_refIndex[k] = -1;
    ResetResult();
}

// The marks are shifted by one against the references: reference 0 goes with mark 1, reference 2
// with mark 3. k must stay within 0 to 2, or the four marks are overrun.
void KxPointDialog::RefFieldChanged(int k, unsigned valueId)
{
    if (m_bInitialised && !m_inputEdited[k + 1]) SetDlgItemText(int(valueId), QString());
    RefPointChanged(k);
}

void KxPointDialog::OnRefPoint1Changed()
{
    RefPointChanged(0);
}

void KxPointDialog::OnRefPoint2Changed()
{
    RefPointChanged(1);
}

void KxPointDialog::OnRefPoint3Changed()
{
    RefPointChanged(2);
}

void KxPointDialog::InputEdited(int k)
{
    // The mark is set even while the clearing is held off, and it stays until AcceptResult clears
    // all four.
    m_inputEdited[k] = 1;
    ResetResult();
}

void KxPointDialog::OnInput0Edited()
{
    InputEdited(0);
}

void KxPointDialog::OnInput1Edited()
{
    InputEdited(1);
}

void KxPointDialog::OnInput2Edited()
{
    InputEdited(2);
}

void KxPointDialog::OnInput3Edited()
{
    InputEdited(3);
}

void KxPointDialog::OnReduceClicked()
{
    // m_bReduce is not read here; it follows at the next saving UpdateData, which a computation
    // therefore needs first.
    ResetResult();
}

void KxPointDialog::OnReductionDef()
{
    kxw::Wnd* button = GetDlgItem(kReductionDef);
    const QPoint at = button ? button->GetWindowRect().topLeft() + QPoint(2, 1) : QPoint();
    // A cancelled definition leaves the system as it was; a confirmed one that is not valid leaves none that
    // reduces, so the switch follows the system either way.
    Project().QueryReductions(button ? &at : nullptr, Feedback());
    const KxDatum* datum = Project().GetDatum();
    const bool canReduce = datum && datum->CanReduce();
    if (kxw::Wnd* reduce = GetDlgItem(kReduce)) reduce->EnableWindow(canReduce);
    if (canReduce || !IsDlgButtonChecked(kReduce)) return;
    m_bReduce = 0;
    CheckDlgButton(kReduce, 0);
    ResetResult();
}

void KxPointDialog::OnPointType()
{
    const QString name = FieldText(kNewName);
    if (!Project().QueryPointType(name, m_info, Feedback())) return;
    // A type chosen for this name is not replaced by the type of a known point of the name.
    m_lookedUpName = name;
    ShowPointType();
}

QString KxPointDialog::ObjectTypeText(const tag_OBJINFO& info)
{
    if (!info.pObjType) return QString();
    const QString code = info.pObjType->GetCode(), description = info.pObjType->GetDescription();
    return description.isEmpty() ? code : code + u' ' + description;
}

// The name is remembered only after a type was found, so a name still unknown is asked for again
// at the next computation.
void KxPointDialog::UpdatePointType()
{
    const QString name = FieldText(kNewName);
    if (!m_geo || name.isEmpty() || KxPointArray::CompareName(name, m_lookedUpName) == 0) return;
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    const std::optional<QString> info = m_geo->GetPointInfo(name);
    if (!types || !info) return;
    types->ObjInfoFromString(*info, &m_info, 0, 0);
    m_lookedUpName = name;
    ShowPointType();
}

void KxPointDialog::ShowPointType()
{
    if (GetDlgItem(kPointTypeShown)) SetDlgItemText(kPointTypeShown, ObjectTypeText(m_info));
}

QString KxPointDialog::FieldText(unsigned id) const
{
    QString text = GetDlgItemText(int(id)).trimmed();
    // An angle field shows its separators also when nothing is typed.
    if (GetDlgItemAs<KxHexEdit>(int(id))) KxHexEdit::CompressText(text);
    return text;
}

std::optional<double> KxPointDialog::FieldNumber(unsigned id) const
{
    const QString text = FieldText(id);
    if (text.isEmpty()) return std::nullopt;
    return GetDouble(text, 0, 0, 1);
}

std::optional<double> KxPointDialog::FieldAngle(unsigned id) const
{
    const QString text = FieldText(id);
    if (text.isEmpty()) return std::nullopt;
    // The angle edit reads its parts in the unit it shows; a plain field holds a text in the user's unit.
    if (const KxHexEdit* edit = GetDlgItemAs<KxHexEdit>(int(id))) return edit->GetAngle(2);
    return KxHexEdit::UserToGon(text);
}

// m_nHoldReset is a counter, so holds can nest. It stops only ResetResult: a bound change handler
// still sets its edit mark or forgets its reference index.
void KxPointDialog::WriteAngleField(unsigned id, double gon)
{
    ++m_nHoldReset;
    SetDlgItemText(int(id), KxHexEdit::GonToUser(gon, -11, 0));
    --m_nHoldReset;
}

void KxPointDialog::ClearField(unsigned id)
{
    ++m_nHoldReset;
    SetDlgItemText(int(id), QString());
    --m_nHoldReset;
}

void KxPointDialog::FocusField(unsigned id)
{
    if (kxw::Wnd* ctrl = GetDlgItem(int(id))) GotoDlgCtrl(ctrl);
}

void KxPointDialog::ShowResult(const KxPoint& point, double height, bool hasHeight)
{
    SetDlgItemText(kResultX, KxPointArray::FormatX(point.x, 3, 1, u'.', 0));
    SetDlgItemText(kResultY, KxPointArray::FormatY(point.y, 3, 1, u'.', 0));
    if (GetDlgItem(kResultZ))
        SetDlgItemText(kResultZ, hasHeight ? KxPointArray::FormatZ(height, 4, 1, u'.', 0) : QString());
}

// count must lie between 0 and 3 with that many indices, since Draw walks m_calcIndex up to
// m_nCalcRefs. With count 2 the third entry becomes -1.
void KxPointDialog::AcceptResult(const KxPoint& point, const std::int64_t* indices, int count)
{
    UpdatePointType();
    m_result = point;
    m_bResultValid = 1;
    m_nCalcRefs = count;
    for (int k = 0; k < 3; ++k)
        m_calcIndex[k] = k < count ? indices[k] : -1;
    SetHotPlace(point.x, point.y, 1);
    if (kxw::Wnd* takeOver = GetDlgItem(kTakeOver)) {
        takeOver->EnableWindow(true);
        GotoDlgCtrl(takeOver);
    }
    // Disabled only after the focus has moved on, so that it is not left on a disabled button.
    // ResetResult enables it again.
    if (kxw::Wnd* compute = GetDlgItem(IDOK)) compute->EnableWindow(false);
    for (int& mark : m_inputEdited)
        mark = 0;
}

// The first attempt decides for as long as the dialog lives, whatever template name later calls
// pass. With the report switched off no attempt is made, so switching it on later still loads the
// template.
KxReports* KxPointDialog::ReportFor(const QString& templateName)
{
    if (!m_bReport) return nullptr;
    KxReports* reports = KxCoreServices::Get().GetReports(0);
    if (!reports) return nullptr;
    // Loaded (or refused with the report writer's message) once while the dialog is open.
    if (!m_bTemplateTried) m_bTemplateLoaded = reports->LoadTemplate(templateName, 1) ? 1 : 0;
    m_bTemplateTried = true;
    return m_bTemplateLoaded ? reports : nullptr;
}

KxPointDialog::ObjectTexts KxPointDialog::NewPointTexts() const
{
    if (!m_info.pObjType) return {};
    return {m_info.pObjType->GetCode(), m_info.pObjType->GetDescription(), m_info.pObjType->GetLayerName()};
}

// Needs a result accepted since the last input change. A refused name or addition returns -1 and
// leaves the result valid and the reference indices as they were.
std::int64_t KxPointDialog::AddResultPoint(double x, double y, double z, std::uint32_t validity)
{
    if (!m_bResultValid) return -1;
    const QString name = FieldText(kNewName);
    if (!KxPointArray::CheckName(name, 1, Feedback())) return -1;
    const std::int64_t index = Project().AddTaskPoint(name, KxPoint3D(x, y, z), validity, m_info,
                                                      &m_nMergeDecision, Feedback());
    if (index < 0) return -1;
    for (std::int64_t& ref : m_refIndex)
        ref = -1;
    FocusField(IDOK);
    if (kxw::Wnd* takeOver = GetDlgItem(kTakeOver)) takeOver->EnableWindow(false);
    // Keeps the same result from being added twice.
    m_bResultValid = 0;
    NotifyChanged(1, nullptr);
    ++m_nPointsAdded;
    return index;
}

bool KxPointDialog::StartTakeOver()
{
    // The project's group comes first because it can be declined; the observations' group is then
    // not opened.
    if (!Project().StartUndoGroup(0, 0)) return false;
    if (m_geo) m_geo->GetUndo().StartGroup();
    // AddTaskPoint is given the address of this value, so it is set back for each take-over and no
    // earlier decision carries over.
    m_nMergeDecision = 10;
    return true;
}

void KxPointDialog::EndTakeOver()
{
    if (m_geo) m_geo->GetUndo().CloseGroup();
    Project().CloseUndoGroup();
}

void KxPointDialog::FinishTakeOver(unsigned focus)
{
    EndTakeOver();
    // The next name counts on in the store's 16 right-aligned characters ("17" -> "18", "99" -> "100").
    QString padded = FieldText(kNewName).rightJustified(KxPointArray::kNameLength, u' ');
    IncrementName(padded);
    // Held off so that the coordinates just taken over stay readable beside the next name.
    ++m_nHoldReset;
    SetDlgItemText(kNewName, padded.trimmed());
    --m_nHoldReset;
    m_newName = padded.trimmed();
    FocusField(focus);
}

void KxPointDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                         double size)
{
    if (!m_bResultValid || !dc) return;
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // The fraction is cut off, so size 1 gives 9 pixels. The lower limit matters because Qt does
    // not accept a pixel size of 0.
    font.setPixelSize(std::max(1, int(9.5 * size)));
    const QFont previousFont = dc->SelectFont(font);
    const QPoint at = GetDrawPoint(m_result, pixelX, orgX, pixelY, orgY);
    std::uint32_t active = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor(colour);
    const QColor previousColour = dc->SetTextColor(QColor::fromRgb(active & 0xff, (active >> 8) & 0xff, (active >> 16) & 0xff));
    dc->ExtTextOut(at.x() + 3, at.y() - 3, 0, QRect(), FieldText(kNewName));
    const QBrush previousBrush = dc->SelectBrush(QBrush(QColor(255, 0, 0)));
    dc->Ellipse(QRect(QPoint(at.x() - 3, at.y() - 3), QPoint(at.x() + 4, at.y() + 4)));
    for (int k = 0; k < m_nCalcRefs; ++k) {
        if (m_calcIndex[k] < 0) continue;
        const KxPoint3D ref = Project().GetPoint3D(m_calcIndex[k]);
        dc->MoveTo(GetDrawPoint(ref, pixelX, orgX, pixelY, orgY));
        dc->LineTo(at);
    }
    // The device context belongs to the caller, so brush, text colour and font are put back as
    // they were found.
    dc->SelectBrush(previousBrush);
    dc->SetTextColor(previousColour);
    dc->SelectFont(previousFont);
}
