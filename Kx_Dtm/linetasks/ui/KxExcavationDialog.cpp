// KxExcavationDialog: the templates of the pit, deposit and terrace tasks, their opening, the catching of points with
// height and the OK that runs the slope construction.

#include "linetasks/ui/KxExcavationDialog.h"

#include "app/KxCoreServices.h"
#include "linetasks/ui/KxSlopeTaskParts.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <memory>

namespace kxexcavationdialog
{
/// One template of the three tasks: the same controls under their caption.
kxw::Dlg SlopeTaskTemplate(unsigned id, const char16_t* caption)
{
    using namespace kxw::tpl;
    using D = KxExcavationDialog;
    kxw::Dlg d(id, caption);
    d.font(u"Microsoft Sans Serif", 8).size(190, 230);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kToolBarPlace, u"Bar").at(4, 4, 16, 120);
    d.group(D::kListPlace, QString()).at(22, 0, 164, 128);
    d.end();
    d.placeholder(KxPolyDialog::kListId, kxw::Kind::ListView).at(26, 10, 156, 114);
    d.check(D::kOnlyVisibleCheck, u"&Nur im sichtbaren DGM-Bereich", TabStop).at(4, 134, 182, 10);
    d.label(D::kStartNameLabel, u"Punktnamen ab").at(4, 152, 60, 8);
    d.edit(D::kStartNameEdit, QString(), TabStop).at(66, 150, 120, 12);
    d.button(D::kObjectTypeButton, u"&Objektart...", TabStop).at(4, 168, 60, 14);
    d.label(D::kObjectTypeSample, QString()).at(66, 168, 120, 14);
    d.label(D::kStatus, QString()).at(4, 192, 120, 10);
    d.progress(D::kProgress).at(4, 210, 120, 12);
    d.defButton(IDOK, u"OK", Group).at(132, 210, 54, 14);
    return d;
}
} // namespace kxexcavationdialog

KXW_REGISTER_RESOURCES(KxExcavationDialog)
{
    using namespace kxexcavationdialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 16282, QString::fromUtf8("Sohlenumring |Böschungsneigung"));
    r.AddString(module, 16283, QString::fromUtf8("Punktname|Böschungsneigung (2 : 3, 67% usw.)"));
    r.AddString(module, 16290, QString::fromUtf8("Deckenumring |Böschungsneigung"));
    r.AddString(module, 16291, QString::fromUtf8("Punktfolge   |Einschnitt|Damm      "));
    r.AddString(module, 16292,
                QString::fromUtf8("Punktname|Böschungsneigung im Einschnitt (2 : 3, 67% usw.)|Böschungsneigung am Damm "
                                  "(2 : 3, 67% usw.)"));
    r.AddDialog(module, SlopeTaskTemplate(16280, u"Baugrube"));
    r.AddDialog(module, SlopeTaskTemplate(16290, u"Deponie"));
    r.AddDialog(module, SlopeTaskTemplate(16291, u"Terrasse"));
}

KxExcavationDialog::KxExcavationDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxExcavationDialog(
          parent, base, dtm,
          Kind{kTemplateId, kExcavation, 16282, 16283, "ExcavationDialog", "SLOPE", nullptr, "2 : 3", nullptr})
{}

KxExcavationDialog::KxExcavationDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm, const Kind& kind)
    : KxDtmLineDialog(kind.templateId, parent, base, dtm, kind.mode), m_Kind(kind)
{
    SetHelpID(kind.templateId);
    m_bRubberBandEnabled = 1;
    m_bOnlyVisible = 1;
    Create(kind.templateId, parent);
}

void KxExcavationDialog::LoadSettings()
{
    m_strDefault1 = QString::fromLatin1(m_Kind.firstSlope);
    if (m_Kind.secondSlope) m_strDefault2 = QString::fromLatin1(m_Kind.secondSlope);
    KxObjectTypes::ResetObjInfo(&m_LineInfo);
    m_strObjType = KxObjectTypes::ObjInfoToString(m_LineInfo);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("VISIBLE"), &m_bVisible);
    LoadINI(QString::fromLatin1(m_Kind.firstKey), &m_strDefault1);
    if (m_Kind.secondKey) LoadINI(QString::fromLatin1(m_Kind.secondKey), &m_strDefault2);
    LoadINI(QStringLiteral("DTMVISIBLE"), &m_bOnlyVisible);
    LoadINI(QStringLiteral("OBJTYPE"), &m_strObjType);
    LoadINI(2, QString::fromLatin1(m_Kind.section));
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes())
        types->ObjInfoFromString(m_strObjType, &m_LineInfo, 0, 0);
}

void KxExcavationDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDtmLineDialog::DoDataExchange(dx);
    if (GetDlgItem(kOnlyVisibleCheck)) kxw::DDX_Check(dx, kOnlyVisibleCheck, m_bOnlyVisible);
}

bool KxExcavationDialog::OnInitDialog()
{
    LoadSettings();
    AddBands();
    KxDtmLineDialog::OnInitDialog();
    m_bEnsureVisibleOn = m_bVisible;
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    CreatePointList();
    InitToolBarCtrl(kToolBarPlace);
    CheckDlgButton(kOnlyVisibleCheck, m_bOnlyVisible);
    LineToPointList({});
    UpdateObjectType();
    if (auto* progress = GetDlgItem(kProgress)) progress->ShowWindow(kxm::SW_HIDE);
    return true;
}

void KxExcavationDialog::AddBands()
{
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kToolBarPlace, 0);
    AddResizingCtrl(list, kListPlace, 2);
    AddResizingCtrl(list, kListId, 2);
    const int visible = AddResizingBand(0);
    AddResizingCtrl(visible, kOnlyVisibleCheck, 2);
    const int name = AddResizingBand(0);
    AddResizingCtrl(name, kStartNameLabel, 0);
    AddResizingCtrl(name, kStartNameEdit, 2);
    const int type = AddResizingBand(0);
    AddResizingCtrl(type, kObjectTypeButton, 0);
    AddResizingCtrl(type, kObjectTypeSample, 2);
    const int status = AddResizingBand(0);
    AddResizingCtrl(status, kStatus, 2);
    const int progress = AddResizingBand(0);
    AddResizingCtrl(progress, kProgress, 2);
    AddResizingCtrl(progress, IDOK, 0);
}

void KxExcavationDialog::CreatePointList()
{
    if (auto list = KxSlopeTaskParts::MakePointList(kListId, this, Text(m_Kind.listTitleId),
                                                    Text(m_Kind.columnTitlesId), &m_ListImages))
        m_pPointList = std::move(list);
}

int KxExcavationDialog::CatchPoint(std::int64_t index)
{
    return KxSlopeTaskParts::TakesPoint(m_pPoints, index) ? KxDtmLineDialog::CatchPoint(index) : 0;
}

void KxExcavationDialog::OnOK()
{
    KxDtmLineDialog::OnOK();
    if (IsProcessRunning() || !m_pModel) return;
    m_strObjType = KxObjectTypes::ObjInfoToString(m_LineInfo);
    if (!RunSlopeConstruction(nullptr, nullptr, nullptr, nullptr, nullptr)) return;
    m_bVisible = m_bEnsureVisibleOn;
    SaveWindowSettings();
    DeleteLine();
    EndTask();
    KxPolyDialog::OnOK();
}
