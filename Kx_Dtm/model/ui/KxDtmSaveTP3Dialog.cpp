/*
 * Asks what a TP3 export shall contain and returns the answer through the decision object.
 * OnInitDialog loads the two switches and builds the point list, whose rows carry the point's
 * index in the project's point array as their key; OnOK collects the keys of the checked rows. The
 * control points box governs the list's enabled state, the demand for a reference system and the
 * minimum of two points. m_controlPoints is filled when OnOK accepts, so the getters give the
 * answer after DoModal has returned IDOK.
 */
#include "model/ui/KxDtmSaveTP3Dialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmSaveTp3Decision.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

namespace kxdtmsavetp3dialog
{
const QString kModule = QStringLiteral("DtmImEx");
const QString kSection = QStringLiteral("DtmSaveTP3Dialog");
constexpr unsigned kQuestionPicture = 1085;
constexpr unsigned kTooFewPicture = 1105;
// Two bits in one mask: the test in FillList is for a nonzero result, so one of them is enough to
// mark the position column.
constexpr std::uint32_t kPositionBits = 3;
constexpr std::uint32_t kHeightBit = 4;
constexpr std::uint32_t kTerrainModelBit = 0x80;
} // namespace kxdtmsavetp3dialog

KXW_REGISTER_RESOURCES(KxDtmSaveTP3Dialog)
{
    using namespace kxw::tpl;
    using D = KxDtmSaveTP3Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Speichere DGM als Topcon TP3 Projekt");
    d.font(u"Microsoft Sans Serif", 8).size(260, 222);
    d.label(-1, u"Datei").at(7, 9, 30, 8).edit(D::kFile, QString(), Style(kxw::ws::EsReadOnly) | TabStop).at(40, 7, 213, 12);
    d.check(D::kPolylines, u"&Polylinien (LN3) ausgeben", TabStop).at(7, 26, 200, 10);
    d.check(D::kControlPoints, u"&Kontrollpunkte (GC3) ausgeben", TabStop).at(7, 40, 200, 10);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 54, 246, 138);
    d.defButton(IDOK, u"OK", Group).at(70, 200, 50, 14).button(IDCANCEL, u"Abbrechen").at(140, 200, 50, 14);
    r.AddDialog(module, d);
    // The bars separate the three column titles; FillList builds its rows in the same order.
    r.AddString(module, D::kListTitle, QString::fromUtf8("Name    |Lage|Höhe"));
    r.AddString(module, D::kTooFewPoints,
                QString::fromUtf8("Für das GC3 Format müssen mindestens 2 Punkte ausgewählt werden."));
    // The parts after the bars are the button captions. EnsureDatum continues on answer 1 and
    // takes other answers as a refusal.
    r.AddString(module, D::kNoDatum,
                QString::fromUtf8("Um das GC3 Format zu erzeugen, muss ein Koordinatensystem definiert sein. Dies ist "
                                  "momentan nicht der Fall.\nWollen Sie das Koordinatensystem jetzt definieren?|&Ja|&Nein"));
}

// Polylines need no handler, since no other control depends on that box; its state is fetched with
// the rest by UpdateData.
KXW_MAP(KxDtmSaveTP3Dialog, KxDialog).onCommand(KxDtmSaveTP3Dialog::kControlPoints, &KxDtmSaveTP3Dialog::UpdateControls);

// The path is copied, the project is held by reference and has to outlive the dialog.
KxDtmSaveTP3Dialog::KxDtmSaveTP3Dialog(const QString& path, KxProject& project, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_path(path), m_project(project)
{
}

// Defined here because the header only declares KxListCtrl, and the unique_ptr needs the complete
// type to delete the list.
KxDtmSaveTP3Dialog::~KxDtmSaveTP3Dialog() = default;

bool KxDtmSaveTP3Dialog::GetControlPoints(std::vector<std::int64_t>& points) const
{
    points.clear();
    if (m_withControlPoints)
        points = m_controlPoints;
    return m_withControlPoints != 0;
}

bool KxDtmSaveTP3Dialog::OnInitDialog()
{
    LoadINI(QStringLiteral("LN3"), &m_withPolylines);
    LoadINI(QStringLiteral("GC3"), &m_withControlPoints);
    LoadINI(1, kxdtmsavetp3dialog::kSection);
    KxDialog::OnInitDialog();
    if (m_project.GetLineCount(0) == 0) {
        // Member and box are cleared together: UpdateControls reads the boxes back into the
        // members a few lines below, so a cleared member alone would be overwritten.
        m_withPolylines = 0;
        CheckDlgButton(kPolylines, 0);
        if (kxw::Wnd* polylines = GetDlgItem(kPolylines)) polylines->EnableWindow(false);
    }
    // The list has to exist before UpdateControls, which sets its enabled state.
    FillList();
    UpdateControls();
    return true;
}

void KxDtmSaveTP3Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFile, m_path);
    kxw::DDX_Check(dx, kPolylines, m_withPolylines);
    kxw::DDX_Check(dx, kControlPoints, m_withControlPoints);
}

void KxDtmSaveTP3Dialog::FillList()
{
    using namespace kxdtmsavetp3dialog;
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        // Without a window the list object is dropped, so that the null tests on m_pList elsewhere
        // cover this case too.
        m_pList.reset();
        return;
    }
    m_pList->SetTitle(kListTitle, 1.0);
    m_pList->SetListMode(1, 0);
    for (int column = 0; column < 3; ++column)
        m_pList->SetSortModus(column, 2, 1);
    KxPointArray* store = m_project.GetPointArray();
    for (std::int64_t k = 0; store && k < store->GetCount(); ++k) {
        // One element more than 16 characters, all zero, so that fromUtf16 finds its end even
        // behind a name of full length.
        char16_t name[17] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        // Points that cannot be read get no row, so row number and point index drift apart: if
        // point 1 is skipped, point 2 stands in row 1. The key k keeps the link.
        if (!store->GetPoint(k, name, &validity, &x, &y, &z, nullptr))
            continue;
        // For a point "P1", validity 7 gives "P1|x|x|" and validity 4 gives "P1||x|"; the empty
        // part keeps the height mark in its own column.
        const QString row = QString::fromUtf16(name).trimmed() + u'|' +
                            ((validity & kPositionBits) ? QStringLiteral("x") : QString()) + u'|' +
                            ((validity & kHeightBit) ? QStringLiteral("x") : QString()) + u'|';
        m_pList->InsertItem(m_pList->GetItemCount(), row, static_cast<std::uint64_t>(k),
                            (validity & kTerrainModelBit) ? 0 : 1);
    }
    // Sorting moves rows, which is why OnOK asks for each row's key instead of using the row
    // number as point index.
    m_pList->Sort(0, 1);
}

void KxDtmSaveTP3Dialog::UpdateControls()
{
    // Fetches the box's new state first; without it the list would follow the state from before
    // the click.
    UpdateData(true);
    if (m_pList) m_pList->EnableWindow(m_withControlPoints != 0);
}

bool KxDtmSaveTP3Dialog::EnsureDatum()
{
    const KxDatum* datum = m_project.GetDatum();
    if (datum && datum->IsValid(1))
        return true;
    using namespace kxdtmsavetp3dialog;
    if (QueryBox(kModule, kTemplateId, kQuestionPicture, 0, kNoDatum) != 1)
        return false;
    m_project.GetOrMakeDatum();
    return true;
}

void KxDtmSaveTP3Dialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (m_withControlPoints) {
        // The reference system is settled before the points are counted. After a refusal the focus
        // goes to the box that can be switched off to go on without control points.
        if (!EnsureDatum()) {
            GotoDlgCtrl(kControlPoints, 0);
            return;
        }
        // Gathered in a local vector, so that an OK refused for too few points leaves
        // m_controlPoints as it was. A missing list gives no rows and ends in the same message.
        std::vector<std::int64_t> chosen;
        for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
            if (m_pList->GetCheck(row)) chosen.push_back(static_cast<std::int64_t>(m_pList->GetKey(row)));
        if (chosen.size() < 2) {
            GotoDlgCtrl(kList, 0);
            QueryBox(kxdtmsavetp3dialog::kModule, kTemplateId, kxdtmsavetp3dialog::kTooFewPicture, 0, kTooFewPoints);
            return;
        }
        m_controlPoints = std::move(chosen);
    }
    // Reached after the checks have passed, so a refused OK stores no settings.
    SaveINI(1);
    EndDialog(IDOK);
}

bool KxDtmAnswerSaveTp3(KxDtmSaveTp3Decision& decision)
{
    KxDtmSaveTP3Dialog dialog(decision.path, decision.project, nullptr);
    // On cancel the decision keeps the values it came with.
    if (dialog.DoModal() != IDOK) return false;
    decision.withControlPoints = dialog.GetControlPoints(decision.controlPoints);
    decision.withPolylines = dialog.GetWithPolylines();
    return true;
}
