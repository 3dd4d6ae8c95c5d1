// KxCalcJoinByArcDialog: template, strings, start, clicks, radius entry, preview and commit of the task that joins
// two polylines by a tangent arc.

#include "measure/ui/KxCalcJoinByArcDialog.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "engine/KxImportedProperties.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <vector>

namespace kxcalcjoinbyarcdialog
{
const QString kSection = QStringLiteral("CalcJoinByArcDialog");
const QString kModule = QStringLiteral("DrawCalc");
constexpr unsigned kPicture = 1085;
constexpr unsigned kFlags = 1;
constexpr unsigned kRadiusImpossible = 12335;
constexpr unsigned kNoArc = 12336;
// TakeImportedValue receives the line type and the line factor under these two keys.
constexpr int kLineTypeKey = 15;
constexpr int kFactorKey = 17;
// In OnRadiusChanged, a typed radius this close to zero or to the current one starts no new
// solution.
constexpr double kSameRadius = 0.001;
constexpr double kNoRadius = 1e-4;
/// Dividing the lines at the tangent points, in map units.
constexpr double kDivideTolerance = 0.001;
/// The arc's ends are found again in the joined line within this (plan units).
constexpr double kArcEnd = 0.01;
/// Line 2 runs on after the arc when the directions differ by less than this (gon).
constexpr double kSameDirection = 10.0;
// This is 200 / pi, so a right angle of pi / 2 becomes 100 gon.
constexpr double kGonPerRadian = 63.66197723675813;

struct JoinString
{
    unsigned id;
    const char* text;
};
const JoinString kStrings[] = {
    {kRadiusImpossible, "Der vorgegebene Radius konnte nicht für den verbindenden Bogen verwendet werden. Tipp: "
                        "Legen Sie zuerst grob den Mittelpunkt fest."},
    {kNoArc, "Es wurde noch kein verbindender Bogen berechnet. Legen Sie bitte zuerst den Mittelpunkt fest."},
};

// The string table comes first, then the built-in texts; an unknown id gives an empty string.
QString Text(unsigned id)
{
    QString text;
    if (kxw::StringTable::Load(id, text)) return text;
    for (const JoinString& s : kStrings)
        if (s.id == id) return QString::fromUtf8(s.text);
    return QString();
}

bool Near(const tagPOLYVERTEX& v, const KxPoint& p)
{
    // The tolerance applies to x and y separately, so the accepted area is a square around p and
    // its edge still counts.
    return std::fabs(v.x - p.x) <= kArcEnd && std::fabs(v.y - p.y) <= kArcEnd;
}
} // namespace kxcalcjoinbyarcdialog

KXW_REGISTER_RESOURCES(KxCalcJoinByArcDialog)
{
    using namespace kxw::tpl;
    using D = KxCalcJoinByArcDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxcalcjoinbyarcdialog::JoinString& s : kxcalcjoinbyarcdialog::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    // The centre fields cannot be typed into but can still take the focus, which CatchCoords uses
    // to tell a centre click from the choice of a line.
    const kxw::Opt readOnly{kxw::ws::EsReadOnly, 0};
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Zwei Linien mit Bogen verbinden")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(200, 190)
                            .label(D::kPrompt, u"Bitte Linie 2 Klicken")
                            .at(7, 7, 186, 8)
                            .label(D::kCentreXLabel, u"Mittelpunkt &Rechtswert")
                            .at(7, 22, 80, 8)
                            .edit(D::kCentreXField, QString(), readOnly)
                            .at(90, 20, 103, 12)
                            .label(D::kCentreYLabel, u"Mittelpunkt &Hochwert")
                            .at(7, 38, 80, 8)
                            .edit(D::kCentreYField, QString(), readOnly)
                            .at(90, 36, 103, 12)
                            .label(D::kRadiusLabel, u"&Radius")
                            .at(7, 54, 80, 8)
                            .edit(D::kRadiusField)
                            .at(90, 52, 103, 12)
                            .check(KxDrawDialog::kReduceCheck, u"&Reduktion")
                            .at(7, 70, 80, 10)
                            .button(KxDrawDialog::kDatumButton, u"&Definition...")
                            .at(90, 68, 60, 14)
                            .check(D::kReverseCheck, u"&Linie umkehren")
                            .at(7, 86, 90, 10)
                            .check(D::kDeleteCheck, u"&Alte Linien löschen")
                            .at(100, 86, 93, 10)
                            .check(D::kHeightCheck, u"&Höhe interpolieren")
                            .at(7, 100, 90, 10)
                            .label(12295, u"&Faktor")
                            .at(100, 101, 40, 8)
                            .edit(D::kFactorField)
                            .at(143, 99, 50, 12)
                            .dropList(KxDrawDialog::kLayerBox)
                            .at(7, 118, 186, 100)
                            .button(KxDrawDialog::kStyleButton, u"&Stift...")
                            .at(7, 136, 44, 14)
                            .defButton(IDOK, u"OK")
                            .at(101, 170, 44, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(149, 170, 44, 14));
}

// EN_CHANGE also arrives when the program sets the radius field itself. m_bReady and m_bSolving
// let OnRadiusChanged tell that apart from typing.
KXW_MAP(KxCalcJoinByArcDialog, KxDrawDialog)
    .onControl(kxm::EN_CHANGE, KxCalcJoinByArcDialog::kRadiusField, &KxCalcJoinByArcDialog::OnRadiusChanged)
    .onControl(kxm::BN_CLICKED, KxCalcJoinByArcDialog::kReverseCheck, &KxCalcJoinByArcDialog::OnReverse)
    .onControl(kxm::BN_CLICKED, KxDrawDialog::kReduceCheck, &KxCalcJoinByArcDialog::OnReduce)
    .onCommand(KxDrawDialog::kDatumButton, &KxCalcJoinByArcDialog::OnDefinition)
    .onCommand(KxDrawDialog::kStyleButton, &KxCalcJoinByArcDialog::OnStyleButton)
    .onControl(kxm::EN_SETFOCUS, KxCalcJoinByArcDialog::kCentreXField, &KxCalcJoinByArcDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxCalcJoinByArcDialog::kCentreYField, &KxCalcJoinByArcDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxCalcJoinByArcDialog::kRadiusField, &KxCalcJoinByArcDialog::OnFocus)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxCalcJoinByArcDialog::OnLayerChanged);

// ---- Start ------------------------------------------------------------------------------------------------------

std::unique_ptr<KxDrawDialog> KxCalcJoinByArcDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    const std::int64_t count = sheet->GetSelectedCount(unsigned(kDrawPolyline));
    if (count < 1 || count > 2) return nullptr;
    std::vector<tagDRAWDESC*> lines;
    // The selection may hold other element types as well, so it is walked to its end and filtered,
    // instead of taking the first two entries.
    for (std::int64_t i = 0; tagDRAWDESC* e = sheet->GetSelectedElement(i); ++i)
        if (e->nType == kDrawPolyline) lines.push_back(e);
    if (lines.empty()) return nullptr;
    // The task keeps the address of feedback, so that object must outlive it.
    auto task = std::make_unique<KxCalcJoinByArcDialog>(view, sheet, lines[0], lines.size() > 1 ? lines[1] : nullptr,
                                                        &feedback);
    if (!task->GetSafeHwnd()) return nullptr;
    return task;
}

KxCalcJoinByArcDialog::KxCalcJoinByArcDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line1, tagDRAWDESC* line2,
                                             KxFeedback* feedback)
    : KxDrawDialog(kTemplateId, view), m_pFeedback(feedback), m_pLine1(line1), m_pLine2(line2)
{
    SetSheet(sheet);
    SetTaskID(kTaskId);
    m_nWanted = kDrawPolyline;
    m_nImportKind = 1;
    // The lines and the stored settings are set before Create because OnInitDialog reads them:
    // HasLine2 decides whether a centre is proposed at once, and the check boxes take their state
    // from the members.
    m_geometry.SetLine1(MapLine(sheet, line1));
    if (line2) m_geometry.SetLine2(MapLine(sheet, line2));
    if (KxLayers* layers = sheet ? sheet->GetLayers() : nullptr) {
        // The previous setting is kept so that the destructor can restore it when the task ends,
        // whether by OK or by cancelling.
        m_nOldLineDirection = layers->GetViewLineDirection();
        layers->SetViewLineDirection(1);
    }
    KxDialog::LoadINI(QStringLiteral("METHOD"), &m_bDeleteLines);
    KxDialog::LoadINI(QStringLiteral("START"), &m_bInterpolate);
    KxDialog::LoadINI(QStringLiteral("LFACT"), &m_strLineFactor);
    LoadINI(1, kxcalcjoinbyarcdialog::kSection);
    Create(kTemplateId, view);
    if (!GetSafeHwnd() || !line1) return;
    GetAttributesOf(line1);
    UpdateLayers();
    UpdateFactorField();
    BuildArc();
}

KxCalcJoinByArcDialog::~KxCalcJoinByArcDialog()
{
    // Only the arc belongs to the task. The two lines are elements of the sheet and are not freed
    // here.
    FreeArc();
    if (KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr)
        layers->SetViewLineDirection(m_nOldLineDirection);
}

KxFeedback& KxCalcJoinByArcDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

KxJoinByArc::Line KxCalcJoinByArcDialog::MapLine(const KxDrawSheet* sheet, const tagDRAWDESC* line)
{
    KxJoinByArc::Line map;
    if (!sheet || !line) return map;
    std::vector<tagPOLYVERTEX> list;
    KxDrawBase::GetVerticesOfPolyline(line, list, 0);
    for (const tagPOLYVERTEX& v : list) {
        // The geometry works in map coordinates, while the heights are passed on unchanged. No
        // bulge is handed over, so each pair of neighbouring vertices counts as a straight piece.
        // A null sheet or line gives an empty list.
        const KxPoint p = sheet->PlanToUtm(v.x, v.y);
        map.push_back({p.x, p.y, v.z});
    }
    return map;
}

bool KxCalcJoinByArcDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    CheckDlgButton(kDeleteCheck, m_bDeleteLines);
    CheckDlgButton(kHeightCheck, m_bInterpolate);
    CheckDlgButton(kReverseCheck, 0);
    SetDlgItemText(kFactorField, m_strLineFactor);
    PrepareReduction();
    m_geometry.Reset();
    m_strSignedRadius.clear();
    SetDlgItemText(kRadiusField, QString());
    // The radius field stays locked until SetRadius has a usable radius to put in it.
    if (kxw::Wnd* radius = GetDlgItem(kRadiusField)) radius->EnableWindow(0);
    ShowCentreControls();
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    // From here on OnRadiusChanged reacts. The fields filled above must not start a solution, but
    // ProposeCentre below already needs a working dialog.
    m_bReady = true;
    if (m_geometry.HasLine2()) ProposeCentre();
    InitDraw(0);
    return true;
}

void KxCalcJoinByArcDialog::PrepareReduction()
{
    // The box can be changed only when CanReduce gives 2 and plan mode is off, and then it starts
    // with the preset. With 1 it is locked and keeps its tick only in plan mode; in the remaining
    // cases it is locked and cleared.
    const int can = m_pSheet ? m_pSheet->CanReduce() : 0;
    int enable = 0;
    int check = 0;
    if (can == 1) check = m_bPlanCor ? IsDlgButtonChecked(kReduceCheck) : 0;
    if (can == 2 && !m_bPlanCor) {
        enable = 1;
        check = KxDatum::PresetReduction() ? 1 : 0;
    }
    CheckDlgButton(kReduceCheck, check);
    m_bReduce = check;
    if (kxw::Wnd* box = GetDlgItem(kReduceCheck)) box->EnableWindow(enable);
}

void KxCalcJoinByArcDialog::ShowCentreControls()
{
    const int shown = m_geometry.HasLine2() ? kxm::SW_SHOW : kxm::SW_HIDE;
    if (kxw::Wnd* prompt = GetDlgItem(kPrompt)) prompt->ShowWindow(shown == kxm::SW_SHOW ? kxm::SW_HIDE : kxm::SW_SHOW);
    for (unsigned id :
         {unsigned(kDatumButton), unsigned(kReduceCheck), unsigned(kCentreXLabel), unsigned(kCentreXField),
          unsigned(kCentreYLabel), unsigned(kCentreYField), unsigned(kRadiusLabel), unsigned(kRadiusField)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(shown);
}

// ---- Centre and radius ------------------------------------------------------------------------------------------

double KxCalcJoinByArcDialog::ReduceDistance(double distance, int direction) const
{
    // Direction 0 turns a map distance into the one shown to the user, direction 1 turns an
    // entered one into a map distance. Without reduction, datum or valid geometry the distance
    // comes back unchanged.
    if (!m_bReduce || !m_pSheet || !m_geometry.IsValid()) return distance;
    KxDatum* datum = m_pSheet->GetDatum(0, 0);
    if (!datum) return distance;
    const KxPoint& c = m_geometry.GetCentre();
    const KxJoinByArc::Location on1 = KxJoinByArc::Locate(c, m_geometry.GetLine1());
    const KxJoinByArc::Location on2 = KxJoinByArc::Locate(c, m_geometry.GetLine2());
    // The height is taken where the centre falls on the lines; a negative element means it found
    // no place on that line. Heights of 100 and 104 give 102, one line alone gives its own height,
    // and with neither the site level remains.
    double h = datum->GetSiteLevel();
    if (on1.element >= 0 && on2.element >= 0)
        h = (KxJoinByArc::HeightAt(m_geometry.GetLine1(), on1.station) +
             KxJoinByArc::HeightAt(m_geometry.GetLine2(), on2.station)) /
            2.0;
    else if (on1.element >= 0 || on2.element >= 0)
        h = on1.element >= 0 ? KxJoinByArc::HeightAt(m_geometry.GetLine1(), on1.station)
                             : KxJoinByArc::HeightAt(m_geometry.GetLine2(), on2.station);
    const double point[3] = {c.x, c.y, h};
    // The sign of a radius carries the side of the arc, not a length. It is taken off for the
    // reduction and put back afterwards: -50 is reduced as 50 and returned negative.
    const double reduced = datum->ReduceDist(point, std::fabs(distance), 0.0, direction);
    return distance < 0.0 ? -reduced : reduced;
}

void KxCalcJoinByArcDialog::ProposeCentre()
{
    const double keep = m_strSignedRadius.isEmpty() ? 0.0 : GetDouble(m_strSignedRadius);
    const auto toMap = [this](double d) { return ReduceDistance(d, 1); };
    if (!m_geometry.InitialCentre(keep, toMap)) {
        // Without a centre the old arc would no longer fit the lines, so it goes, and OnOK then
        // refuses to commit.
        FreeArc();
        return;
    }
    // Zero asks SetRadius to take the radius from the geometry. BuildArc needs the solution that
    // this step renews, so it comes afterwards.
    SetRadius(0.0);
    ShowCentre();
    BuildArc();
}

void KxCalcJoinByArcDialog::SetRadius(double x)
{
    // Zero is a request, not a radius: the geometry is solved again at its present centre and its
    // signed radius is used.
    if (x == 0.0) {
        if (m_geometry.IsValid()) m_geometry.SolveAtCentre(m_geometry.GetCentre());
        x = m_geometry.SignedRadius();
    }
    kxw::Wnd* field = GetDlgItem(kRadiusField);
    if (std::fabs(x) < kxcalcjoinbyarcdialog::kNoRadius) {
        m_strSignedRadius.clear();
        // Setting the text raises EN_CHANGE, and the flag keeps OnRadiusChanged from treating it
        // as input.
        m_bSolving = true;
        SetDlgItemText(kRadiusField, QString());
        m_bSolving = false;
        return;
    }
    x = ReduceDistance(x, 0);
    // The signed text is the reference for later changes, while the field shows the bare length.
    // Without reduction x = -25.5 gives "-25.500" here and "25.500" in the field.
    m_strSignedRadius = FormatDouble(x, 3);
    // While the user is typing in the field its text is left alone, otherwise the entry would be
    // overwritten under the cursor.
    if (!HasFocus(kRadiusField)) {
        m_bSolving = true;
        SetDlgItemText(kRadiusField, FormatDouble(std::fabs(x), 3));
        m_bSolving = false;
    }
    if (field) field->EnableWindow(1);
}

void KxCalcJoinByArcDialog::ShowCentre()
{
    const bool valid = m_geometry.IsValid();
    SetDlgItemText(kCentreXField, valid ? FormatDouble(m_geometry.GetCentre().x, 3) : QString());
    SetDlgItemText(kCentreYField, valid ? FormatDouble(m_geometry.GetCentre().y, 3) : QString());
}

void KxCalcJoinByArcDialog::OnRadiusChanged()
{
    using namespace kxcalcjoinbyarcdialog;
    if (!m_bReady || m_bSolving || !m_geometry.IsValid()) return;
    const double current = GetDouble(m_strSignedRadius);
    double wanted = std::fabs(GetDouble(GetDlgItemText(kRadiusField)));
    // The user enters a length without a side, so the side of the current arc is kept: with -25.5
    // in use, typing 30 asks for -30.
    if (current < 0.0) wanted = -wanted;
    // An entry near zero, such as a field just emptied for retyping, and one within 0.001 of the
    // current radius are passed over without a message.
    if (std::fabs(wanted) <= kSameRadius || std::fabs(wanted - current) <= kSameRadius) return;
    m_bSolving = true;
    const auto toMap = [this](double d) { return ReduceDistance(d, 1); };
    if (m_geometry.SolveRadius(wanted, toMap)) {
        ShowCentre();
        // The radius actually reached is read back from the geometry and converted for display.
        // This does not go through SetRadius, which could clear m_bSolving before this method is
        // done.
        m_strSignedRadius = FormatDouble(ReduceDistance(m_geometry.SignedRadius(), 0), 3);
        BuildArc();
        NotifyChanged(0, nullptr);
    } else {
        // On failure the arc and the signed radius text are left as they were, so the next entry
        // is compared with the last radius that worked.
        Feedback().Ask(kModule, kTemplateId, kPicture, kFlags, QStringLiteral("%s"), Text(kRadiusImpossible));
    }
    m_bSolving = false;
}

void KxCalcJoinByArcDialog::OnReverse()
{
    OnFocus();
    m_bReverse = IsDlgButtonChecked(kReverseCheck) ? 1 : 0;
    if (!m_geometry.IsValid()) return;
    BuildArc();
    NotifyChanged(0, nullptr);
}

void KxCalcJoinByArcDialog::OnReduce()
{
    // The flag must be set before SetRadius, because ReduceDistance reads it. The centre stays
    // where it is and the displayed radius changes.
    m_bReduce = IsDlgButtonChecked(kReduceCheck) ? 1 : 0;
    if (!m_geometry.IsValid()) return;
    SetRadius(0.0);
    BuildArc();
    NotifyChanged(0, nullptr);
}

void KxCalcJoinByArcDialog::OnDefinition()
{
    OnDatum(Feedback());
}

void KxCalcJoinByArcDialog::OnStyleButton()
{
    OnStyle();
    UpdateFactorField();
}

void KxCalcJoinByArcDialog::UpdateFactorField()
{
    // The factor applies to line types other than "1". Without a line type the field is locked as
    // well.
    const bool dashed = m_pLineType && m_pLineType->GetName() != QStringLiteral("1");
    if (kxw::Wnd* field = GetDlgItem(kFactorField)) field->EnableWindow(dashed ? 1 : 0);
}

void KxCalcJoinByArcDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxcalcjoinbyarcdialog;
    if (key == kLineTypeKey && source.m_pSrcLineType) {
        m_pLineType = source.m_pSrcLineType;
        UpdateFactorField();
    }
    // A factor equal to the current one within 1e-5 leaves the user's text as typed.
    if (key == kFactorKey && std::fabs(source.m_dSrcLineFactor - GetDouble(m_strLineFactor)) > 1e-5) {
        m_strLineFactor = QString::asprintf("%.3f", source.m_dSrcLineFactor);
        SetDlgItemText(kFactorField, m_strLineFactor);
    }
    // The preview arc holds its own copy of the attributes, so it is rebuilt to show the new ones.
    if (key == kLineTypeKey || key == kFactorKey) BuildArc();
}

// ---- Arc ----------------------------------------------------------------------------------------------------

void KxCalcJoinByArcDialog::FreeArc()
{
    if (m_pArc) KxDrawBase::FreeElement(m_pArc);
    // Clearing the pointer makes repeated calls harmless; BuildArc, ProposeCentre and the
    // destructor all come through here.
    m_pArc = nullptr;
}

void KxCalcJoinByArcDialog::BuildArc()
{
    // The old arc goes first, so each early return below leaves m_pArc null, which OnOK reads as
    // "no arc".
    FreeArc();
    if (!m_pSheet || !m_geometry.IsValid()) return;
    const KxPoint& c = m_geometry.GetCentre();
    const KxPoint& t1 = m_geometry.GetTangent1();
    const KxPoint& t2 = m_geometry.GetTangent2();
    const KxPoint chord = t2 - t1;
    const double length = chord.Length();
    // Coinciding tangent points have no chord, and its length is the divisor below.
    if (length <= 0.0) return;
    // The centre's offset from the chord, positive to the right.
    const double s = -(chord.x * (c.y - t1.y) - chord.y * (c.x - t1.x)) / length;
    const double rho = m_pSheet->UtmToPlanLength(m_geometry.SignedRadius());
    double radius = rho;
    // The arc is the larger part of the circle when the centre lies on the side opposite to the
    // radius sign. For a chord from (0,0) to (10,0) and a centre at (5,-3), s is 3: a positive
    // radius gives the small arc. With the centre at (5,3), s is -3 and the large one is chosen.
    unsigned large = (rho > 0.0 && s < 0.0) || (rho <= 0.0 && s > 0.0) ? 1u : 0u;
    if (m_bReverse) {
        // Turning the sign and the choice of size together keeps the same circle but takes its
        // other part. In the example with s = 3 and a positive radius, the small arc becomes the
        // large one.
        radius = -rho;
        large = (rho > 0.0 && s >= 0.0) || (rho <= 0.0 && s < 0.0) ? 1u : 0u;
    }
    const KxPoint p1 = m_pSheet->UtmToPlan(t1.x, t1.y);
    const KxPoint p2 = m_pSheet->UtmToPlan(t2.x, t2.y);
    double bulge = 0.0;
    // A bulge of zero would be a straight piece, so it counts as no arc.
    if (!KxDrawBase::RadiusToBulge(p1.x, p1.y, p2.x, p2.y, radius, large, &bulge, 1e-5) || bulge == 0.0) return;
    std::vector<tagPOLYVERTEX> list(2);
    list[0].x = p1.x;
    list[0].y = p1.y;
    // The bulge sits on the first vertex and describes the piece to the next one; the last vertex
    // needs none.
    list[0].bulge = bulge;
    list[1].x = p2.x;
    list[1].y = p2.y;
    tagDRAWDESC* chordLine = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
    if (!chordLine) return;
    m_pArc = KxDrawBase::ApproxItem(chordLine, m_pSheet->GetXScale());
    // The two-point line was only the input for the approximation. What the task keeps and later
    // frees is the copy in m_pArc.
    KxDrawBase::FreeElement(chordLine);
    if (m_pArc) SetAttributesTo(m_pArc, m_pLine1);
}

// ---- Clicks and preview -------------------------------------------------------------------------------------------

void KxCalcJoinByArcDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                        tagDRAWDESC* element)
{
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    if (GetImportDialog() || flags != 1 || !m_pSheet) return;
    // The view may hand over nothing or an element of another type, so the sheet is searched for a
    // polyline at the click.
    if (!element || element->nType != kDrawPolyline)
        element = m_pSheet->IdentifyElement(x, y, tolerance, nullptr, kDrawPolyline, 1.0, nullptr, 0, 0);
    if ((HasFocus(kCentreXField) || HasFocus(kCentreYField)) && m_geometry.HasLine2()) {
        if (m_geometry.SolveAtCentre(m_pSheet->PlanToUtm(x, y)) && m_geometry.SignedRadius() != 0.0) {
            SetRadius(m_geometry.SignedRadius());
            ShowCentre();
            BuildArc();
        }
    } else if (element && element != m_pLine1 && element != m_pLine2) {
        SetSecondLine(element);
    }
    NotifyChanged(0, nullptr);
}

void KxCalcJoinByArcDialog::SetSecondLine(tagDRAWDESC* line)
{
    m_pLine2 = line;
    // The geometry needs the line first, because ProposeCentre solves with it and
    // ShowCentreControls asks HasLine2.
    m_geometry.SetLine2(MapLine(m_pSheet, line));
    ProposeCentre();
    ShowCentreControls();
    // The controls have just been made visible and can now take the focus. With it here, the next
    // click in the drawing sets the centre.
    GotoCtrl(kCentreXField);
}

void KxCalcJoinByArcDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                 const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    if (!dc || GetImportDialog()) return;
    if (m_pLine1) DrawElement(m_pLine1, dc, view, origin, colour, clip);
    if (m_pLine2) DrawElement(m_pLine2, dc, view, origin, colour, clip);
    if (!m_geometry.IsValid()) return;
    for (const KxPoint& p : {m_geometry.GetCentre(), m_geometry.GetTangent1(), m_geometry.GetTangent2()}) {
        // The geometry holds map coordinates, whereas the anchor points are drawn in plan
        // coordinates.
        const KxPoint plan = m_pSheet->UtmToPlan(p.x, p.y);
        DrawAnchorPoint(dc, plan.x, plan.y, view, colour);
    }
    if (m_pArc) DrawElement(m_pArc, dc, view, origin, colour, clip);
}

// ---- OK ---------------------------------------------------------------------------------------------------------

int KxCalcJoinByArcDialog::KeepsLineTwoAfter(const tagDRAWDESC* arc) const
{
    std::vector<tagPOLYVERTEX> list;
    KxDrawBase::GetVerticesOfPolyline(arc, list, 1);
    if (list.size() < 2 || !m_pLine2) return 1;
    // The arc may consist of several pieces; the last one alone gives its direction at the end.
    const tagPOLYVERTEX& a = list[list.size() - 2];
    const tagPOLYVERTEX& b = list.back();
    double cx = 0.0;
    double cy = 0.0;
    KxDrawBase::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, nullptr, nullptr, &cx, &cy);
    // The arc's direction at its end: the radius turned a quarter, to the left for a counter-clockwise arc.
    KxPoint end(-(b.y - cy), b.x - cx);
    // A negative bulge runs clockwise, so the quarter turn has to point the other way.
    if (a.bulge < 0.0) end = end * -1.0;
    const KxJoinByArc::Location on2 = KxJoinByArc::Locate(m_geometry.GetTangent2(), m_geometry.GetLine2());
    const KxPoint s = m_pSheet->UtmToPlan(on2.start.x, on2.start.y);
    const KxPoint e = m_pSheet->UtmToPlan(on2.end.x, on2.end.y);
    // With x before y, atan2 gives a bearing clockwise from the y axis: a direction along +x
    // yields 100 gon. Both directions are in plan coordinates, so they can be compared.
    const double w1 = std::atan2(end.x, end.y) * kxcalcjoinbyarcdialog::kGonPerRadian;
    const double w2 = std::atan2(e.x - s.x, e.y - s.y) * kxcalcjoinbyarcdialog::kGonPerRadian;
    // The difference is brought into the range from -200 to 200 so that directions on both sides
    // of the jump compare correctly: w1 = 198 and w2 = -199 give -397, then 3, and the lines count
    // as running the same way.
    double difference = std::fmod(w2 - w1, 400.0);
    if (difference > 200.0) difference -= 400.0;
    if (difference < -200.0) difference += 400.0;
    return std::fabs(difference) < kxcalcjoinbyarcdialog::kSameDirection ? 1 : 0;
}

void KxCalcJoinByArcDialog::SetArcHeights(tagDRAWDESC*& line) const
{
    // Without interpolation both ends of the arc get the height 0.
    double z1 = 0.0;
    double z2 = 0.0;
    if (m_bInterpolate) {
        const KxJoinByArc::Location on1 = KxJoinByArc::Locate(m_geometry.GetTangent1(), m_geometry.GetLine1());
        const KxJoinByArc::Location on2 = KxJoinByArc::Locate(m_geometry.GetTangent2(), m_geometry.GetLine2());
        z1 = KxJoinByArc::HeightAt(m_geometry.GetLine1(), on1.station);
        z2 = KxJoinByArc::HeightAt(m_geometry.GetLine2(), on2.station);
    }
    const KxPoint p1 = m_pSheet->UtmToPlan(m_geometry.GetTangent1().x, m_geometry.GetTangent1().y);
    const KxPoint p2 = m_pSheet->UtmToPlan(m_geometry.GetTangent2().x, m_geometry.GetTangent2().y);
    std::vector<tagPOLYVERTEX> list;
    KxDrawBase::GetVerticesOfPolyline(line, list, 1);
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        // The arc is recognised by its bulge and by both ends lying at the tangent points in the
        // order 1 to 2. Other pieces, including curved ones that belonged to the original lines,
        // keep their heights.
        if (list[i].bulge == 0.0 || !kxcalcjoinbyarcdialog::Near(list[i], p1) ||
            !kxcalcjoinbyarcdialog::Near(list[i + 1], p2))
            continue;
        list[i].z = z1;
        list[i + 1].z = z2;
    }
    tagDRAWDESC* withHeights = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
    if (!withHeights) return;
    tagDRAWDESC* approximated = KxDrawBase::ApproxItem(withHeights, m_pSheet->GetXScale());
    KxDrawBase::FreeElement(withHeights);
    if (!approximated) return;
    // The caller's line is freed and replaced only once its successor exists. If a step before
    // fails, the line stays valid but without the new heights.
    KxDrawBase::FreeElement(line);
    line = approximated;
}

tagDRAWDESC* KxCalcJoinByArcDialog::BuildJoinedLine() const
{
    using namespace kxcalcjoinbyarcdialog;
    const double tolerance = m_pSheet->UtmToPlanLength(kDivideTolerance);
    const KxPoint p1 = m_pSheet->UtmToPlan(m_geometry.GetTangent1().x, m_geometry.GetTangent1().y);
    const KxPoint p2 = m_pSheet->UtmToPlan(m_geometry.GetTangent2().x, m_geometry.GetTangent2().y);
    tagDRAWDESC* copy1 =
        m_bReverse ? KxDrawSheet::ReverseLine(m_pLine1) : KxDrawBase::ApproxItem(m_pLine1, m_pSheet->GetXScale());
    tagDRAWDESC* first = nullptr;
    tagDRAWDESC* second = nullptr;
    tagDRAWDESC* part1 = copy1;
    // If the division gives no first part, the whole copy is used. After a successful one, part1
    // points to the new piece and the copy is freed here, so the release further down hits each
    // element once.
    if (copy1 && m_pSheet->DivideLine(copy1, p1.x, p1.y, &first, &second, tolerance) && first) {
        part1 = first;
        KxDrawBase::FreeElement(copy1);
        if (second) KxDrawBase::FreeElement(second);
    }
    tagDRAWDESC* arc = KxDrawBase::ApproxItem(m_pArc, m_pSheet->GetXScale());
    tagDRAWDESC* joined = part1 && arc ? m_pSheet->MergeLine(part1, arc, 0) : nullptr;
    const int after = KeepsLineTwoAfter(m_pArc);
    // Both inputs are released before the check, so nothing is left behind when the merge gave no
    // result.
    if (part1) KxDrawBase::FreeElement(part1);
    if (arc) KxDrawBase::FreeElement(arc);
    if (!joined) return nullptr;
    tagDRAWDESC* part2 = KxDrawBase::ApproxItem(m_pLine2, m_pSheet->GetXScale());
    first = nullptr;
    second = nullptr;
    if (part2 && m_pSheet->DivideLine(part2, p2.x, p2.y, &first, &second, tolerance)) {
        tagDRAWDESC* kept = after ? second : first;
        tagDRAWDESC* other = after ? first : second;
        if (kept) {
            KxDrawBase::FreeElement(part2);
            part2 = kept;
            if (other) KxDrawBase::FreeElement(other);
        } else {
            if (first) KxDrawBase::FreeElement(first);
            if (second) KxDrawBase::FreeElement(second);
        }
    }
    tagDRAWDESC* all = part2 ? m_pSheet->MergeLine(joined, part2, 0) : nullptr;
    if (part2) KxDrawBase::FreeElement(part2);
    if (all) {
        KxDrawBase::FreeElement(joined);
        joined = all;
    }
    // The heights come last because the arc is looked up by its position in the finished line.
    SetArcHeights(joined);
    return joined;
}

void KxCalcJoinByArcDialog::OnOK()
{
    using namespace kxcalcjoinbyarcdialog;
    if (!CheckLayerIsOn()) return;
    // The fields are read into the members while the window still exists; SaveINI runs only after
    // the commit.
    m_strLineFactor = GetDlgItemText(kFactorField);
    m_bDeleteLines = IsDlgButtonChecked(kDeleteCheck) ? 1 : 0;
    m_bInterpolate = IsDlgButtonChecked(kHeightCheck) ? 1 : 0;
    if (!m_geometry.IsValid() || !m_pArc || !m_pLine2) {
        Feedback().Ask(kModule, kTemplateId, kPicture, kFlags, QStringLiteral("%s"), Text(kNoArc));
        return;
    }
    // The line is complete before the undo group opens, so a failure up to this point has changed
    // nothing in the sheet.
    tagDRAWDESC* line = BuildJoinedLine();
    if (!line) return;
    KxDrawUndo* undo = m_pSheet->GetUndo(1);
    if (!undo || !undo->StartGroup(0, 0)) {
        // The sheet has not taken the line over yet, so it must be freed here.
        KxDrawBase::FreeElement(line);
        return;
    }
    // The value returned is handed back to LockEdit after the changes. Both deletions and the
    // insertion lie within one undo group.
    const int lock = m_pSheet->LockEdit(0);
    m_pSheet->ClearSelection();
    if (m_bDeleteLines) {
        m_pSheet->EditReplace(m_pSheet->GetPrevOfElement(m_pLine1), m_pLine1, nullptr, 1);
        m_pSheet->EditReplace(m_pSheet->GetPrevOfElement(m_pLine2), m_pLine2, nullptr, 1);
        // Draw and SetAttributesTo use these pointers, so they must not go on pointing to elements
        // removed from the sheet.
        m_pLine1 = nullptr;
        m_pLine2 = nullptr;
    }
    SetAttributesTo(line, nullptr);
    KxDrawBase::SetLineFactor(line, GetDouble(m_strLineFactor));
    // With no element to replace, the line is inserted after the last one. From here on it is not
    // freed by this method.
    m_pSheet->EditReplace(m_pSheet->GetLastElement(), nullptr, line, 1);
    m_pSheet->LockEdit(lock);
    undo->CloseGroup();
    EndTask();
    SaveINI(1);
    KxDrawDialog::OnOK();
}

void KxCalcJoinByArcDialog::OnCancel()
{
    // There is nothing to undo: until OK the arc exists only in the task, and the destructor frees
    // it.
    EndTask();
    KxDrawDialog::OnCancel();
}
