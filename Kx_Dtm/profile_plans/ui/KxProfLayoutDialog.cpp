#include "profile_plans/ui/KxProfLayoutDialog.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "profile_plans/KxProfThinning.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStringList.h"

#include <QStringList>

#include <vector>

namespace kxproflayoutdialog
{
const QString kTsTitle = QStringLiteral("Code für TS-Punkte");
const QString kZeroTitle = QStringLiteral("Code für Nullpunkt");
/// The previews show the type's description.
constexpr int kDescription = 2;
constexpr int kToleranceDecimals = 3;
constexpr int kZeroControls[] = {KxProfLayoutDialog::kZeroShift, KxProfLayoutDialog::kLeftPoint,
                                 KxProfLayoutDialog::kTypedPoint, KxProfLayoutDialog::kZeroType,
                                 KxProfLayoutDialog::kZeroPreview};
} // namespace kxproflayoutdialog

KXW_REGISTER_RESOURCES(KxProfLayoutDialog)
{
    using D = KxProfLayoutDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, u"Details zum Layout");
    d.font(u"Microsoft Sans Serif", 8).size(232, 152);
    // The TS button and the zero-shift check box share one place: only one of the two groups is shown.
    d.button(D::kTsType, u"&TS-Punkte (Obj.art)...").at(7, 7, 90, 14);
    d.label(D::kTsPreview, QString()).at(102, 10, 123, 8);
    d.check(D::kZeroShift, u"&Nullpunkt verschieben auf").at(7, 9, 120, 10);
    d.radio(D::kLeftPoint, u"&Linken Punkt", Group | TabStop).at(19, 23, 100, 10);
    d.radio(D::kTypedPoint, u"&Punkt mit").at(19, 37, 55, 10);
    d.button(D::kZeroType, u"&Objektart...", Group | TabStop).at(76, 35, 56, 14);
    d.label(D::kZeroPreview, QString()).at(137, 38, 88, 8);
    d.check(D::kMirror, u"Profile &spiegeln").at(7, 56, 120, 10);
    d.group(-1, QString()).at(7, 70, 218, 54);
    d.check(D::kThinning, u"&Beschriftung ausdünnen").at(13, 69, 100, 10);
    d.radio(D::kSkipPoints, u"&Zwischenpunkte ohne Beschriftung", Group | TabStop).at(19, 86, 140, 10);
    d.radio(D::kTolerance, u"Mit &Toleranz (m)").at(19, 104, 140, 10);
    d.end();
    d.edit(D::kCount, QString(), Group | TabStop).at(165, 85, 36, 12);
    d.spin(D::kCountSpin, Style(kxw::ws::UdsSetBuddyInt)).at(201, 85, 10, 12);
    d.edit(D::kToleranceText).at(165, 103, 46, 12);
    d.defButton(IDOK, u"OK").at(119, 132, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(175, 132, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxProfLayoutDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxProfLayoutDialog::kZeroShift, &KxProfLayoutDialog::OnZeroShift)
    .onControl(kxm::BN_CLICKED, KxProfLayoutDialog::kLeftPoint, &KxProfLayoutDialog::OnShiftTarget)
    .onControl(kxm::BN_CLICKED, KxProfLayoutDialog::kTypedPoint, &KxProfLayoutDialog::OnShiftTarget)
    .onControl(kxm::BN_CLICKED, KxProfLayoutDialog::kThinning, &KxProfLayoutDialog::OnThinning)
    .onControl(kxm::BN_CLICKED, KxProfLayoutDialog::kSkipPoints, &KxProfLayoutDialog::OnThinningMode)
    .onControl(kxm::BN_CLICKED, KxProfLayoutDialog::kTolerance, &KxProfLayoutDialog::OnThinningMode)
    .onControl(kxm::BN_CLICKED, KxProfLayoutDialog::kTsType, &KxProfLayoutDialog::OnTsType)
    .onControl(kxm::BN_CLICKED, KxProfLayoutDialog::kZeroType, &KxProfLayoutDialog::OnZeroType);

KxProfLayoutDialog::KxProfLayoutDialog(int cross, const tag_OBJINFO* tsType, double thinning, int mirror,
                                       int zeroShift, int shiftTarget, const tag_OBJINFO* zeroType,
                                       kxw::Wnd* parent, kxw::Wnd* anchor)
    : KxDialog(kTemplateId, parent), m_cross(cross), m_mirror(mirror), m_zeroShift(zeroShift),
      m_shiftTarget(shiftTarget), m_anchor(anchor)
{
    KxObjectTypes::ResetObjInfo(&m_tsType);
    KxObjectTypes::ResetObjInfo(&m_zeroType);
    if (tsType) KxObjectTypes::CopyObjInfo(&m_tsType, *tsType);
    if (zeroType) KxObjectTypes::CopyObjInfo(&m_zeroType, *zeroType);
    double tolerance = 0.0;
    m_thinning = KxProfThinning::UnpackThinning(thinning, &m_thinningMode, &m_count, &tolerance);
    m_tolerance = FormatDouble(tolerance, kxproflayoutdialog::kToleranceDecimals);
}

KxProfLayoutDialog::~KxProfLayoutDialog() = default;

void KxProfLayoutDialog::GetValues(tag_OBJINFO* tsType, double* thinning, int* mirror, int* zeroShift,
                                   int* shiftTarget, tag_OBJINFO* zeroType) const
{
    if (tsType) KxObjectTypes::CopyObjInfo(tsType, m_tsType);
    if (thinning)
        *thinning = KxProfThinning::PackThinning(m_thinning, m_thinningMode, m_count, GetDouble(m_tolerance, 0, 0, 1));
    if (mirror) *mirror = m_mirror;
    if (zeroShift) *zeroShift = m_zeroShift;
    if (shiftTarget) *shiftTarget = m_shiftTarget;
    if (zeroType) KxObjectTypes::CopyObjInfo(zeroType, m_zeroType);
}

void KxProfLayoutDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kMirror, m_mirror);
    kxw::DDX_Check(dx, kZeroShift, m_zeroShift);
    kxw::DDX_Radio(dx, kLeftPoint, m_shiftTarget);
    kxw::DDX_Check(dx, kThinning, m_thinning);
    kxw::DDX_Radio(dx, kSkipPoints, m_thinningMode);
    kxw::DDX_Text(dx, kCount, m_count);
    kxw::DDV_MinMaxInt(dx, m_count, 0, kMaxCount);
    kxw::DDX_Text(dx, kToleranceText, m_tolerance);
}

bool KxProfLayoutDialog::OnInitDialog()
{
    using namespace kxproflayoutdialog;
    if (m_anchor) SetTopLeft(1, 1, m_anchor);
    KxDialog::OnInitDialog();
    m_preview = std::make_unique<KxObjectTypePreview>(*this);
    if (m_cross) {
        HideCtrl(kTsType);
        HideCtrl(kTsPreview);
        m_preview->SetPreview(kZeroPreview, m_zeroType, kDescription);
        OnZeroShift();
    } else {
        for (const int id : kZeroControls)
            HideCtrl(id);
        m_preview->SetPreview(kTsPreview, m_tsType, kDescription);
    }
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kCountSpin)) {
        spin->SetRange(0, kMaxCount);
        spin->SetPos(m_count);
    }
    OnThinning();
    return true;
}

void KxProfLayoutDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void KxProfLayoutDialog::HideCtrl(int id)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_HIDE);
}

// The enabling reads the controls themselves: a count being typed is read (and checked) only on OK.
void KxProfLayoutDialog::OnZeroShift()
{
    const bool on = GetCheckOf(kZeroShift) != 0;
    EnableCtrl(kLeftPoint, on);
    EnableCtrl(kTypedPoint, on);
    OnShiftTarget();
}

void KxProfLayoutDialog::OnShiftTarget()
{
    const bool typed = GetCheckOf(kZeroShift) != 0 && GetRadioOf(kLeftPoint) == 1;
    EnableCtrl(kZeroType, typed);
    EnableCtrl(kZeroPreview, typed);
}

void KxProfLayoutDialog::OnThinning()
{
    const bool on = GetCheckOf(kThinning) != 0;
    EnableCtrl(kSkipPoints, on);
    EnableCtrl(kTolerance, on);
    OnThinningMode();
}

void KxProfLayoutDialog::OnThinningMode()
{
    const bool on = GetCheckOf(kThinning) != 0;
    // The two mode radios do not have neighbouring ids: the second one tells the mode.
    const int mode = GetCheckOf(kTolerance) ? 1 : 0;
    EnableCtrl(kCount, on && mode == 0);
    EnableCtrl(kCountSpin, on && mode == 0);
    EnableCtrl(kToleranceText, on && mode == 1);
}

int KxProfLayoutDialog::ChooseType(const QString& title, tag_OBJINFO& info, int preview)
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types) return 0;
    KxStringList list(1);
    types->FillCodeList(list);
    const QString current = KxObjectTypes::CodeFromObjInfo(info);
    QStringList codes;
    std::vector<std::int64_t> selection;
    for (std::int64_t k = 0; k < list.GetCount(); ++k) {
        codes.append(list.GetString(k));
        if (codes.last() == current) selection.push_back(k);
    }
    if (types->SelectCode(title, codes, &selection, 0, KxFeedback::Default()) < 1 || selection.empty()) return 0;
    const std::int64_t chosen = selection.front();
    if (chosen < 0 || chosen >= codes.size()) return 0;
    KxObjectType* type = types->GetObjectType(codes[static_cast<qsizetype>(chosen)], 0, 1);
    if (!type) return 0;
    info.pObjType = type;
    if (m_preview) m_preview->SetPreview(preview, info, kxproflayoutdialog::kDescription);
    return 1;
}

void KxProfLayoutDialog::OnTsType()
{
    ChooseType(kxproflayoutdialog::kTsTitle, m_tsType, kTsPreview);
}

void KxProfLayoutDialog::OnZeroType()
{
    ChooseType(kxproflayoutdialog::kZeroTitle, m_zeroType, kZeroPreview);
}

void KxProfLayoutDialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxDialog::OnOK();
}
