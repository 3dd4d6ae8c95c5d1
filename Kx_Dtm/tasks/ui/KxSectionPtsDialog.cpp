/*
 * Runs the modeless choice of further terrain models and point kinds on a copy of the task's
 * choice, and draws the border of one model as a preview. List rows and models are tied by index
 * alone: row k is the k-th entry of OtherModels, which is built anew for filling, clicks and OK,
 * so the projects must not change while the dialog is open. A click on a row moves the preview,
 * while the row's check mark decides on OK whether the model is taken. OK and Cancel record the
 * outcome in m_confirmed before the base class ends the task.
 */
#include "tasks/ui/KxSectionPtsDialog.h"

#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "tasks/KxDtmComputationBorder.h"
#include "tasks/KxDtmOtherModels.h"

#include <QPolygon>

#include <algorithm>

namespace kxsectionptsdialog
{
const QString kModule = QStringLiteral("DtmDlgs");
constexpr unsigned kPicture = 1085;
/// The list with a check box in every row.
constexpr int kCheckMode = 1;
/// A row value with this bit is no row of the list.
constexpr int kNoRow = 0x400000;
/// The smallest window (dialog units).
constexpr int kMinWidth = 200;
constexpr int kMinHeight = 143;
} // namespace kxsectionptsdialog

KXW_REGISTER_RESOURCES(KxSectionPtsDialog)
{
    using namespace kxw::tpl;
    using D = KxSectionPtsDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kListTitle, QStringLiteral("DGMs in Profilberechnung einbeziehen"));
    // The leading 1 is the task's own model, which is not in Choice::models. Summary relies on the
    // order of the three parts.
    r.AddString(module, D::kSummary, QStringLiteral("1 + %d DGM|Stationen|Schnitt mit DGM-Linien"));
    r.AddString(module, D::kTooMany, QStringLiteral("Es können maximal %d DGM in die Profilschnitte einbezogen werden."));
    kxw::Dlg d(D::kTemplateId, u"Profilpunkte");
    d.font(u"Microsoft Sans Serif", 8).size(200, 143);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 186, 54);
    d.group(D::kGroup, u"Schnittpunkte").at(7, 64, 186, 54);
    d.check(D::kBorder, u"&Außengrenze", TabStop).at(14, 76, 80, 10);
    d.check(D::kHoles, u"Aussparungen", TabStop).at(100, 76, 80, 10);
    d.check(D::kBreaklines, u"&Bruchkanten", TabStop).at(14, 89, 80, 10);
    d.check(D::kOtherLines, u"&Sonstige DGM-Linien", TabStop).at(100, 89, 90, 10);
    d.check(D::kStations, u"&Stationen alle (m)", TabStop).at(14, 102, 80, 10);
    d.edit(D::kStep, QString(), TabStop).at(100, 100, 50, 12);
    d.end();
    d.defButton(IDOK, u"OK", Group).at(81, 124, 54, 14);
    d.button(IDCANCEL, u"Abbrechen", TabStop).at(139, 124, 54, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxSectionPtsDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxSectionPtsDialog::OnListClick)
    .onCommand(KxSectionPtsDialog::kStations, &KxSectionPtsDialog::OnStations);

// The view becomes the window's parent, the section task its owner. Choice, projects and position
// are set in the initialiser list because OnInitDialog and FillList need them once Create builds
// the window.
KxSectionPtsDialog::KxSectionPtsDialog(kxw::Wnd* view, kxw::Wnd* owner, KxDtmFacade& dtm, const Choice& choice,
                                       std::vector<KxProject*> projects, const QPoint& topLeft)
    : KxTaskDialog(kTemplateId, view), m_dtm(dtm), m_choice(choice), m_projects(std::move(projects)),
      m_topLeft(topLeft)
{
    m_pBase = nullptr;
    SetOwnerWnd(owner);
    Create(kTemplateId, view);
}

// Defined here, where KxListCtrl is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
KxSectionPtsDialog::~KxSectionPtsDialog() = default;

// Two further models and the default kinds {0, 0, 0, 1, 0} give "1 + 2 DGM, Schnitt mit
// DGM-Linien". The stations are kind 4 but come before the lines in the text; several line kinds
// add their part just once.
QString KxSectionPtsDialog::Summary(const Choice& choice)
{
    const QStringList parts = kxw::LoadString(kSummary).split(u'|');
    if (parts.size() < 3) return QString();
    QString text = kxw::Format(parts[0], static_cast<int>(choice.models.size()));
    if (choice.kinds[4]) text += QStringLiteral(", ") + parts[1];
    if (choice.kinds[0] || choice.kinds[1] || choice.kinds[2] || choice.kinds[3]) text += QStringLiteral(", ") + parts[2];
    return text;
}

void KxSectionPtsDialog::DrawOuterBorders(kxw::DC& dc, KxDtmBase& model, double pixelX, double orgX, double pixelY,
                                          double orgY)
{
    for (const KxDtmPlanRing& ring : KxDtmComputationBorder::Rings(model, true)) {
        QPolygon line;
        for (std::size_t k = 0; k < ring.Size(); ++k)
            line << GetDrawPoint(ring.east[k], ring.north[k], pixelX, orgX, pixelY, orgY);
        // A ring with fewer than two points has no line to draw.
        if (line.size() > 1) dc.Polyline(line);
    }
}

// Counts k up until GetOtherDtm returns null, so the position in the result equals k.
std::vector<KxDtmFacade*> KxSectionPtsDialog::OtherModels() const
{
    std::vector<KxDtmFacade*> models;
    for (int k = 0; KxDtmFacade* model = KxDtmOtherModels::GetOtherDtm(k, &m_dtm, m_projects); ++k)
        models.push_back(model);
    return models;
}

bool KxSectionPtsDialog::OnInitDialog()
{
    // The addresses are those of members because OnOK puts the new size into the same two members
    // just before SaveINI.
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, QStringLiteral("SectionPtsDialog"));
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    AddResizingCtrl(AddResizingBand(0), kGroup, 2);
    // One band for each template row of two controls standing side by side, such as the station
    // check box and its spacing field.
    for (const auto& [wide, narrow] : {std::pair{kBorder, kHoles}, std::pair{kBreaklines, kOtherLines},
                                       std::pair{kStations, kStep}}) {
        const int band = AddResizingBand(0);
        AddResizingCtrl(band, unsigned(wide), 2);
        AddResizingCtrl(band, unsigned(narrow), 0);
    }
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, IDOK, 0);
    AddResizingCtrl(buttons, IDCANCEL, 0);
    KxTaskDialog::OnInitDialog();
    SetTopLeft(m_topLeft.x(), m_topLeft.y(), nullptr);
    // The least size equals the template's 200 x 143 dialog units, converted here to pixels to be
    // comparable with the stored size; a change of the template size belongs in both places.
    const QSize least =
        MapDialogRect(QRect(0, 0, kxsectionptsdialog::kMinWidth, kxsectionptsdialog::kMinHeight)).size();
    // Without a stored size both members are still 0 and the template's size stays. A stored size
    // below the minimum is raised, width and height separately.
    if (m_nWidth > 0 && m_nHeight > 0)
        SetSize(std::max<int>(m_nWidth, least.width()), std::max<int>(m_nHeight, least.height()));
    FillList();
    OnStations();
    return true;
}

void KxSectionPtsDialog::FillList()
{
    auto list = std::make_unique<KxListCtrl>();
    // On failure m_pList stays null and no preview is set; OnOK then finds no checked rows and
    // takes no further models.
    if (!list->Create(unsigned(kList), this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kListTitle, 1.0);
    m_pList->SetListMode(kxsectionptsdialog::kCheckMode, 0);
    m_pList->SetDisplayStyle(1);
    const std::vector<KxDtmFacade*> models = OtherModels();
    // The current row is the last chosen one, or row 0 when none is chosen: with rows 0 and 2
    // chosen out of three, row 2 is selected and previewed. With no other models it stays -1 and
    // nothing is selected.
    int current = models.empty() ? -1 : 0;
    for (std::size_t k = 0; k < models.size(); ++k) {
        const KxProject* project = models[k]->GetProject();
        const bool chosen = std::find(m_choice.models.begin(), m_choice.models.end(), models[k]) != m_choice.models.end();
        m_pList->InsertItem(static_cast<int>(k), project ? project->GetName(0) : QString(), k, chosen ? 1 : 0);
        if (chosen) current = static_cast<int>(k);
    }
    if (current < 0) return;
    m_pList->SetCurSel(current);
    // Set directly, so that a border can be drawn before the first click.
    m_preview = models[static_cast<std::size_t>(current)];
}

void KxSectionPtsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    // The indices of kinds are fixed by meaning: Summary reads 0 to 3 as lines and 4 as stations,
    // so a new order here must be followed there.
    kxw::DDX_Check(dx, kBorder, m_choice.kinds[0]);
    kxw::DDX_Check(dx, kHoles, m_choice.kinds[1]);
    kxw::DDX_Check(dx, kBreaklines, m_choice.kinds[2]);
    kxw::DDX_Check(dx, kOtherLines, m_choice.kinds[3]);
    kxw::DDX_Check(dx, kStations, m_choice.kinds[4]);
    kxw::DDX_Text(dx, kStep, m_choice.step);
}

void KxSectionPtsDialog::OnStations()
{
    if (kxw::Wnd* step = GetDlgItem(kStep)) step->EnableWindow(IsDlgButtonChecked(kStations) != 0);
}

void KxSectionPtsDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // Drops clicks that hit no row; the test against the model count below guards the index as
    // well.
    if (click.row < 0 || (click.row & kxsectionptsdialog::kNoRow)) return;
    const std::vector<KxDtmFacade*> models = OtherModels();
    if (click.row >= static_cast<int>(models.size())) return;
    m_preview = models[static_cast<std::size_t>(click.row)];
    NotifyChanged(0, nullptr);
}

void KxSectionPtsDialog::OnOK()
{
    if (!UpdateData(true)) return;
    const std::vector<KxDtmFacade*> models = OtherModels();
    std::vector<KxDtmFacade*> chosen;
    for (std::size_t k = 0; m_pList && k < models.size(); ++k)
        if (m_pList->GetCheck(static_cast<int>(k))) chosen.push_back(models[k]);
    // The limit of 20 includes the task's own model: 19 checked rows pass, 20 are refused with the
    // message naming 20. The refusal leaves m_choice.models as it was, though UpdateData has
    // already stored the kinds and the spacing.
    if (static_cast<int>(chosen.size()) > kMaxModels - 1) {
        KxDialogFeedback own(this);
        KxFeedback& feedback = m_pFeedback ? *m_pFeedback : own;
        feedback.Ask(kxsectionptsdialog::kModule, kTemplateId, kxsectionptsdialog::kPicture, 0, kTooMany, kMaxModels);
        return;
    }
    m_choice.models = std::move(chosen);
    // The size is taken while the window still exists, before the base class ends the dialog.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    // Must precede the base call, since the section task asks IsConfirmed when it is told of the
    // end.
    m_confirmed = 1;
    KxTaskDialog::OnOK();
}

void KxSectionPtsDialog::OnCancel()
{
    m_confirmed = 0;
    KxTaskDialog::OnCancel();
}

void KxSectionPtsDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t,
                              double)
{
    // The null test comes first, as m_preview is null without other models. An invalid model or
    // one without a border draws nothing.
    KxDtmBase* model = m_preview && m_preview->IsValid() && m_preview->HasBorder() ? m_preview->GetDtmBase() : nullptr;
    if (dc && model) DrawOuterBorders(*dc, *model, pixelX, orgX, pixelY, orgY);
}
