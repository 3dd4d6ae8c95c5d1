// KxDtmAreaDialog: the single-area task - template, opening with a preloaded ring, the level list and the OK run.

#include "linetasks/ui/KxDtmAreaDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "dtm/KxDtmCore.h"
#include "facade/KxDtmFacade.h"
#include "linetasks/KxDtmLineTouchingPoints.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxdtmareadialog
{
constexpr unsigned kListTitle = 16240;
constexpr unsigned kColumnTitle = 16241;
constexpr unsigned kLineNames = 16246;
constexpr unsigned kInformation = 1055;
constexpr const char* kSection = "DtmAreaDialog";
/// The height tolerance (m) of the conversion: a vertex further from the model asks for its height.
constexpr double kHeightTolerance = 0.2;
/// Answer "&Einverstanden".
constexpr std::int64_t kAgreed = 1;
} // namespace kxdtmareadialog

KXW_REGISTER_RESOURCES(KxDtmAreaDialog)
{
    using namespace kxw::tpl;
    using D = KxDtmAreaDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The position in this text is the level number: FillLevelCombo takes part k as the caption of
    // level k, so the order must stay 0 plane, 1 ellipsoid, 2 terrain.
    r.AddString(module, int(D::kLevelTexts), QString::fromUtf8("Koordinatenebene|Ellipsoidhorizont|Geländehorizont"));
    // The first part is the question and the parts after it are the buttons. OnOK goes on only
    // with answer 1, the first button, so the order of the buttons matters.
    r.AddString(module, int(D::kChangeMesh),
                QString::fromUtf8("Zur Berechnung der 3D-Fläche muss die Vermaschung geändert werden.\n\nHinweis: Die "
                                  "Berechnung der 2D-Fläche ist eine andere Aufgabe außerhalb des "
                                  "DGM.|&Einverstanden|&Abbrechen"));
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("DGM-Fläche berechnen"));
    d.font(u"Microsoft Sans Serif", 8).size(190, 240);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kToolBarPlace, u"Bar").at(4, 4, 16, 120);
    d.group(D::kListPlace, u"Punktfolge").at(22, 0, 164, 124);
    d.end();
    d.placeholder(KxPolyDialog::kListId, kxw::Kind::ListView).at(26, 10, 156, 110);
    d.label(D::kTitleLabel, u"&Titel").at(4, 130, 30, 10);
    d.edit(D::kTitleEdit, QString(), TabStop).at(36, 128, 150, 12);
    d.check(D::kInsertCheck,
            u"&Linie automatisch umleiten, wenn ein DGM-Punkt die Linie tangiert mit Abstand kleiner (m)", TabStop)
        .at(4, 144, 140, 26);
    d.edit(D::kToleranceEdit, QString(), TabStop).at(148, 150, 38, 12);
    d.check(D::kVisibleTriangles, u"&Nur sichtbare Dreiecke", TabStop).at(4, 174, 140, 10);
    d.button(D::kDatumButton, u"&Korrektion...", TabStop).at(4, 188, 60, 14);
    d.dropList(D::kLevelList, TabStop).at(68, 189, 118, 60);
    d.label(D::kStatus, QString()).at(4, 208, 120, 10);
    d.progress(D::kProgress).at(4, 222, 120, 12);
    d.defButton(IDOK, u"OK", Group).at(132, 222, 54, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxDtmAreaDialog, KxDtmLineDialog)
    .onCommand(KxDtmAreaDialog::kDatumButton, &KxDtmAreaDialog::OnDatum);

KxDtmAreaDialog::KxDtmAreaDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxDtmLineDialog(kTemplateId, parent, base, dtm, kPlainLine)
{
    SetHelpID(kTemplateId);
    m_bRubberBandEnabled = 1;
    Create(kTemplateId, parent);
}

// The order matters: the settings are bound and loaded before the controls are filled from them,
// and the point list exists before the preloaded ring is written into it.
bool KxDtmAreaDialog::OnInitDialog()
{
    using namespace kxdtmareadialog;
    LoadINI(QStringLiteral("VISIBLE"), &m_bVisible);
    // Parts count from 0, so this takes the fourth name of the text: "a|b|c|d" gives "d".
    m_strLineName = Text(kLineNames).section(u'|', 3, 3);
    // ActiveRing uses m_pModel without testing it, so the test belongs here. Without a model the
    // task starts with an empty ring.
    const std::vector<std::int64_t> ring = m_pModel ? ActiveRing() : std::vector<std::int64_t>();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("TITLE"), &m_strTitle);
    LoadINI(QStringLiteral("LEVEL"), &m_nLevel);
    LoadINI(1, QString::fromLatin1(kSection));
    AddBands();
    KxDtmLineDialog::OnInitDialog();
    m_bEnsureVisibleOn = m_bVisible;
    // A width or height of zero or less leaves the dialog at its present size.
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    // The choice is offered only if the model has a border or holes. The check state is set in
    // either case and still goes into the calculation.
    if (auto* visible = GetDlgItem(kVisibleTriangles)) visible->EnableWindow(m_dtm.HasBorder() || m_dtm.HasHoles());
    CheckDlgButton(kVisibleTriangles, m_bVisibleTriangles);
    SetDlgItemText(kTitleEdit, m_strTitle);
    CreatePointList();
    CheckDlgButton(kInsertCheck, m_bInsert);
    SetDlgItemText(kToleranceEdit, m_strTolerance);
    InitToolBarCtrl(kToolBarPlace);
    // The ring goes into the visible list first and from there into the line, the same direction
    // that OnOK uses later. An empty ring starts an empty list.
    LineToPointList(ring);
    ListToLine(0);
    // The box must be attached to its control first, because FillLevelCombo works through
    // m_LevelBox.
    SubclassDlgItem(kLevelList, &m_LevelBox);
    FillLevelCombo(m_LevelBox, Project(), m_nLevel);
    InitDraw(0);
    if (auto* progress = GetDlgItem(kProgress)) progress->ShowWindow(kxm::SW_HIDE);
    return true;
}

void KxDtmAreaDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDtmLineDialog::DoDataExchange(dx);
    if (GetDlgItem(kTitleEdit)) kxw::DDX_Text(dx, kTitleEdit, m_strTitle);
    if (GetDlgItem(kVisibleTriangles)) kxw::DDX_Check(dx, kVisibleTriangles, m_bVisibleTriangles);
}

// The bands follow the rows of the template from top to bottom, and controls that stand side by
// side share one band, such as the progress bar and OK.
void KxDtmAreaDialog::AddBands()
{
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kToolBarPlace, 0);
    AddResizingCtrl(list, kListPlace, 2);
    AddResizingCtrl(list, kListId, 2);
    const int title = AddResizingBand(0);
    AddResizingCtrl(title, kTitleLabel, 0);
    AddResizingCtrl(title, kTitleEdit, 2);
    const int insert = AddResizingBand(0);
    AddResizingCtrl(insert, kInsertCheck, 2);
    AddResizingCtrl(insert, kToleranceEdit, 0);
    const int level = AddResizingBand(0);
    AddResizingCtrl(level, kVisibleTriangles, 2);
    const int datum = AddResizingBand(0);
    AddResizingCtrl(datum, kDatumButton, 0);
    AddResizingCtrl(datum, kLevelList, 2);
    const int status = AddResizingBand(0);
    AddResizingCtrl(status, kStatus, 2);
    const int progress = AddResizingBand(0);
    AddResizingCtrl(progress, kProgress, 2);
    AddResizingCtrl(progress, IDOK, 0);
}

void KxDtmAreaDialog::CreatePointList()
{
    auto list = std::make_unique<KxListCtrl>();
    // If the control cannot be created, the local pointer frees it and m_pPointList is not
    // replaced.
    if (!list->Create(kListId, this, nullptr)) return;
    m_pPointList = std::move(list);
    m_pPointList->SetDisplayStyle(1);
    m_pPointList->SetTitle(Text(kxdtmareadialog::kColumnTitle), 1.0);
    m_pPointList->ShowTooltips(nullptr, 1);
    m_pPointList->SetListMode(2, 1);
    m_pPointList->SetImageList(&m_ListImages, 0, 0xFFFFFF);
}

// Precondition: m_pModel is set. The result stays empty without a project, without an active item
// of kind 2, for a line that is neither border nor hole, and when GetBorder fails.
std::vector<std::int64_t> KxDtmAreaDialog::ActiveRing()
{
    std::vector<std::int64_t> points;
    KxProject* project = Project();
    unsigned kind = 0;
    const std::int64_t row = project ? project->GetActiveItem(&kind) : -1;
    if (row < 0 || kind != 2) return points;
    std::int64_t start = 0;
    // The sign tells GetBorder which kind of ring to follow, negative for the outer border and
    // positive for a hole. The added 1 keeps row 0 distinguishable: it becomes -1 or 1, and row 41
    // becomes -42 or 42.
    if (m_dtm.IsBorderLine(row))
        start = -(row + 1);
    else if (m_dtm.IsHoleLine(row))
        start = row + 1;
    else
        return points;
    KxIntArray ring;
    if (!m_pModel->GetBorder(&ring, start, 0, 1, 0)) return points;
    // The ring holds 1-based model points while GetRealIndex takes 0-based ones: entry 5 asks for
    // index 4 and yields the project's point.
    for (std::int64_t k = 0; k < ring.GetSize(); ++k) points.push_back(m_pModel->GetRealIndex(ring[k] - 1));
    return points;
}

// Shared by both area tasks. A level that is not offered falls back to the first entry: with level
// 2 and a system that cannot reduce, the loop ends after k = 0 and selected stays 0.
void KxDtmAreaDialog::FillLevelCombo(kxw::ComboBox& box, KxProject* project, int level)
{
    box.ResetContent();
    const QString texts = kxw::LoadString(kLevelTexts);
    KxDatum* datum = project ? project->GetDatum() : nullptr;
    const bool reduces = project && project->CanReduceObs() && datum && datum->IsConformal();
    int selected = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0 && !reduces) break;
        const int index = box.AddString(texts.section(u'|', k, k));
        // The level travels as item data, so SelectedLevel does not depend on the entry's position
        // in the box.
        box.SetItemData(index, k);
        if (k == level) selected = index;
    }
    box.SetCurSel(selected);
    box.SetFocus();
}

int KxDtmAreaDialog::SelectedLevel(const kxw::ComboBox& box)
{
    const int selected = box.GetCurSel();
    return selected < 0 ? 0 : int(box.GetItemData(selected));
}

// The refill is needed because another reference system can add or remove the two reduced levels.
void KxDtmAreaDialog::QueryLevelDatum(const kxw::Wnd* button, kxw::ComboBox& box, KxProject* project,
                                      KxFeedback& feedback)
{
    if (!project) return;
    QPoint anchor;
    // Without a button the anchor stays at (0, 0).
    if (button) anchor = button->GetWindowRect().topLeft() + QPoint(2, 1);
    // SelectedLevel is evaluated as an argument, so it reads the old choice before ResetContent
    // empties the box.
    if (project->QueryDatumPages(&anchor, 7, 4, feedback)) FillLevelCombo(box, project, SelectedLevel(box));
}

void KxDtmAreaDialog::OnDatum()
{
    QueryLevelDatum(GetDlgItem(kDatumButton), m_LevelBox, Project(), Feedback());
}

void KxDtmAreaDialog::OnOK()
{
    using namespace kxdtmareadialog;
    KxDtmLineDialog::OnOK();
    // The tests run from left to right: ListToLine must succeed before the line it builds is used.
    // Each early return leaves the task open.
    if (IsProcessRunning() || !ListToLine(1) || !GetLine() || !m_pModel) return;
    std::vector<std::int64_t> line = CollectedLine();

    // GetDtmLine fills m_DtmLine, which the two checks and all later steps work on, so it has to
    // come first.
    if (!GetDtmLine(line, 1, kHeightTolerance) || !CheckClosure() || !CheckPointSequence()) return;
    // A negative tolerance switches the rerouting off, while 0.0 still runs it. It must precede
    // HasNewModelEdges, since inserted points replace one leg by several and so change which edges
    // are new.
    if (m_dInsertTolerance >= 0.0) KxDtmLineTouchingPoints::Insert(*m_pModel, m_DtmLine, m_dInsertTolerance);
    if (HasNewModelEdges() && Ask(kInformation, Text(kChangeMesh)) != kAgreed) return;
    // ListArea reads m_nLevel, so the choice is fetched before InsertIntoModel receives the
    // callback.
    m_nLevel = SelectedLevel(m_LevelBox);
    InsertIntoModel(nullptr, [this] { return ListArea(); });
    // VISIBLE is bound to m_bVisible, so the current state is copied back before the settings are
    // saved.
    m_bVisible = m_bEnsureVisibleOn;
    SaveWindowSettings();
    DeleteLine();
    EndTask();
    // KxDtmLineDialog::OnOK already ran at the top, so this call goes past it to the class above.
    KxPolyDialog::OnOK();
}

int KxDtmAreaDialog::ListArea()
{
    // Reports may be null. The areas are still computed into m_Result and m_Reduced, only nothing
    // is listed.
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (reports && reports->LoadTemplate(QStringLiteral("Dtm.CalcAreaSingle1"), 1)) reports->OutputList(1);
    const auto count = std::int64_t(m_DtmLine.size());
    m_dtm.CalculateArea(m_DtmLine.data(), count, m_bVisibleTriangles, m_strTitle, m_Result, reports ? 1 : 0, reports,
                        Feedback());
    KxProject* project = Project();
    KxDatum* datum = project ? project->GetDatum() : nullptr;
    // Level 0 needs no reduction, and without a reference system the chosen level is passed over.
    if ((m_nLevel == 1 || m_nLevel == 2) && datum) {
        m_dtm.CalculateAreaReduc(m_DtmLine.data(), count, m_bVisibleTriangles, m_Reduced, *datum, m_nLevel,
                                 Feedback());
        if (reports && reports->LoadTemplate(m_nLevel == 1 ? QStringLiteral("Dtm.CalcArea6")
                                                           : QStringLiteral("Dtm.CalcArea6a"),
                                             0)) {
            if (m_nLevel == 1) reports->SetListValue(QStringLiteral("$DATUM"), datum->GetInfo(3));
            // The array is ordered RING2D, AREA2D, RING3D, AREA3D, which is why the indices here
            // run 0, 2, 1, 3.
            reports->SetListValue(QStringLiteral("RING2D"), m_Reduced[0]);
            reports->SetListValue(QStringLiteral("RING3D"), m_Reduced[2]);
            reports->SetListValue(QStringLiteral("AREA2D"), m_Reduced[1]);
            reports->SetListValue(QStringLiteral("AREA3D"), m_Reduced[3]);
            reports->OutputList(1);
        }
    }
    if (reports) reports->ShowListReport();
    return 1;
}
