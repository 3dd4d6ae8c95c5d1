// KxEllipsPosDialog: the positioning of the reference ellipsoid on the points of a second project, its list, its
// adoption into the reference-system table, its report and its arrows.

#include "refsys/ui/KxEllipsPosDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "refsys/ui/KxNewRefDialog.h"
#include "utilities/KxNumbers.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace kxellipsposdialog
{
using P = KxEllipsPosCalc;
constexpr unsigned kHelp = 0;
constexpr unsigned kPicture = 1095;
// These are string ids, registered apart from the dialog, so it does no harm that 23310 is also
// the template's number and 23311 to 23316 also number controls.
constexpr unsigned kTitles = 23310, kPrompts = 23311, kUnsolvable = 23312, kParamKinds = 23313, kLarge = 23314,
                   kApplyQuestion = 23315, kSaved = 23316;
const QString kSection = QStringLiteral("KxEllPosDialog");
/// The decimals of each parameter's edit.
constexpr int kDecimals[P::kParamCount] = {3, 3, 3, 8, 4, 4, 4};
// The opening computation estimates the three shifts only. The scale factor is held at 1 and the
// rotations at 0 by the texts below, which TakeParams reads from the edits of the unticked
// parameters.
constexpr bool kFreeAtOpening[P::kParamCount] = {true, true, true, false, false, false, false};
const char* const kOpeningTexts[P::kParamCount] = {"0.000",  "0.000",  "0.000", "1.00000000",
                                                   "0.0000", "0.0000", "0.0000"};
// Equals the scale's opening text; ToggleParam puts it back when the scale is held again.
const char* const kScaleFixed = "1.00000000";

// One text of the string table. A '|' separates its parts (column titles, or a question and its
// button captions), and '%s' marks a name handed to Ask.
struct RefSysString
{
    unsigned id;
    const char* text;
};
// The titles and the prompts are split into the same five columns, so the only prompt belongs to
// column 4, the weight. In the questions "&Ja" is the first caption after the text, and callers go
// on only when Ask returns 1.
const RefSysString kStrings[] = {
    {kTitles, "Punktname      |Rechts   |Hoch     |Höhe     |Gewicht"},
    {kPrompts, "||||Gewicht?"},
    {kUnsolvable, "Das Gleichungssystem ist nicht lösbar.\n\nVielleicht gibt es mehr Unbekannte als "
                  "Passpunkt-Koordinaten oder die Passpunkte sind ungeeignet."},
    {kParamKinds, "Vorgegeben|Unbekannt"},
    {kLarge, "Die Drehwinkel und / oder der Maßstab haben eine Größenordnung, die nicht durch den üblichen linearen "
             "Approximationsansatz ausreichend genau dargestellt werden können. Wollen Sie das Referenzsystem mit "
             "diesen Parametern trotzdem verwenden?|&Ja|&Nein"},
    {kApplyQuestion, "Die Übernahme der Parameter für das Referenzsystem '%s' bedeutet, dass dieses Referenzsystem "
                     "immer und in allen Projekten, in denen es verwendet wird, die neu bestimmten Parameter haben "
                     "wird.\n\nIst das Ihre Absicht?|&Ja|&Nein"},
    {kSaved, "Das neue Referenzsystem '%s' wurde als Grundlage für das Koordinatensystem des aktiven Projektes '%s' "
             "eingeführt."},
};

/// The edit value of a parameter in the unit of the computation (the scale factor as ppm).
double ComputationValue(int param, double edited)
{
    // A typed 1.00000250 becomes (1.0000025 - 1) * 1e6 = 2.5 ppm; shifts and rotations pass
    // unchanged.
    return param == P::kScale ? (edited - 1.0) * 1e6 : edited;
}

// The inverse of ComputationValue, rounded to the decimals of the edit: 2.5 ppm becomes
// "1.00000250". The eighth decimal of the factor is a step of 0.01 ppm.
QString EditText(int param, double value)
{
    return FormatDouble(param == P::kScale ? value * 1e-6 + 1.0 : value, kDecimals[param]);
}

/// The standard deviation of a free parameter: 3 decimals for shifts (m) and scale (ppm), 4 for the rotations
/// (seconds of arc, as their edits).
QString SigmaText(int param, double sigma)
{
    // The rotations are the parameters after kScale, so the order of KxEllipsPosCalc::Param
    // matters here.
    return FormatDouble(sigma, param > P::kScale ? 4 : 3);
}
} // namespace kxellipsposdialog

// Registers the texts and the dialog template under the same module name.
KXW_REGISTER_RESOURCES(KxEllipsPosDialog)
{
    using D = KxEllipsPosDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const auto& s : kxellipsposdialog::kStrings)
        r.AddString(module, int(s.id), QString::fromUtf8(s.text));
    kxw::Dlg d(D::kTemplate, u"Referenzellipsoid lagern");
    d.font(u"Microsoft Sans Serif", 8).size(280, 250);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(-1, u"Aktuelles Referenzsystem").at(7, 7, 90, 8);
    d.label(D::kSystemName, u"").at(100, 7, 173, 8);
    const char16_t* const boxes[7] = {u"&X-Verschiebung (m)",      u"&Y",        u"&Z",       u"&Maßstabsfaktor",
                                      u"X-&Drehung (Altsekunden)", u"Y-Drehung", u"Z-Drehung"};
    d.group(D::kSigmaGroup, u"±").at(190, 18, 83, 100);
    d.end();
    // Row j starts at 28 + 13 * j, so the scale (j = 3) lies at 67 and the first rotation (j = 4)
    // at 80. The two unit labels below repeat this formula with the 2 units of offset of the
    // deviation labels, so a new row pitch has to be changed there as well.
    for (int j = 0; j < 7; ++j) {
        const int y = 28 + 13 * j;
        d.check(int(D::kBoxes[j]), boxes[j]).at(7, y + 1, 105, 10);
        d.edit(int(D::kEdits[j])).at(114, y, 70, 12);
        d.label(int(D::kSigmas[j]), u"").at(196, y + 2, 50, 8);
    }
    // The unit belongs to the standard deviation, which is shown in ppm although the edit beside
    // it shows a factor.
    d.label(D::kScaleUnit, u"ppm").at(248, 28 + 13 * 3 + 2, 22, 8);
    d.label(D::kRotationUnit, u"Altsek.").at(248, 28 + 13 * 4 + 2, 24, 8);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 124, 266, 96);
    d.check(D::kReport, u"&Protokoll").at(7, 232, 50, 10);
    d.button(D::kRecompute, u"&Neu berechnen").at(60, 230, 52, 14);
    d.button(D::kApply, u"&Übernehmen").at(115, 230, 52, 14);
    d.button(D::kSaveAs, u"&Speichern unter...").at(170, 230, 56, 14);
    d.button(IDCANCEL, u"Abbrechen").at(229, 230, 44, 14);
    r.AddDialog(module, d);
}

// The box handlers take no argument, so each box gets its own OnParamBox<J> that carries the
// parameter index. The edits can share one handler, because any typed change has the same effect.
KXW_MAP(KxEllipsPosDialog, KxTaskDialog)
    .on(kxm::ListCheck, &KxEllipsPosDialog::OnListCheck)
    .on(kxm::ListChanged, &KxEllipsPosDialog::OnListEdited)
    .on(kxm::ListClick, &KxEllipsPosDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, KxEllipsPosDialog::kBoxes[0], &KxEllipsPosDialog::OnParamBox<0>)
    .onControl(kxm::BN_CLICKED, KxEllipsPosDialog::kBoxes[1], &KxEllipsPosDialog::OnParamBox<1>)
    .onControl(kxm::BN_CLICKED, KxEllipsPosDialog::kBoxes[2], &KxEllipsPosDialog::OnParamBox<2>)
    .onControl(kxm::BN_CLICKED, KxEllipsPosDialog::kBoxes[3], &KxEllipsPosDialog::OnParamBox<3>)
    .onControl(kxm::BN_CLICKED, KxEllipsPosDialog::kBoxes[4], &KxEllipsPosDialog::OnParamBox<4>)
    .onControl(kxm::BN_CLICKED, KxEllipsPosDialog::kBoxes[5], &KxEllipsPosDialog::OnParamBox<5>)
    .onControl(kxm::BN_CLICKED, KxEllipsPosDialog::kBoxes[6], &KxEllipsPosDialog::OnParamBox<6>)
    .onControl(kxm::EN_CHANGE, KxEllipsPosDialog::kEdits[0], &KxEllipsPosDialog::OnParamEdited)
    .onControl(kxm::EN_CHANGE, KxEllipsPosDialog::kEdits[1], &KxEllipsPosDialog::OnParamEdited)
    .onControl(kxm::EN_CHANGE, KxEllipsPosDialog::kEdits[2], &KxEllipsPosDialog::OnParamEdited)
    .onControl(kxm::EN_CHANGE, KxEllipsPosDialog::kEdits[3], &KxEllipsPosDialog::OnParamEdited)
    .onControl(kxm::EN_CHANGE, KxEllipsPosDialog::kEdits[4], &KxEllipsPosDialog::OnParamEdited)
    .onControl(kxm::EN_CHANGE, KxEllipsPosDialog::kEdits[5], &KxEllipsPosDialog::OnParamEdited)
    .onControl(kxm::EN_CHANGE, KxEllipsPosDialog::kEdits[6], &KxEllipsPosDialog::OnParamEdited)
    .onControl(kxm::BN_CLICKED, KxEllipsPosDialog::kRecompute, &KxEllipsPosDialog::OnRecompute)
    .onControl(kxm::BN_CLICKED, KxEllipsPosDialog::kApply, &KxEllipsPosDialog::OnApply)
    .onControl(kxm::BN_CLICKED, KxEllipsPosDialog::kSaveAs, &KxEllipsPosDialog::OnSaveAs);

// Without a datum on both sides m_calc and m_working stay null. The dialog still opens, and the
// handlers test these pointers before they use them.
KxEllipsPosDialog::KxEllipsPosDialog(kxw::Wnd* parent, KxCoorBase* base, KxProject* second, const KxIntArray& indices1,
                                     const KxIntArray& indices2, KxRefSystems* table)
    : KxTaskDialog(kTemplate, parent), m_table(table ? table : &KxRefSysTableLink::ProcessTable()), m_second(second)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    m_datum1 = GetProject() ? GetProject()->GetDatum() : nullptr;
    const KxDatum* datum2 = second ? second->GetDatum() : nullptr;
    if (m_datum1 && datum2) {
        // The computation must exist before AddPairs, which hands every accepted pair to it.
        m_calc = std::make_unique<KxEllipsPosCalc>(*m_datum1, *datum2);
        m_working = std::make_unique<KxWorkingRefSystem>(*m_table, *m_datum1);
        AddPairs(second, indices1, indices2);
    }
    // Comes after the pairs are in place, because OnInitDialog already computes with them.
    Create(kTemplate, parent);
}

// Defined here because the header only forward-declares KxListCtrl, and the unique_ptr needs the
// complete type to delete it.
KxEllipsPosDialog::~KxEllipsPosDialog() = default;

// Keeps one numbering for three containers: pair i of m_calc is point m_indices1[i] of the first
// project and m_indices2[i] of the second. List keys, clicks and the reports rely on it. Called
// only when both projects have a datum, so neither project pointer is null here.
void KxEllipsPosDialog::AddPairs(KxProject* second, const KxIntArray& indices1, const KxIntArray& indices2)
{
    KxProject* first = GetProject();
    // Surplus entries of the longer index array have no partner and are ignored.
    const std::int64_t n = std::min(indices1.GetSize(), indices2.GetSize());
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t a = indices1[i], b = indices2[i];
        // A pair with an index outside its project is dropped and later pairs move up. Indices 5,
        // 7, 9 with 2, -1, 4 give the pairs (5, 2) and (9, 4), so point 9 belongs to pair 1 and
        // not to pair 2.
        if (a < 0 || a >= first->GetPointCount() || b < 0 || b >= second->GetPointCount()) continue;
        // Ends before m_calc receives the pair, so m_calc never holds a pair without an entry in
        // m_indices1.
        if (m_indices1.Add(a) < 0) break;
        m_indices2.Add(b);
        KxEllipsPosCalc::Pair pair;
        pair.name = first->GetPointName(a, 0).trimmed();
        const KxPoint3D p1 = first->GetPoint3D(a), p2 = second->GetPoint3D(b);
        pair.point1 = {p1.x, p1.y, p1.z};
        pair.point2 = {p2.x, p2.y, p2.z};
        // The bit of value 4 in the validity decides whether a side has a height: validity 7 gives
        // true, 3 gives false.
        pair.height1 = (first->GetPointValidity(a) & 4u) != 0;
        pair.height2 = (second->GetPointValidity(b) & 4u) != 0;
        m_calc->AddPair(pair);
    }
}

bool KxEllipsPosDialog::OnInitDialog()
{
    using namespace kxellipsposdialog;
    m_report = 1;
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, kSection);
    KxTaskDialog::OnInitDialog();
    // The sizes start at 0, so without stored settings the window keeps the size of the template.
    // The position is left as it is in either case.
    if (m_width > 0 && m_height > 0) {
        const QRect frame = GetWindowRect();
        MoveWindow(frame.left(), frame.top(), m_width, m_height);
    }
    // Setting the text of an edit raises the same change message as typing; the flag makes
    // OnParamEdited ignore it.
    m_filling = true;
    for (int j = 0; j < P::kParamCount; ++j) {
        CheckDlgButton(int(kBoxes[j]), kFreeAtOpening[j] ? 1 : 0);
        SetDlgItemText(int(kEdits[j]), QString::fromLatin1(kOpeningTexts[j]));
    }
    CheckDlgButton(kReport, m_report);
    m_filling = false;
    // The list has to exist before the first computation, whose differences FillList writes into
    // it.
    CreateList();
    ShowParamStates();
    SetDlgItemText(kSystemName, m_datum1 ? m_datum1->GetInfo(1) : QString());
    // Leaves only the recompute button enabled. This state remains if the computation in the next
    // line is not possible or fails.
    EnableButtons(false);
    // A failed computation at opening gives no message, unlike one started by OnRecompute; the
    // list then stays empty.
    if (m_calc && m_calc->GetPairCount() > 0 && TakeParams() && Compute() != P::Result::Failed) FillList();
    InitDraw(0);
    // Set last: until here MarkStale does nothing, so no message raised while the dialog is being
    // filled can mark the first result stale.
    m_ready = true;
    return true;
}

void KxEllipsPosDialog::CreateList()
{
    using namespace kxellipsposdialog;
    m_list = std::make_unique<KxListCtrl>();
    // If the control cannot be created, m_list stays null. The other methods check for that, and
    // computing, applying and saving work without the list.
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return;
    }
    m_list->SetTitle(kxrefsys::Text(kTitles), 1.0);
    m_list->SetListMode(3, 0);
    m_list->EnableEdit(kxrefsys::Text(kPrompts), nullptr, 2, 1, 0);
    for (int column = 1; column <= 3; ++column)
        m_list->SetSortModus(column, 3, 1);
}

// Links the report box with m_report; OnApply and OnSaveAs call UpdateData(true) to fetch its
// state before they test the member.
void KxEllipsPosDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kReport, m_report);
}

// A ticked box means that the parameter is estimated, so its edit only displays the result and is
// read-only. Unticked ones accept a value to hold.
void KxEllipsPosDialog::ShowParamStates()
{
    for (int j = 0; j < KxEllipsPosCalc::kParamCount; ++j)
        if (auto* edit = GetDlgItemAs<kxw::Edit>(int(kEdits[j])))
            edit->SetReadOnly(IsDlgButtonChecked(int(kBoxes[j])) != 0);
}

// Ticking empties the edit until a result arrives. Unticking keeps the text, so an estimated shift
// of 12.345 is then held at 12.345; only the scale returns to exactly 1, whatever was estimated.
// The texts are changed under m_filling, and MarkStale is called once at the end instead.
void KxEllipsPosDialog::ToggleParam(int param)
{
    const bool free = IsDlgButtonChecked(int(kBoxes[param])) != 0;
    m_filling = true;
    if (free)
        SetDlgItemText(int(kEdits[param]), QString());
    else if (param == KxEllipsPosCalc::kScale)
        SetDlgItemText(int(kEdits[param]), QString::fromLatin1(kxellipsposdialog::kScaleFixed));
    m_filling = false;
    ShowParamStates();
    MarkStale();
}

void KxEllipsPosDialog::OnParamEdited()
{
    if (!m_filling) MarkStale();
}

// Hands the state of every box to m_calc, but parses only the edits of held parameters: those of
// estimated ones may be empty. It stops at the first bad number, when the parameters before it
// have already been passed on.
bool KxEllipsPosDialog::TakeParams()
{
    if (!m_calc) return false;
    for (int j = 0; j < KxEllipsPosCalc::kParamCount; ++j) {
        const bool free = IsDlgButtonChecked(int(kBoxes[j])) != 0;
        m_calc->SetFree(j, free);
        if (free) continue;
        QString text;
        if (!KxNumberField::Take(*this, int(kEdits[j]), text, Feedback(), 0, kTemplate)) return false;
        // GetDouble reads the text that Take returned; the scale is converted from factor to ppm
        // on the way.
        m_calc->SetValue(j, kxellipsposdialog::ComputationValue(j, GetDouble(text)));
    }
    return true;
}

// Only a converged result is written into the edits and deviation labels. The callers test for
// Failed, which is a separate value, and fill the list themselves.
KxEllipsPosCalc::Result KxEllipsPosDialog::Compute()
{
    const KxEllipsPosCalc::Result result = m_calc->Compute();
    if (result == KxEllipsPosCalc::Result::Converged) ShowResult();
    return result;
}

// Rewrites the estimated parameters only, so a held value keeps the text that was typed. The
// deviation texts are also kept in m_sigmaTexts, where an empty one tells ReportParams that there
// is no deviation to print.
void KxEllipsPosDialog::ShowResult()
{
    m_filling = true;
    for (int j = 0; j < KxEllipsPosCalc::kParamCount; ++j) {
        const bool free = m_calc->IsFree(j);
        if (free) SetDlgItemText(int(kEdits[j]), kxellipsposdialog::EditText(j, m_calc->GetValue(j)));
        m_sigmaTexts[j] = free ? kxellipsposdialog::SigmaText(j, m_calc->GetSigma(j)) : QString();
        SetDlgItemText(int(kSigmas[j]), m_sigmaTexts[j]);
    }
    m_filling = false;
}

// The sign carries the state of the pair: 1.5 gives "1.50" and -1.5 gives "?". Values within
// kMinWeight of zero give an empty text.
QString KxEllipsPosDialog::WeightText(double weight)
{
    if (weight > KxEllipsPosCalc::kMinWeight) return QString::asprintf("%.2f", weight);
    return weight < -KxEllipsPosCalc::kMinWeight ? QStringLiteral("?") : QString();
}

// Rebuilds the list from the last computation, then enables the buttons and redraws the arrows.
// The last two steps also run when there is no list control.
void KxEllipsPosDialog::FillList()
{
    if (m_list) {
        m_list->DeleteAllItems();
        for (int i = 0; i < m_calc->GetPairCount(); ++i) {
            KxEllipsPosCalc::Difference d;
            if (!m_calc->GetPairDifference(i, d)) continue;
            const double weight = m_calc->GetWeight(i);
            // The arg call with several strings replaces all markers in one pass, so a point name
            // that contains "%2" is not expanded again.
            const QString row = QStringLiteral("%1|%2|%3|%4|%5")
                                    .arg(m_calc->GetPair(i).name, FormatDouble(d.local[0], 3),
                                         FormatDouble(d.local[1], 3), FormatDouble(d.local[2], 3), WeightText(weight));
            // The pair number is stored as the key of the line. Handlers must go from line to pair
            // through GetKey, and back through SeekIndexOfKey.
            if (m_list->InsertItem(m_list->GetItemCount(), row, std::uint64_t(i),
                                   KxEllipsPosCalc::TakesPart(weight) ? 1 : 0) < 0)
                break;
        }
    }
    EnableButtons(true);
    InitDraw(0);
}

// With a current result the two storing buttons are available and recompute is not; without one it
// is the reverse. Applying also needs CanApply of the working system, while saving as a new system
// only needs m_working.
void KxEllipsPosDialog::EnableButtons(bool computed)
{
    if (kxw::Wnd* apply = GetDlgItem(kApply)) apply->EnableWindow(computed && m_working && m_working->CanApply());
    if (kxw::Wnd* saveAs = GetDlgItem(kSaveAs)) saveAs->EnableWindow(computed && m_working);
    // Called between enabling the save button and disabling recompute, so that the focus can move
    // to a live control. A disabled control that holds the focus would leave the keyboard without
    // a target.
    if (computed) GotoCtrl(kSaveAs, kRecompute, 0, 0);
    if (kxw::Wnd* recompute = GetDlgItem(kRecompute)) recompute->EnableWindow(!computed);
}

// Called after each change of a parameter or weight. It clears the deviations and blocks storing
// until the next computation, but the list goes on showing the differences of the previous one.
void KxEllipsPosDialog::MarkStale()
{
    if (!m_ready) return;
    for (int j = 0; j < KxEllipsPosCalc::kParamCount; ++j) {
        m_sigmaTexts[j].clear();
        SetDlgItemText(int(kSigmas[j]), QString());
    }
    // The mirror of EnableButtons: recompute is enabled first, then offered the focus, and only
    // then are the other two disabled.
    if (kxw::Wnd* recompute = GetDlgItem(kRecompute)) recompute->EnableWindow(true);
    GotoCtrl(kRecompute, kApply, kSaveAs, 0);
    if (kxw::Wnd* apply = GetDlgItem(kApply)) apply->EnableWindow(false);
    if (kxw::Wnd* saveAs = GetDlgItem(kSaveAs)) saveAs->EnableWindow(false);
}

// FillList is what switches the buttons, so after a bad number or a failed computation recompute
// stays enabled and nothing can be stored.
void KxEllipsPosDialog::OnRecompute()
{
    if (!TakeParams()) return;
    if (Compute() == KxEllipsPosCalc::Result::Failed) {
        Feedback().Ask(kxrefsys::Module(), kxellipsposdialog::kHelp, kxellipsposdialog::kPicture, 0,
                         kxellipsposdialog::kUnsolvable);
        return;
    }
    FillList();
}

kxw::LRESULT KxEllipsPosDialog::OnListCheck(kxw::ListCheck check, kxw::LPARAM)
{
    if (!m_list || !m_calc || check.rangeEnd || check.row < 0 || check.row >= m_list->GetItemCount()) return 0;
    const std::uint64_t pair = m_list->GetKey(check.row);
    // The key is compared as unsigned before it is narrowed to int, so a key too large for a pair
    // number is turned away here.
    if (pair >= std::uint64_t(m_calc->GetPairCount())) return 0;
    m_calc->SwitchPair(int(pair), check.state != 0);
    // The weight is read back from m_calc because SwitchPair decides what it becomes; switched
    // off, it shows as "?".
    m_list->SetItemText(check.row, kWeightColumn, WeightText(m_calc->GetWeight(int(pair))));
    MarkStale();
    return 0;
}

// Goes through all selected lines, not only the edited one, and takes over the weight text each of
// them now has.
kxw::LRESULT KxEllipsPosDialog::OnListEdited(kxw::ListChange change, kxw::LPARAM)
{
    if (change.code != kxw::ListChange::Changed || !m_list || !m_calc) return 0;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const std::uint64_t pair = m_list->GetKey(row);
        if (!m_list->IsSelected(row) || pair >= std::uint64_t(m_calc->GetPairCount())) continue;
        const QString text = m_list->GetItemText(row, kWeightColumn).trimmed();
        // "?" is the text of a switched-off pair, not a weight typed.
        if (text.startsWith(u'?')) continue;
        const double weight = GetDouble(text);
        // A line whose weight has not changed is left alone, together with its check box.
        if (std::fabs(weight - m_calc->GetWeight(int(pair))) <= KxEllipsPosCalc::kMinWeight) continue;
        m_calc->SetWeight(int(pair), weight);
        // Writes the text back in the uniform format, so a typed "2" becomes "2.00", and brings
        // the check box in line with the new weight.
        m_list->SetItemText(row, kWeightColumn, WeightText(weight));
        m_list->SetCheck(row, KxEllipsPosCalc::TakesPart(weight) ? 1 : 0);
    }
    MarkStale();
    return 0;
}

kxw::LRESULT KxEllipsPosDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (click.kind != kxw::ListClick::Left || !m_list || click.row < 0 || click.row >= m_list->GetItemCount()) return 0;
    const std::uint64_t pair = m_list->GetKey(click.row);
    // The bound is the size of m_indices1 because the pair number is used as an index into it.
    if (pair >= std::uint64_t(m_indices1.GetSize())) return 0;
    // GotoPoint can lead back to CatchPoint; the flag makes that call return at once, so the
    // selection in the list is not changed during the click.
    m_inSelection = true;
    GotoPoint(m_indices1[std::int64_t(pair)]);
    m_inSelection = false;
    return 0;
}

// Searches the pairs in order and stops at the first one with this point. If a point occurs in
// several pairs, only the line of the first is selected. The result is 1 whether or not a line was
// found.
int KxEllipsPosDialog::CatchPoint(std::int64_t index)
{
    if (!m_list || m_inSelection) return 1;
    for (std::int64_t pair = 0; pair < m_indices1.GetSize(); ++pair) {
        if (m_indices1[pair] != index) continue;
        const int row = m_list->SeekIndexOfKey(std::uint64_t(pair));
        if (row >= 0) m_list->SetCurSel(row);
        break;
    }
    return 1;
}

// Besides asking, this is the step that copies the computed parameters into the working system.
// Both OnApply and OnSaveAs must pass through it before they store anything, otherwise the system
// would be stored without the new parameters.
bool KxEllipsPosDialog::CheckPlausible()
{
    m_working->SetParams(m_calc->GetSystem());
    if (!m_working->IsLarge()) return true;
    return Feedback().Ask(kxrefsys::Module(), kxellipsposdialog::kHelp, kxellipsposdialog::kPicture, 0,
                            kxellipsposdialog::kLarge) == 1;
}

// Asks twice at most: first whether the shared system may be changed for all projects, then, for
// large parameters, whether they are acceptable. Nothing is stored before both answers, and a
// refusal leaves the dialog open.
void KxEllipsPosDialog::OnApply()
{
    if (!m_calc || !m_calc->IsValid() || !m_working || !m_working->CanApply() || !m_datum1) return;
    const QString name = m_working->GetProjectSystem()->GetName();
    if (Feedback().Ask(kxrefsys::Module(), kxellipsposdialog::kHelp, kxellipsposdialog::kPicture, 0,
                         kxellipsposdialog::kApplyQuestion, name) != 1)
        return;
    if (!CheckPlausible()) return;
    m_working->Apply(*m_datum1);
    // Fetches the report box into m_report; without this the test below would use an old state.
    UpdateData(true);
    if (m_report) Report();
    Finish();
}

// Asks for the new system through KxNewRefDialog and ends the task only if the system was really
// added. Cancelling, or a null result of SaveAs, returns to the open dialog with its result
// intact.
void KxEllipsPosDialog::OnSaveAs()
{
    if (!m_calc || !m_calc->IsValid() || !m_working || !m_working->GetWorking() || !m_datum1) return;
    if (!CheckPlausible()) return;
    kxw::Wnd* button = GetDlgItem(kSaveAs);
    // Places the new dialog 5 to the right of and 300 above the corner of the button: a corner at
    // (400, 900) gives (405, 600).
    const QPoint at = button ? button->GetWindowRect().topLeft() + QPoint(5, -300) : QPoint();
    KxNewRefDialog dialog(*m_table, *m_working->GetWorking(), 2, at, this);
    dialog.SetUnits(0, 1);
    if (dialog.DoModal() != IDOK) return;
    KxRefSystem* added = m_working->SaveAs(dialog.GetScope(), *m_datum1);
    if (!added) return;
    const QString project = GetProject() ? GetProject()->GetName(0) : QString();
    // Only informs the user, so the answer is not evaluated.
    Feedback().Ask(kxrefsys::Module(), kxellipsposdialog::kHelp, kxellipsposdialog::kPicture, 0,
                     kxellipsposdialog::kSaved, added->GetName(), project);
    UpdateData(true);
    if (m_report) Report();
    Finish();
}

// The common end of OnApply and OnSaveAs. The report has to be written before this, while the task
// is still running. The current window size goes into the members before SaveINI; OnCancel does
// not do this, so a size changed before cancelling is not kept.
void KxEllipsPosDialog::Finish()
{
    if (m_working) m_working->Release();
    const QSize size = GetWindowRect().size();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}

void KxEllipsPosDialog::OnCancel()
{
    // Both ways out of the dialog release the working system, here and in Finish.
    if (m_working) m_working->Release();
    KxTaskDialog::OnCancel();
}

// Writes three lists in a fixed order: the points of the first project, those of the second, then
// the parameters with the differences. The minimum of two counts all pairs, including switched-off
// ones.
void KxEllipsPosDialog::Report()
{
    if (!m_calc || !m_calc->IsValid() || m_calc->GetPairCount() < 2) return;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    kxw::WaitCursor wait;
    ReportProject(*reports, true);
    ReportProject(*reports, false);
    ReportParams(*reports);
}

// Serves both projects with the same grid fields, but the first is listed with its own cartesian
// coordinates (XCART...) and the second with those in WGS 84 (XWGS...). Switched-off pairs are
// listed too, in contrast to ReportParams.
void KxEllipsPosDialog::ReportProject(KxReports& reports, bool first)
{
    if (!reports.LoadTemplate(first ? QStringLiteral("RefSys.PosEllipsoid1") : QStringLiteral("RefSys.PosEllipsoid2"),
                              first ? 1 : 0))
        return;
    const KxDatum& datum = first ? m_calc->GetDatum() : m_calc->GetDatum2();
    KxProject* project = first ? GetProject() : m_second;
    reports.SetListValue(QStringLiteral("$BASE"), project ? project->GetName(0) : QString());
    reports.SetListValue(QStringLiteral("$ELLIPS"), datum.GetInfo(2));
    reports.SetListValue(QStringLiteral("$REFSYS"), datum.GetInfo(1));
    for (int i = 0; i < m_calc->GetPairCount(); ++i) {
        KxEllipsPosCalc::Difference d;
        if (!m_calc->GetPairDifference(i, d)) continue;
        const auto& grid = first ? d.grid1 : d.grid2;
        const auto& cartesian = first ? d.cartesian1 : d.wgs2;
        const char* const axes[3] = {first ? "XCART" : "XWGS", first ? "YCART" : "YWGS", first ? "ZCART" : "ZWGS"};
        reports.SetListValue(QStringLiteral("$NAME"), m_calc->GetPair(i).name);
        reports.SetListValue(QStringLiteral("EAST"), grid[0]);
        reports.SetListValue(QStringLiteral("NORTH"), grid[1]);
        reports.SetListValue(QStringLiteral("HEIGHT"), grid[2]);
        for (int k = 0; k < 3; ++k)
            reports.SetListValue(QString::fromLatin1(axes[k]), cartesian[k]);
    }
    reports.OutputList(1);
}

void KxEllipsPosDialog::ReportParams(KxReports& reports)
{
    using P = KxEllipsPosCalc;
    if (!reports.LoadTemplate(QStringLiteral("RefSys.PosEllipsoid3"), 0)) return;
    const KxDatumSystem& system = m_calc->GetSystem();
    const char* const shifts[3] = {"XSHIFT", "YSHIFT", "ZSHIFT"};
    const char* const angles[3] = {"XANGLE", "YANGLE", "ZANGLE"};
    for (int k = 0; k < 3; ++k) {
        reports.SetListValue(QString::fromLatin1(shifts[k]), system.shifts[k]);
        reports.SetListValue(QString::fromLatin1(angles[k]), system.rotations[k]);
    }
    // From ppm back to a factor: -1.2 becomes 0.9999988.
    reports.SetListValue(QStringLiteral("FACTOR"), system.scale * 1e-6 + 1.0);
    // Rotations' standard deviations are in seconds of arc already, as their edits.
    const char* const sigmas[P::kParamCount] = {"XSIGMA", "YSIGMA", "ZSIGMA", "FSIGMA", "ASIGMA", "BSIGMA", "CSIGMA"};
    const char* const kinds[P::kParamCount] = {"$XTEXT", "$YTEXT", "$ZTEXT", "$FTEXT", "$ATEXT", "$BTEXT", "$CTEXT"};
    for (int j = 0; j < P::kParamCount; ++j) {
        // The value is taken from the displayed text, so the report shows the same rounding as the
        // dialog: a deviation of 0.01234 m is reported as 0.012. Held parameters have an empty
        // text and get no value.
        if (!m_sigmaTexts[j].isEmpty())
            reports.SetListValue(QString::fromLatin1(sigmas[j]), GetDouble(m_sigmaTexts[j]));
        // Part 0 of the text is "Vorgegeben" for a held parameter, part 1 "Unbekannt" for an
        // estimated one.
        reports.SetListValue(QString::fromLatin1(kinds[j]),
                             kxrefsys::TextPart(kxellipsposdialog::kParamKinds, m_calc->IsFree(j) ? 1 : 0));
    }
    for (int i = 0; i < m_calc->GetPairCount(); ++i) {
        KxEllipsPosCalc::Difference d;
        // Only pairs that took part in the estimation are listed with their differences.
        if (!P::TakesPart(m_calc->GetWeight(i)) || !m_calc->GetPairDifference(i, d)) continue;
        reports.SetListValue(QStringLiteral("$NAME"), m_calc->GetPair(i).name);
        const char* const fields[3][3] = {
            {"XWGS", "YWGS", "ZWGS"}, {"XDIFF", "YDIFF", "ZDIFF"}, {"EDIFF", "NDIFF", "HDIFF"}};
        for (int k = 0; k < 3; ++k) {
            reports.SetListValue(QString::fromLatin1(fields[0][k]), d.wgs1[k]);
            reports.SetListValue(QString::fromLatin1(fields[1][k]), d.delta[k]);
            reports.SetListValue(QString::fromLatin1(fields[2][k]), d.local[k]);
        }
        reports.SetListValue(QStringLiteral("WEIGHT"), m_calc->GetWeight(i));
    }
    reports.OutputList(1);
}

void KxEllipsPosDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double size)
{
    if (!dc || !m_calc || !m_calc->IsValid()) return;
    // The red component is in the lowest byte of the colour: 0x0000ff is red, 0xff0000 is blue.
    const QColor c = QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
    const QPen previous = dc->SelectPen(QPen(c, 1));
    for (int i = 0; i < m_calc->GetPairCount(); ++i) {
        KxEllipsPosCalc::Difference d;
        if (!m_calc->GetPairDifference(i, d)) continue;
        const QPoint at = GetDrawPoint(d.grid1[0], d.grid1[1], pixelX, orgX, pixelY, orgY);
        // If the line leaves out its end pixel, as in GDI, -3 to +4 covers seven pixels with the
        // point in the middle.
        dc->MoveTo(at.x() - 3, at.y());
        dc->LineTo(at.x() + 4, at.y());
        dc->MoveTo(at.x(), at.y() - 3);
        dc->LineTo(at.x(), at.y() + 4);
        // A switched-off pair keeps its cross but gets no arrow.
        if (!KxEllipsPosCalc::TakesPart(m_calc->GetWeight(i))) continue;
        // With size 1 a difference of 0.012 m is drawn 12 m long in map units.
        const double k = 1000.0 * size;
        // The enlarged difference is added to the grid coordinates before the conversion to
        // pixels, so the arrow follows the scale and the axis directions of the view.
        const QPoint to =
            GetDrawPoint(d.grid1[0] + d.local[0] * k, d.grid1[1] + d.local[1] * k, pixelX, orgX, pixelY, orgY);
        dc->MoveTo(at);
        dc->LineTo(to);
        const double dx = to.x() - at.x(), dy = to.y() - at.y(), length = std::hypot(dx, dy);
        // Arrows shorter than 32 pixels stay without a head. This also keeps a length of 0 away
        // from the divisions below.
        if (length < 32.0) continue;
        // The head: 5n back along the arrow and n to either side of it.
        const double n = std::clamp(length / 20.0, 2.0, 8.0), ux = dx / length, uy = dy / length;
        // At a length of 100 pixels n is 5, which makes the head 25 long and 10 wide. The clamp
        // keeps it between 10 by 4 (up to a length of 40) and 40 by 16 (from 160 on).
        const QPointF tip(to), back = tip - QPointF(ux, uy) * 5.0 * n, side = QPointF(-uy, ux) * n;
        dc->FillPolygon(QPolygonF({tip, back + side, back - side}).toPolygon(), c);
    }
    // The loop is left only at its end, so the previous pen is restored whenever one was selected.
    dc->SelectPen(previous);
}
