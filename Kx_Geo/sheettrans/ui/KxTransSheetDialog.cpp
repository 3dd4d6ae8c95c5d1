/*
 * Lets the user set up the transformation of one sheet, runs it through KxTransSheet and, in mode
 * 0, writes the two systems back into the sheet. Registering the resources also installs the
 * handler that opens this dialog for a KxTransSheetDecision. OnInitDialog loads the stored
 * settings and hands the sheet's own system to the panel; the panel then holds systems, parameters
 * and height mode until OnOK reads them. OnOK is the whole run: check, report head,
 * transformation, report end, storing of the systems, end of the dialog. The mode given to the
 * constructor selects the branch in each of these stages.
 */
#include "sheettrans/ui/KxTransSheetDialog.h"

#include "api/KxDatum.h"
#include "api/KxSheetFace.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "filetrans/ui/KxProcessBarFeedback.h"
#include "filetrans/ui/KxTransPanel.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "geometry/KxRect.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheettrans/KxTransSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QRectF>

namespace kxtranssheetdialog
{
const QString kSection = QStringLiteral("TransSheetDialog");
constexpr unsigned kCaptions = 23554;
constexpr unsigned kWarnings = 23515;

// Gives null both for an empty definition and for one that SetDefinition refuses, so a caller sees
// only "no system" and cannot tell the two apart.
std::unique_ptr<KxDatum> Datum(const QString& definition, const QString& geoid)
{
    if (definition.isEmpty()) return nullptr;
    auto datum = std::make_unique<KxDatum>();
    if (!datum->SetDefinition(definition, geoid)) return nullptr;
    datum->SetSpecialTrans(-1);
    return datum;
}
} // namespace kxtranssheetdialog

KXW_REGISTER_RESOURCES(KxTransSheetDialog)
{
    using D = KxTransSheetDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplate, u"Datumstransformation");
    KxTransPanel::AddControls(d);
    d.check(D::kScale, u"Skaliere Symbole und Texte")
        .check(D::kRotate, u"Drehe auch Symbole und Texte mit Drehung = 0.0");
    d.defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen");
    r.AddDialog(module, d);
    // The caption text holds both modes, split at "|"; OnInitDialog takes part 0 or part 1 by the
    // mode.
    const std::pair<int, const char*> strings[] = {
        {23554, "Datumstransformation|Parametertransformation"},
        {23555, "Im Plan '%s' konnten %Id von %Id Elementen nicht transformiert werden."},
    };
    for (const auto& [id, text] : strings)
        r.AddString(module, id, QString::fromUtf8(text));
    // The dialog answers the sheet transformation asked through a feedback from now on.
    KxDecisionDialogs::Install<KxTransSheetDecision>([](KxTransSheetDecision& decision) {
        KxTransSheetDialog dialog(decision.GetSheet(), decision.GetMode(), decision.GetDatumOfSheet(),
                                  decision.SetDatumOfSheet(), decision.GetFeedback());
        // OnOK ends the dialog with IDOK only after a run, so cancelling leaves the decision
        // unconfirmed.
        return dialog.DoModal() == IDOK;
    });
}

KXW_MAP(KxTransSheetDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxTransPanel::kDefinition, &KxTransSheetDialog::OnDefinition)
    .onControl(kxm::BN_CLICKED, KxTransPanel::kParameters, &KxTransSheetDialog::OnParameters);

KxTransSheetDialog::KxTransSheetDialog(KxSheetFace& sheet, int mode, KxTransSheetDecision::GetDatum getDatum,
                                       KxTransSheetDecision::SetDatum setDatum, KxFeedback& feedback, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_sheet(sheet), m_mode(mode), m_getDatum(std::move(getDatum)),
      m_setDatum(std::move(setDatum)), m_feedback(feedback),
      m_panel(std::make_unique<KxTransPanel>(*this, mode, kxtranssheetdialog::kSection, feedback))
{}

// Defined here because the header only forward-declares KxTransPanel, and the unique_ptr needs the
// complete type to delete it.
KxTransSheetDialog::~KxTransSheetDialog() = default;

bool KxTransSheetDialog::OnInitDialog()
{
    // The start system is always the sheet's own, so the panel's stored start system is not read.
    if (m_mode == 0) {
        LoadINI(QStringLiteral("DATUM2"), &m_targetDefinition);
        LoadINI(QStringLiteral("GEOID2"), &m_targetGeoid);
    }
    // Each mode has its own pair of keys, so the boxes ticked for a datum run do not carry over to
    // a parameter run.
    LoadINI(m_mode == 0 ? QStringLiteral("SCALE1") : QStringLiteral("SCALE2"), &m_scale);
    LoadINI(m_mode == 0 ? QStringLiteral("ROTATE1") : QStringLiteral("ROTATE2"), &m_rotate);
    LoadINI(1, kxtranssheetdialog::kSection);
    const bool result = KxDialog::OnInitDialog();
    const QString caption = kxframework::Text(kxtranssheetdialog::kCaptions,
                                              QStringLiteral("Datumstransformation|Parametertransformation"));
    SetWindowText(caption.section(u'|', m_mode, m_mode));
    if (m_mode == 0) InitSystems();
    m_panel->Init(m_mode == 0);
    SetCheckOf(kScale, m_scale);
    SetCheckOf(kRotate, m_rotate);
    return result;
}

// Without a reader callback the definition stays empty, and the panel gets a null source just as
// for a sheet that has no system.
void KxTransSheetDialog::InitSystems()
{
    QString geoid;
    const QString definition = m_getDatum ? m_getDatum(&geoid) : QString();
    m_panel->SetSource(kxtranssheetdialog::Datum(definition, geoid));
    // A target handed to the panel before the dialog shows stays; else the stored one is taken.
    if (!m_panel->GetTarget()) m_panel->SetTarget(kxtranssheetdialog::Datum(m_targetDefinition, m_targetGeoid));
    // Mode 0 with shift 0.0 means heights are kept; OnOK later passes the panel's mode and shift
    // to SetLevelTrans.
    m_panel->SetHeightMode(0, 0.0);
}

// Hands the panel the extent of the sheet in world coordinates, taken from the lower left and
// upper right corners of the bounding box.
void KxTransSheetDialog::OnDefinition()
{
    KxDrawBase& store = m_sheet.SheetElements();
    KxRect box;
    store.GetBoundingBox(&box);
    // A bound of 1e99 or more is no usable extent, so the definition opens without an area instead
    // of converting such values with PlanToUtm.
    if (box.left >= 1e99 || box.right >= 1e99) {
        m_panel->OnDefinition();
        return;
    }
    double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
    store.PlanToUtm(box.left, box.bottom, &west, &south);
    store.PlanToUtm(box.right, box.top, &east, &north);
    // The panel reads the rectangle as west = left, south = top, east = right, north = bottom.
    const QRectF area(QPointF(west, south), QPointF(east, north));
    m_panel->OnDefinition(&area);
}

void KxTransSheetDialog::OnParameters()
{
    m_panel->OnParameters();
}

int KxTransSheetDialog::ShowProcess(double percent)
{
    return m_panel->ShowProcess(percent);
}

void KxTransSheetDialog::OnOK()
{
    // Any other result of the check returns with the dialog still open and the sheet untouched.
    if (m_panel->CheckRun(true) != KxTransPanel::Check::Run) return;
    m_scale = GetCheckOf(kScale);
    m_rotate = GetCheckOf(kRotate);
    KxReports* reports = KxCoreServices::Get().GetReports(0);
    if (reports) {
        ReportStart(*reports);
        // The sum starts before Execute, so the count that EndReport asks for takes in the
        // messages of the run.
        reports->StartSumReport();
    }
    m_panel->StartProcess();
    KxProcessBarFeedback progress(*this, m_feedback);
    KxTransSheet trans(&m_sheet);
    // KxTransSheet keeps these pointers without owning them; the panel has to hold the objects
    // until Execute has returned.
    if (m_mode == 0)
        trans.SetDatums(m_panel->GetSource(), m_panel->GetTarget());
    else
        trans.SetTransformation(m_panel->GetTransformation());
    trans.SetLevelTrans(m_panel->GetHeightMode(), m_panel->GetHeightShift());
    trans.SetScale(m_scale);
    trans.SetRotate(m_rotate);
    trans.SetFeedback(&progress);
    // May be null here; KxTransSheet then turns to the application's reports by itself.
    trans.SetReports(reports);
    trans.Execute();
    m_panel->EndProcess();
    EndReport(reports);
    // Refreshes the target texts that were loaded under DATUM2 and GEOID2, hence before the dialog
    // ends.
    if (m_mode == 0) StoreSystems();
    m_panel->Finish();
    EndDialog(IDOK);
}

void KxTransSheetDialog::ReportStart(KxReports& reports) const
{
    const KxDrawBase& store = m_sheet.SheetElements();
    const QString name = m_mode == 0 ? QStringLiteral("Trans.TransSheet1") : QStringLiteral("Trans.TransSheet2");
    // The head needs its template and is left out when that cannot be loaded; the panel's title is
    // written either way.
    if (reports.LoadTemplate(name, 0)) {
        reports.SetListValue(QStringLiteral("$SHEET"), store.GetName());
        reports.SetListValue(QStringLiteral("$COUNT"), QString::number(store.GetElementCount(nullptr, 1)));
        reports.OutputList(1);
    }
    m_panel->ReportTitle(reports);
}

void KxTransSheetDialog::EndReport(KxReports* reports) const
{
    if (!reports) return;
    // Read before EndSumReport closes the sum. A count above 0 passes the warning text, a count of
    // 0 a null text.
    const bool warned = reports->GetSumCount(2) > 0;
    reports->EndSumReport(warned ? kxframework::Text(kxtranssheetdialog::kWarnings,
                                                     QStringLiteral("Im Rahmen der Transformation wurden Warnungen "
                                                                    "ausgegeben!"))
                                 : QString());
}

void KxTransSheetDialog::StoreSystems()
{
    const KxDatum* source = m_panel->GetSource();
    const KxDatum* target = m_panel->GetTarget();
    if (!source || !target) return;
    QString sourceGeoid;
    const QString sourceDefinition = source->GetDefinition(sourceGeoid);
    // Done before the callback is tested, so the target is remembered for the next dialog even
    // when nobody stores systems in the sheet.
    m_targetDefinition = target->GetDefinition(m_targetGeoid);
    if (!m_setDatum) return;
    // The sheet takes the start system first and then, with undo, the target: undoing brings the start back.
    m_setDatum(sourceDefinition, sourceGeoid, 0);
    m_setDatum(m_targetDefinition, m_targetGeoid, 1);
}
