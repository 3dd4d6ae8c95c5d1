/*
 * Loads, shows, checks and stores the transformation choice of a host dialog, reaching the
 * controls by id through the host and passing over those it does not find. The mode given at
 * construction splits nearly every step: mode 0 works on m_source and m_target, mode 1 on
 * m_transformation and m_bLoaded. Stored texts become systems in Init, OnDefinition replaces the
 * systems, and Finish turns them back into texts before the host saves. CheckRun comes before a
 * run and may open the choice itself; the caller then has to start the run anew.
 */
#include "filetrans/ui/KxTransPanel.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "datumtrans/KxTransDatumDecision.h"
#include "framework/ui/KxDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QRectF>

#include <cmath>

namespace kxtranspanel
{
const QString kModule = QStringLiteral("AllTran");
// Element k receives GetInfo(k + 1) in ShowSystems, so the order here is the order of the lines;
// the ids themselves have a gap (23504, then 23539).
constexpr unsigned kSourceIds[4] = {KxTransPanel::kSourceLine1, KxTransPanel::kSourceLine2, KxTransPanel::kSourceLine3,
                                    KxTransPanel::kSourceLine4};
constexpr unsigned kTargetIds[4] = {KxTransPanel::kTargetLine1, KxTransPanel::kTargetLine2, KxTransPanel::kTargetLine3,
                                    KxTransPanel::kTargetLine4};
// ShowMode switches the mode 0 controls by this list. A control added to AddControls but not here
// would stay visible on top of the parameter group in mode 1.
constexpr unsigned kDatumIds[] = {KxTransPanel::kDefinition,  KxTransPanel::kSourceGroup, KxTransPanel::kTargetGroup,
                                  KxTransPanel::kSourceLine1, KxTransPanel::kSourceLine2, KxTransPanel::kSourceLine3,
                                  KxTransPanel::kSourceLine4, KxTransPanel::kTargetLine1, KxTransPanel::kTargetLine2,
                                  KxTransPanel::kTargetLine3, KxTransPanel::kTargetLine4};
/// The twelve value fields in the order of the display rows, with their parameter index and format.
struct ValueField
{
    unsigned id;
    // Position in the array that GetParams fills, so it has to stay below 12, the size of
    // m_params.
    int index;
    // Matrix elements need far more digits than shifts because they multiply whole coordinates:
    // 1e-12 in an element changes a coordinate of 6,000,000 by 0.000006.
    int decimals;
};
// Entry k stands in row k / 4 and column k % 4, so column 0 holds the shifts. kValueNames runs
// parallel to this table; a reorder has to be made in both, or the report puts values under the
// wrong names.
constexpr ValueField kValues[12] = {
    {KxTransPanel::kMoveX, KxTransformation::kTx, 4},   {KxTransPanel::kMat11, KxTransformation::kA11, 12},
    {KxTransPanel::kMat12, KxTransformation::kA12, 12}, {KxTransPanel::kMat13, KxTransformation::kA13, 12},
    {KxTransPanel::kMoveY, KxTransformation::kTy, 4},   {KxTransPanel::kMat21, KxTransformation::kA21, 12},
    {KxTransPanel::kMat22, KxTransformation::kA22, 12}, {KxTransPanel::kMat23, KxTransformation::kA23, 12},
    {KxTransPanel::kMoveZ, KxTransformation::kTz, 4},   {KxTransPanel::kMat31, KxTransformation::kA31, 12},
    {KxTransPanel::kMat32, KxTransformation::kA32, 12}, {KxTransPanel::kMat33, KxTransformation::kA33, 12},
};
/// The panel's rectangles in dialog units: the two system groups one above the other, or the parameter group of
/// the same height, then the set's button with the progress bar beside it.
namespace layout
{
constexpr int kLeft = 7, kTop = 7, kWidth = 300;
constexpr int kGap = 4, kGroupTop = 11, kGroupSide = 6, kText = 8, kField = 14, kBar = 10, kButtonWidth = 60;
// 11 + 4 * 9 + 4 = 51 units for one system group; two of them and the gap make the set height of
// 106.
constexpr int kLinePitch = 9, kSystemHeight = kGroupTop + 4 * kLinePitch + 4;
constexpr int kSetHeight = 2 * kSystemHeight + kGap;
// The value rows begin 32, 55 and 78 units below the top of the set; the last one ends at 78 + 14
// = 92, inside the 106 of the group.
constexpr int kShiftWidth = 66, kFirstValueRow = 32, kValuePitch = 23;
} // namespace layout
/// The report fields of the parameter title, in the order of kValues.
const char* const kValueNames[12] = {"MOVEX", "MAT11", "MAT12", "MAT13", "MOVEY", "MAT21",
                                     "MAT22", "MAT23", "MOVEZ", "MAT31", "MAT32", "MAT33"};
} // namespace kxtranspanel

// The texts of the panel and of the batch file check, shared by the file and sheet dialogs.
KXW_REGISTER_RESOURCES(KxTransPanel)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // These numbers are string ids and overlap the control ids of the panel without being related:
    // 23505 is a question here and kTargetLine1 there. A "|" in a text separates the message from
    // its button labels.
    const std::pair<int, const char*> strings[] = {
        {23501, "&Abbrechen"},
        {23505, "Die Parameter haben keinen Transformationseffekt.\n\nWollen Sie die Transformation trotzdem "
                "durchführen?|&Ja|&Neuer Versuch|&Abbrechen"},
        {23506, "Eine räumliche Transformation ist bei DXF-Dateien nicht möglich."},
        {23515, "Im Rahmen der Transformation wurden Warnungen ausgegeben!"},
        {23542, "Die Stapeldatei %s kann nicht geöffnet werden."},
        {23543, "Stapeldatei (BAT), Zeile %Id: Kommentar wird nicht ausgewertet."},
        {23544, "Stapeldatei (BAT), Zeile %Id: Die angegebene Eingabedatei %s existiert nicht."},
        {23545, "Stapeldatei (BAT), Zeile %Id: Ausgabedatei ist gleich der Eingabedatei %s."},
        {23546, "Stapeldatei (BAT), Zeile %Id: Ausgabedatei %s existiert bereits und wird überschrieben."},
        {23550, "Stapeldatei (BAT), Zeile %Id: Kein Name für die Ausgabedatei gefunden."},
        {23551, "Bei der Prüfung der Stapeldatei %s wurden Warnungen ausgegeben."},
        {23561, "Parameter des Startsystems"},
        {23562, "Parameter des Zielsystems"},
    };
    // The literals hold umlauts as UTF-8 bytes, hence the explicit conversion.
    for (const auto& [id, text] : strings)
        r.AddString(module, id, QString::fromUtf8(text));
}

// Host and feedback are kept as references and have to outlive the panel. No control is touched
// yet, so the panel can be built before the host has a window.
KxTransPanel::KxTransPanel(KxDialog& host, int mode, const QString& section, KxFeedback& feedback)
    : m_host(host), m_mode(mode), m_section(section), m_feedback(feedback)
{}

// Defined here because the header merely declares KxDatum and KxTransformation, while unique_ptr
// needs the complete types to delete them.
KxTransPanel::~KxTransPanel() = default;

void KxTransPanel::AddControls(kxw::Dlg& dlg)
{
    namespace L = kxtranspanel::layout;
    const int x = L::kLeft, y = L::kTop, w = L::kWidth;
    const int inner = x + L::kGroupSide, innerWidth = w - 2 * L::kGroupSide;
    // Both sets fill the same rectangle, so that the host's controls below sit at the same place in both modes.
    auto systemGroup = [&](unsigned group, const char16_t* title, const unsigned(&lines)[4], int top) {
        dlg.group(group, title).at(x, top, w, L::kSystemHeight);
        for (int k = 0; k < 4; ++k)
            dlg.label(lines[k], QString()).at(inner, top + L::kGroupTop + k * L::kLinePitch, innerWidth, L::kText);
        dlg.end();
    };
    // The target group starts 51 + 4 = 55 units below the source group, so the pair fills exactly
    // the set height that the parameter group takes.
    systemGroup(kSourceGroup, u"Startsystem", kxtranspanel::kSourceIds, y);
    systemGroup(kTargetGroup, u"Zielsystem", kxtranspanel::kTargetIds, y + L::kSystemHeight + L::kGap);
    dlg.button(kDefinition, u"&Definition...").at(x, y + L::kSetHeight + L::kGap, L::kButtonWidth, L::kField);

    using namespace kxw::tpl;
    dlg.group(kParamGroup, u"Parameter").at(x, y, w, L::kSetHeight);
    dlg.label(kTypeLine, QString()).at(inner, y + L::kGroupTop + 3, innerWidth, L::kText);
    // Three rows of a shift and three matrix elements.
    const int matrixWidth = (innerWidth - L::kShiftWidth - 3 * L::kGap) / 3;
    // With an inner width of 288 a matrix field is (288 - 66 - 3 * 4) / 3 = 70 wide; the columns
    // start at 13, 83, 157 and 231, and the last ends at 301, the inner right edge.
    for (int k = 0; k < 12; ++k) {
        const int row = k / 4, column = k % 4;
        const int left =
            column == 0 ? inner : inner + L::kShiftWidth + L::kGap + (column - 1) * (matrixWidth + L::kGap);
        // Read-only: the values come from a loaded parameter set, and a number typed here would
        // not reach m_transformation.
        dlg.edit(kxtranspanel::kValues[k].id, QString(), Style(kxw::ws::EsReadOnly))
            .at(left, y + L::kFirstValueRow + row * L::kValuePitch, column == 0 ? L::kShiftWidth : matrixWidth,
                L::kField);
    }
    dlg.end();
    dlg.button(kParameters, u"&Parameter...").at(x, y + L::kSetHeight + L::kGap, L::kButtonWidth, L::kField);
    // Centres the bar of height 10 on the button of height 14, thus 2 units lower. It lies outside
    // both sets because runs of either mode use it.
    const int barTop = y + L::kSetHeight + L::kGap + (L::kField - L::kBar) / 2;
    const int barLeft = x + L::kButtonWidth + L::kGap;
    dlg.progress(kProgress).at(barLeft, barTop, x + w - barLeft, L::kBar);
}

void KxTransPanel::LoadSettings()
{
    // Mode 1 starts without parameters each time, so it has no settings to read.
    if (m_mode != 0) return;
    m_host.LoadINI(QStringLiteral("DATUM1"), &m_sourceDefinition);
    m_host.LoadINI(QStringLiteral("GEOID1"), &m_sourceGeoid);
    m_host.LoadINI(QStringLiteral("SPECIAL1"), &m_sourceSpecial);
    m_host.LoadINI(QStringLiteral("DATUM2"), &m_targetDefinition);
    m_host.LoadINI(QStringLiteral("GEOID2"), &m_targetGeoid);
    m_host.LoadINI(QStringLiteral("SPECIAL2"), &m_targetSpecial);
    m_host.LoadINI(QStringLiteral("HTRANS"), &m_heightMode);
    m_host.LoadINI(QStringLiteral("HSHFIT"), &m_heightShift);
}

void KxTransPanel::Init(bool postDefinition)
{
    ShowMode();
    if (m_mode == 1) {
        // m_bLoaded is not set here: the empty transformation merely gives the display something
        // to read, and CheckRun refuses to run until OnParameters has loaded a set.
        m_transformation = std::make_unique<KxTransformation>();
        ShowParameters();
        return;
    }
    // An empty or rejected definition gives null rather than a half-built system, so the other
    // methods can take a non-null pointer as a system that was accepted.
    auto build = [](const QString& definition, const QString& geoid, int special) -> std::unique_ptr<KxDatum> {
        if (definition.isEmpty()) return nullptr;
        auto datum = std::make_unique<KxDatum>();
        if (!datum->SetDefinition(definition, geoid)) return nullptr;
        datum->SetSpecialTrans(special);
        return datum;
    };
    // A system that the host set before Init wins over the stored one.
    if (!m_source) m_source = build(m_sourceDefinition, m_sourceGeoid, m_sourceSpecial);
    if (!m_target) m_target = build(m_targetDefinition, m_targetGeoid, m_targetSpecial);
    ShowSystems();
    // Posted instead of called, so that OnInitDialog can return first and the definition does not
    // open in the middle of the host's initialisation.
    if (postDefinition) m_host.PostMessage(kxm::WM_COMMAND, kDefinition, 0);
}

void KxTransPanel::ShowItem(unsigned id, bool show)
{
    if (kxw::Wnd* item = m_host.GetDlgItem(id)) item->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxTransPanel::SetText(unsigned id, const QString& text)
{
    if (kxw::Wnd* item = m_host.GetDlgItem(id)) item->SetWindowText(text);
}

void KxTransPanel::ShowMode()
{
    for (unsigned id : kxtranspanel::kDatumIds)
        ShowItem(id, m_mode == 0);
    ShowItem(kParameters, m_mode == 1);
    ShowItem(kParamGroup, m_mode == 1);
    ShowItem(kTypeLine, m_mode == 1);
    for (const auto& field : kxtranspanel::kValues)
        ShowItem(field.id, m_mode == 1);
}

void KxTransPanel::ShowSystems()
{
    // One system alone leaves all eight lines blank; the display describes a pair or nothing.
    const bool both = m_source && m_target;
    for (unsigned k = 0; k < 4; ++k) {
        SetText(kxtranspanel::kSourceIds[k], both ? m_source->GetInfo(k + 1) : QString());
        SetText(kxtranspanel::kTargetIds[k], both ? m_target->GetInfo(k + 1) : QString());
    }
}

void KxTransPanel::ShowParameters()
{
    // Type 0 blanks the twelve fields instead of showing zeros, which would look like real
    // parameters.
    const unsigned type = m_transformation ? m_transformation->GetParams(m_params.data(), 12) : 0;
    SetText(kTypeLine, m_transformation ? KxTransformation::GetTypeDesc(type) : QString());
    for (const auto& field : kxtranspanel::kValues)
        SetText(field.id, type ? QString::number(m_params[field.index], 'f', field.decimals) : QString());
}

void KxTransPanel::SetSource(std::unique_ptr<KxDatum> datum)
{
    m_source = std::move(datum);
    ShowSystems();
}

void KxTransPanel::SetTarget(std::unique_ptr<KxDatum> datum)
{
    m_target = std::move(datum);
    ShowSystems();
}

void KxTransPanel::SetHeightMode(int mode, double shift)
{
    m_heightMode = mode;
    m_heightShift = shift;
}

bool KxTransPanel::OnDefinition(const QRectF* area)
{
    // The start system of a file is the file's own: while there is none, it is defined first.
    if (!m_source || !m_source->IsValid(1)) {
        auto source = std::make_unique<KxDatum>();
        // The query works on a copy, so cancelling it leaves m_source as it was. Once accepted,
        // the new start system stays even if the decision below is cancelled.
        if (m_source) source->SetDefinition(*m_source);
        const kxw::Wnd* button = m_host.GetDlgItem(kDefinition);
        const QPoint at = button ? button->GetWindowRect().topLeft() + QPoint(3, 2) : QPoint();
        if (!source->Query(QStringLiteral("Startsystem definieren"), &at, 0, 15, 1, m_feedback)) return false;
        m_source = std::move(source);
    }
    if (area) m_source->SetSourceRect({area->left(), area->top(), area->right(), area->bottom()});
    KxTransDatumDecision decision(m_source.get(), false, m_feedback);
    // A copy again: the dialog may change it freely, and m_target is replaced only after the
    // decision was accepted with a target.
    if (m_target) decision.target = m_target->Copy();
    decision.heightMode = m_heightMode;
    // The decision carries the shift as a count of micrometres, the panel in metres: 0.25 goes out
    // as 250000 and comes back through the factor 1e-6.
    KxTransDatumDecision::ShiftMicrometres(m_heightShift, &decision.heightShift);
    if (!m_feedback.Decide(decision) || !decision.target) return false;
    m_target = std::move(decision.target);
    m_heightMode = decision.heightMode;
    m_heightShift = decision.heightShift * 1e-6;
    ShowSystems();
    return true;
}

bool KxTransPanel::OnParameters()
{
    if (!m_transformation) m_transformation = std::make_unique<KxTransformation>();
    const kxw::Wnd* button = m_host.GetDlgItem(kParameters);
    const QPoint at = button ? button->GetWindowRect().topLeft() + QPoint(3, 2) : QPoint();
    // A cancelled choice returns before m_bLoaded is touched, so an earlier successful load still
    // counts.
    if (!m_transformation->LoadParams(at, 99)) return false;
    m_bLoaded = true;
    ShowParameters();
    return true;
}

int KxTransPanel::Relation() const
{
    // 0 stands both for a relation without effect and for missing systems or parameters. CheckRun
    // sorts out the missing ones first, so that its question concerns the effect alone.
    if (m_mode == 1) return m_transformation ? static_cast<int>(m_transformation->GetType()) : 0;
    return m_source && m_target ? m_source->Compare(*m_target) : 0;
}

KxTransPanel::Check KxTransPanel::CheckRun(bool refuseSpatial)
{
    // Tested before everything else, since the OK button doubles as the abort button during a run.
    if (m_host.IsProcessRunning()) {
        m_host.ConfirmAbort(0);
        return Check::Nothing;
    }
    // This also protects the dereference of m_transformation below: m_bLoaded becomes true only in
    // OnParameters, after the object was created.
    if (m_mode == 1 && !m_bLoaded) return Check::Nothing;
    if (m_mode == 0 && !(m_source && m_target)) {
        OnDefinition();
        // Returned whether or not the user completed the definition, so the caller must not go on
        // to the files with it.
        return Check::Redefined;
    }
    if (m_mode == 1 && refuseSpatial && m_transformation->IsType3D()) {
        constexpr unsigned kSpatial = 23506;
        m_feedback.Ask(kxtranspanel::kModule, m_host.GetTemplateId(), 1090, 0,
                       kxframework::Text(kSpatial, QStringLiteral("Eine räumliche Transformation ist bei "
                                                                  "DXF-Dateien nicht möglich.")));
        return Check::Nothing;
    }
    if (Relation() != 0) return Check::Run;
    constexpr unsigned kNoEffect = 23505;
    const std::int64_t answer = m_feedback.Ask(
        kxtranspanel::kModule, m_host.GetTemplateId(), 1080, 0,
        kxframework::Text(kNoEffect, QStringLiteral("Die Parameter haben keinen Transformationseffekt.\n\nWollen Sie "
                                                    "die Transformation trotzdem durchführen?|&Ja|&Neuer "
                                                    "Versuch|&Abbrechen")));
    // 1 goes on in spite of the missing effect, -2 reopens the choice that fits the mode, and
    // every other answer leaves things as they are.
    if (answer == 1) return Check::Run;
    if (answer == -2) {
        if (m_mode == 0)
            OnDefinition();
        else
            OnParameters();
        return Check::Redefined;
    }
    return Check::Nothing;
}

int KxTransPanel::ReportTitle(KxReports& reports) const
{
    if (m_mode == 0) {
        if (!m_source || !m_target) return 0;
        m_source->ReportTransTitle(reports, *m_target, m_heightMode, m_heightShift);
        constexpr unsigned kSourceTitle = 23561, kTargetTitle = 23562;
        // The target's part is written only after the source's succeeded, so a 0 can leave a title
        // that is partly written.
        if (!m_source->Report(reports, kxframework::Text(kSourceTitle, QStringLiteral("Parameter des Startsystems")),
                              1))
            return 0;
        return m_target->Report(reports, kxframework::Text(kTargetTitle, QStringLiteral("Parameter des Zielsystems")),
                                1);
    }
    // The template has to be loaded before the values are set, and a failure ends here without
    // output.
    if (!m_transformation || !reports.LoadTemplate(QStringLiteral("Trans.ByParametersTitle"), 1)) return 0;
    reports.SetListValue(QStringLiteral("$PARNAME"), m_transformation->GetName());
    for (int k = 0; k < 12; ++k)
        reports.SetListValue(QLatin1String(kxtranspanel::kValueNames[k]),
                             m_transformation->GetParam(kxtranspanel::kValues[k].index));
    return reports.OutputList(1);
}

void KxTransPanel::StartProcess()
{
    SetText(IDOK, kxframework::Text(23501, QStringLiteral("&Abbrechen")));
    m_host.StartProcess(0u, 0);
    // The cast gives null for a missing control as well as for one of another class; the run then
    // goes on without a bar.
    if (auto* bar = dynamic_cast<kxw::ProgressCtrl*>(m_host.GetDlgItem(kProgress))) {
        bar->SetRange(0, 100);
        bar->SetPos(0);
    }
}

int KxTransPanel::ShowProcess(double percent)
{
    if (auto* bar = dynamic_cast<kxw::ProgressCtrl*>(m_host.GetDlgItem(kProgress)))
        bar->SetPos(static_cast<int>(std::lround(percent)));
    // The qualified call selects KxDialog's own version. A host whose override forwards to this
    // method would otherwise be called back from here without end.
    return m_host.KxDialog::ShowProcess(percent);
}

void KxTransPanel::EndProcess()
{
    m_host.EndProcess(0);
    SetText(IDOK, QStringLiteral("OK"));
}

void KxTransPanel::Finish()
{
    if (m_mode == 0) {
        if (m_source) {
            // GetDefinition returns the definition and hands back the geoid text through its
            // argument; both have to come from the same call to stay a pair. Without a system the
            // loaded texts remain and are saved unchanged.
            m_sourceDefinition = m_source->GetDefinition(m_sourceGeoid);
            m_sourceSpecial = m_source->GetSpecialTrans();
        }
        if (m_target) {
            m_targetDefinition = m_target->GetDefinition(m_targetGeoid);
            m_targetSpecial = m_target->GetSpecialTrans();
        }
    }
    // Saved in mode 1 too, where the host's own settings still have to be written. The height mode
    // and shift need no copying, since their members are kept current by OnDefinition and
    // SetHeightMode.
    m_host.SaveINI(1);
}
