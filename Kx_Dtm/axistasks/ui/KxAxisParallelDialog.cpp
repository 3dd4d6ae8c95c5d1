/*
 * Builds a parallel to a reference axis from an offset and two choices, previews it in the view
 * and adds it to the project on OK. The offset field is the common source: typing fills it
 * directly, clicks and point picks write their offset into it, and ReadControls or UpdateData
 * turns it into m_offset. Each Draw builds a new axis through Preview, which gives null for an
 * unreadable offset without a message. OnOK validates with a message, then makes the axis, adds it
 * and saves the settings, stopping at the first step that fails.
 */
#include "axistasks/ui/KxAxisParallelDialog.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

#include <QPen>

namespace kxaxisparalleldialog
{
const QString kSection = QStringLiteral("AxisParallelDialog");
constexpr unsigned kLeftPress = 1;
/// The preview's chords (pixels).
constexpr double kChordTolerance = 0.5;

/// The offset typed (a comma allowed); false when the text is no number.
bool ReadOffset(const QString& text, double& offset)
{
    bool ok = false;
    const double value = QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok) offset = value;
    return ok;
}
} // namespace kxaxisparalleldialog

KXW_REGISTER_RESOURCES(KxAxisParallelDialog)
{
    using D = KxAxisParallelDialog;
    kxw::Dlg d(D::kTemplateId, u"Parallele");
    d.font(u"Microsoft Sans Serif", 8).size(200, 104);
    d.label(-1, u"Name der Parallelen").at(7, 9, 80, 8).edit(D::kName).at(95, 7, 98, 12);
    d.label(-1, u"Abstand (m)").at(7, 25, 80, 8).edit(D::kOffset).at(95, 23, 98, 12);
    // The order of the two buttons matters: m_mode is the position in the group, 0 for kQuasi and
    // 1 for kExact.
    d.radio(D::kQuasi, QString::fromUtf8("&Quasi-Parallele (korrekte Übergangsbögen)"),
            kxw::tpl::Group | kxw::tpl::TabStop)
        .at(7, 41, 186, 10);
    d.radio(D::kExact, QString::fromUtf8("&Exakte Parallele (angenäherte Übergangsbögen)")).at(7, 53, 186, 10);
    d.end();
    d.check(D::kWithGradient, u"Mit &Gradiente").at(7, 67, 186, 10);
    d.defButton(IDOK, u"OK").at(75, 84, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAxisParallelDialog, KxTaskDialog)
    .onControl(kxm::EN_CHANGE, KxAxisParallelDialog::kOffset, &KxAxisParallelDialog::OnOffsetChanged)
    .onControl(kxm::BN_CLICKED, KxAxisParallelDialog::kQuasi, &KxAxisParallelDialog::OnOffsetChanged)
    .onControl(kxm::BN_CLICKED, KxAxisParallelDialog::kExact, &KxAxisParallelDialog::OnOffsetChanged)
    .onControl(kxm::BN_CLICKED, KxAxisParallelDialog::kWithGradient, &KxAxisParallelDialog::OnOffsetChanged);

KxAxisParallelDialog::KxAxisParallelDialog(KxCoorBase* project, KxAxesFacade& axes, KxAxis* reference, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_axes(axes), m_pReference(reference)
{
    m_pBase = project;
    m_nWanted = kWantPoint | kWantAxis;
    Create(kTemplateId, parent);
}

KxAxisParallelDialog::~KxAxisParallelDialog() = default;

bool KxAxisParallelDialog::OnInitDialog()
{
    // The name is proposed afresh at each start and is not among the settings.
    m_name = m_axes.GetNextAxisName();
    m_offsetText = QStringLiteral("0.0");
    m_mode = 0;
    m_withGradient = 0;
    // The members already hold their defaults, and the settings must be loaded before the base
    // set-up, after which nothing here transfers them to the controls.
    LoadINI(QStringLiteral("OFFSET"), &m_offsetText);
    LoadINI(QStringLiteral("MODE"), &m_mode);
    LoadINI(QStringLiteral("WITHVT"), &m_withGradient);
    LoadINI(1, kxaxisparalleldialog::kSection);
    KxTaskDialog::OnInitDialog();
    if (m_pReference)
        SetWindowText(kxw::Format(kxw::LoadString(KxAxisParallel::kCaptionText), m_pReference->GetName()));
    // OnOffsetChanged and Draw do nothing before this, so filling the controls causes no preview.
    m_bStarted = true;
    InitDraw(0);
    return true;
}

void KxAxisParallelDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName, m_name);
    kxw::DDX_Text(dx, kOffset, m_offsetText);
    // Checked only on the way from the controls to the members, and after the exchange of
    // m_offsetText, which it reads. A failure makes UpdateData return false, and OnOK then leaves
    // the dialog open.
    if (dx.m_bSaveAndValidate && !kxaxisparalleldialog::ReadOffset(m_offsetText, m_offset))
        dx.Fail(QString::fromUtf8("Bitte geben Sie als Abstand eine Zahl ein."));
    kxw::DDX_Radio(dx, kQuasi, m_mode);
    kxw::DDX_Check(dx, kWithGradient, m_withGradient);
}

bool KxAxisParallelDialog::ReadControls()
{
    // Avoids UpdateData because its check would show a message for an entry still being typed,
    // such as a lone "-".
    m_offsetText = GetTextOf(kOffset);
    // With an unreadable offset the mode and gradient members are not refreshed either; callers
    // that need them must test the result.
    if (!kxaxisparalleldialog::ReadOffset(m_offsetText, m_offset)) return false;
    m_mode = GetCheckOf(kExact) ? 1 : 0;
    m_withGradient = GetCheckOf(kWithGradient);
    return true;
}

void KxAxisParallelDialog::OnOffsetChanged()
{
    if (!m_bStarted) return;
    // The result can be ignored: the redraw reads the controls again in Preview, and a bad offset
    // then simply shows no parallel.
    ReadControls();
    InitDraw(0);
}

std::unique_ptr<KxAxis> KxAxisParallelDialog::Preview()
{
    // Nothing is cached. The caller owns the axis returned and must be ready for null, which also
    // comes when Build gives none.
    if (!m_pReference || !ReadControls()) return nullptr;
    return KxAxisParallel::Build(*m_pReference, m_offset, m_mode, m_withGradient, nullptr);
}

void KxAxisParallelDialog::OnOK()
{
    if (!m_pReference || !UpdateData(true)) return;
    const KxAxisParallel parallel(Feedback());
    std::unique_ptr<KxAxis> made = parallel.Make(*m_pReference, m_offset, m_mode, m_withGradient);
    // Nothing has been added to the project up to here, so a failed construction leaves only the
    // open dialog.
    if (!made) return;
    if (KxProject* project = m_axes.GetCoorBase()) project->LockEdit(0);
    // The axis is handed over by the move even if Add refuses it; the next OK makes a new one.
    if (!parallel.Add(m_axes, std::move(made), m_name)) return;
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}

bool KxAxisParallelDialog::TakePosition(double x, double y)
{
    double offset = 0.0;
    if (!m_pReference || !KxAxisParallel::OffsetAt(*m_pReference, x, y, offset)) return false;
    // Written to the field and not to m_offset, because Preview and OnOK take the offset from
    // there. Three decimals are kept, so 2.34567 is used as 2.346.
    SetTextOf(kOffset, FormatDouble(offset, 3));
    return true;
}

int KxAxisParallelDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // A click counts at whatever distance from the reference, as that distance is the very value
    // wanted.
    static_cast<void>(tolerance);
    if (flags != kxaxisparalleldialog::kLeftPress) return 0;
    return TakePosition(x, y) ? 1 : 0;
}

int KxAxisParallelDialog::CatchPoint(std::int64_t index)
{
    const KxProject* project = GetProject();
    // The index is checked against the point count before GetPoint3D uses it; for 5 points, 0 to 4
    // pass.
    if (!(Wanted() & kWantPoint) || !project || index < 0 || index >= project->GetPointCount()) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    return TakePosition(p.x, p.y) ? 1 : 0;
}

void KxAxisParallelDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                std::uint32_t colour, double size)
{
    static_cast<void>(size);
    if (!dc || !m_bStarted) return;
    const std::unique_ptr<KxAxis> parallel = Preview();
    if (!parallel) return;
    const QPen previous = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    // The elements belong to the parallel itself, so each is drawn over its own full station
    // range.
    for (std::int64_t i = 0; i < parallel->GetHzElementCount(); ++i) {
        const KxHzElement& element = *parallel->GetHzElement(i);
        element.Draw(*dc, pixelX, orgX, pixelY, orgY, element.GetStartStation(), element.GetEndStation(), 0.0,
                     kxaxisparalleldialog::kChordTolerance, 0.0);
    }
    dc->SelectPen(previous);
}
