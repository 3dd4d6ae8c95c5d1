/*
 * Joins the shared pages to the plan run: texts typed on the layout, scale and height pages become
 * the numbered layout values and the plan request. Open prepares everything in a fixed order,
 * namely defaults, stored settings, object types made from their texts, base opening and window
 * size; StoreTypes turns the types back into texts. During a run, ClearSheets settles what happens
 * to existing sheets and Report passes progress on and carries a stop back. Clicks go to the pick
 * page on the first step only, while the preview is drawn on every step.
 */
#include "profile_plans/ui/KxProfPlanWizard.h"

#include "api/KxProfilePlanDrawing.h"
#include "app/KxCoreServices.h"
#include "app/KxDataFiles.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxFeedback.h"
#include "platform/KxStringTable.h"
#include "profile_plans/ui/KxProfPage5.h"
#include "profile_plans/ui/KxProfPage8.h"
#include "utilities/KxNumbers.h"

#include <QWidget>

#include <cstdint>

namespace kxprofplanwizard
{
/// The index of the standard layout file among the data files.
constexpr unsigned kStandardLayoutFile = 14;
/// The least window size (dialog units).
constexpr int kLeastWidth = 300;
constexpr int kLeastHeight = 190;
/// The click flag of a left press.
constexpr unsigned kLeftPress = 1;
} // namespace kxprofplanwizard

// The pages receive the wizard while it is still under construction. A virtual call from a page
// constructor would not reach the overrides of a derived wizard.
KxProfPlanWizard::KxProfPlanWizard(KxCoorBase* project, kxw::Wnd* parent)
    : KxProfPlanDialog(project, parent), m_page3(*this), m_page4(*this), m_page6(*this), m_page7(*this)
{
}

KxProfPlanWizard::~KxProfPlanWizard() = default;

double KxProfPlanWizard::GetPlanHeight()
{
    return GetDouble(m_page3.PlanHeight());
}

int KxProfPlanWizard::GetBandCount()
{
    return m_page3.GetBandCount();
}

QString KxProfPlanWizard::GetControlFile()
{
    return m_page3.ChosenFile();
}

int KxProfPlanWizard::HasWaterLevel()
{
    return m_page3.HasWaterLevel();
}

// All values are cleared first, so a wizard must call this before it sets values of its own; what
// it had set earlier would be lost.
void KxProfPlanWizard::FillCommonValues(double* values)
{
    for (int i = 0; i < kValueCount; ++i)
        values[i] = 0.0;
    values[0] = GetDouble(m_page4.LengthScale());
    values[1] = GetDouble(m_page4.HeightScale());
    // The exaggeration counts in fill mode 1 only. In another mode the value is 0 even though the
    // field may still hold its text, such as the default 1.0.
    values[2] = m_page4.FillMode() == 1 ? GetDouble(m_page4.Exaggeration()) : 0.0;
    values[kRefHeight] = GetDouble(m_page6.RefHeight());
    values[7] = GetDouble(m_page3.PlanHeight());
    // The thinning is already packed into one number: on 1, mode 2, count 3 and tolerance 0.05
    // give 12030000000.05.
    values[8] = m_page3.Thinning();
    values[9] = m_page3.Output();
    values[12] = m_page3.Mirror();
    values[18] = m_page6.WaterMode();
    values[19] = GetDouble(m_page6.WaterLevel());
}

// The common values come first because they clear the array; in the other order 3, 4, 21 and 22
// would end as 0.
void KxProfPlanWizard::FillCrossValues(double* values, tagPROFBAND** bands, KxProfPage5& widthPage,
                                       KxProfPage8& bandPage)
{
    FillCommonValues(values);
    values[3] = GetDouble(widthPage.Width());
    values[4] = widthPage.Position();
    values[21] = m_page3.ZeroShift();
    values[22] = m_page3.ShiftTarget();
    // A caller that needs the values alone passes null for bands, and the loop then does not run.
    for (int i = 0; bands && i < kBandCount; ++i)
        bands[i] = bandPage.GetBand(i);
}

KxProfilePlanRequest KxProfPlanWizard::TypedRequest(const KxProfile& profile, const double* values,
                                                    tagPROFBAND** bands, const tag_OBJINFO* tsType,
                                                    const tag_OBJINFO* zeroType, const tag_OBJINFO* waterType)
{
    KxProfilePlanRequest request = PlanRequest(profile, values, bands);
    request.controlFile = GetControlFile();
    request.tsType = tsType;
    request.zeroType = zeroType;
    request.waterType = waterType;
    return request;
}

// Without a progress page the answer is true, so a run can go on unattended. The percentage goes
// first, and when the page answers it with 0 the text is no longer sent.
bool KxProfPlanWizard::Report(KxStepPage* progress, double percent, const QString& text)
{
    return !progress || (progress->ShowProcess(percent) && progress->ShowProcess(text));
}

// A drawing without sheets needs no question and counts as agreed.
bool KxProfPlanWizard::ClearSheets(KxProfilePlanDrawing& drawing, const SheetsQuestion& question)
{
    const int sheets = drawing.GetSheetCount();
    if (sheets <= 0) return true;
    const std::int64_t answer = Feedback().Ask(question.module, question.helpId, question.picture, 0,
                                               question.textId, question.plans, question.overview, sheets);
    if (answer == kSaveSheetsFirst) {
        // The sheets are deleted only after the save succeeded, so a failed save ends the run with
        // the sheets still in the drawing.
        if (!drawing.SaveDrawing()) return false;
        drawing.DeleteAllSheets();
    } else if (answer == kRemoveSheets) {
        drawing.DeleteAllSheets();
    } else if (answer != kKeepSheets) {
        return false;
    }
    // repaint draws at once, whereas update would wait for the event loop, which a run on the UI
    // thread holds up.
    if (QWidget* widget = GetWidget()) widget->repaint();
    return true;
}

// The names are the keys of the wizard's settings section, so a renamed key no longer finds the
// value stored under the old one. The four keys for mirror, zero shift and zero type belong to the
// cross-section wizards.
void KxProfPlanWizard::RegisterSettings(bool cross)
{
    LoadINI(QStringLiteral("PROFIL"), &m_page3.Output());
    LoadINI(QStringLiteral("FILE"), &m_page3.ControlFile());
    LoadINI(QStringLiteral("TICODE"), &m_strTSType);
    LoadINI(QStringLiteral("TOL"), &m_page3.Thinning());
    if (cross) {
        LoadINI(QStringLiteral("TURN"), &m_page3.Mirror());
        LoadINI(QStringLiteral("LEFT0"), &m_page3.ZeroShift());
        LoadINI(QStringLiteral("LEFT"), &m_page3.ShiftTarget());
        LoadINI(QStringLiteral("LEFTCODE"), &m_strZeroType);
    }
    LoadINI(QStringLiteral("XSCALE"), &m_page4.LengthScale());
    LoadINI(QStringLiteral("YSCALE"), &m_page4.HeightScale());
    LoadINI(QStringLiteral("FILL"), &m_page4.FillMode());
    LoadINI(QStringLiteral("RATIO"), &m_page4.Exaggeration());
    LoadINI(QStringLiteral("FIXH"), &m_page6.Following());
    LoadINI(QStringLiteral("WATERF"), &m_page6.WaterMode());
    LoadINI(QStringLiteral("WATERH"), &m_page6.WaterLevel());
    LoadINI(QStringLiteral("WATERC"), &m_page6.WaterCode());
    LoadINI(QStringLiteral("LABEL"), &m_page7.PlanTitle());
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
}

// The order matters: the defaults are set before the settings are loaded, so that a stored value
// replaces its default, and the type texts are converted only after loading, so that the stored
// types are the ones used.
bool KxProfPlanWizard::Open(const Opening& opening)
{
    SetTitle(kxw::LoadString(opening.titleId));
    for (KxStepPage* page : opening.pages)
        AddPage(page);
    m_page3.ControlFile() = GetFileNameOf(kxprofplanwizard::kStandardLayoutFile);
    m_strTSType = QStringLiteral("7");
    m_strZeroType = QStringLiteral("41");
    m_page4.LengthScale() = QString::fromUtf16(opening.lengthScale);
    m_page4.HeightScale() = QString::fromUtf16(opening.heightScale);
    m_page4.Exaggeration() = QStringLiteral("1.0");
    m_page6.WaterLevel() = QStringLiteral("0.000");
    m_page6.WaterCode() = QStringLiteral("49");
    // The window's own size stands for WIDTH and HEIGHT until a size was stored.
    m_nWidth = 0;
    m_nHeight = 0;
    RegisterSettings(opening.cross);
    if (opening.section) LoadINI(2, *opening.section);
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) {
        // The former setting is kept and put back below, so the change lasts for these conversions
        // only.
        const int previous = types->EditNewObjectTypes(0);
        types->ObjInfoFromString(m_strTSType, &m_page3.TsType(), 0, 0);
        if (opening.cross) types->ObjInfoFromString(m_strZeroType, &m_page3.ZeroType(), 0, 0);
        types->EditNewObjectTypes(previous);
    }
    AllowResize();
    const bool result = KxProfPlanDialog::OnInitDialog();
    // The minimum is set before the stored size is looked at, because the test below compares with
    // it.
    if (QWidget* minimum = GetWidget())
        minimum->setMinimumSize(xPixel(kxprofplanwizard::kLeastWidth), yPixel(kxprofplanwizard::kLeastHeight));
    QWidget* widget = GetWidget();
    // A stored size is used only when both sides exceed the minimum. With 0 by 0, or when just one
    // side is large enough, the window keeps its size and that size is taken over as the setting.
    if (widget && m_nWidth > widget->minimumWidth() && m_nHeight > widget->minimumHeight()) {
        SetSize(static_cast<int>(m_nWidth), static_cast<int>(m_nHeight));
    } else if (widget) {
        m_nWidth = widget->width();
        m_nHeight = widget->height();
    }
    return result;
}

void KxProfPlanWizard::StoreTypes()
{
    m_strTSType = KxObjectTypes::ObjInfoToString(m_page3.TsType());
    if (IsCrossPlan()) m_strZeroType = KxObjectTypes::ObjInfoToString(m_page3.ZeroType());
}

// The pick page's wishes hold on step 0 only; on later steps, or without a pick page, the base
// class answers.
unsigned KxProfPlanWizard::Wanted()
{
    return m_pPickPage && GetPageIndex() == 0 ? KxProfPickPage::kWanted : KxProfPlanDialog::Wanted();
}

int KxProfPlanWizard::CatchAxis(std::int64_t index)
{
    // With a pick page set, the base class is not asked at all: on a later step the pick is
    // answered with 0.
    if (!m_pPickPage) return KxProfPlanDialog::CatchAxis(index);
    return Picked(GetPageIndex() == 0 && m_pPickPage->CatchAxis(index));
}

int KxProfPlanWizard::CatchProf(std::int64_t index)
{
    if (!m_pPickPage) return KxProfPlanDialog::CatchProf(index);
    return Picked(GetPageIndex() == 0 && m_pPickPage->CatchProf(index));
}

int KxProfPlanWizard::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (!m_pPickPage) return KxProfPlanDialog::CatchCoords(x, y, tolerance, flags);
    // The flags must equal the left press exactly; a press that carries any further flag is not
    // taken.
    return Picked(GetPageIndex() == 0 && flags == kxprofplanwizard::kLeftPress &&
                  m_pPickPage->CatchCoords(x, y, tolerance));
}

void KxProfPlanWizard::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double size)
{
    if (!m_pPickPage) {
        KxProfPlanDialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    // The pick page draws in its own colours and symbol size, so colour and size have no effect
    // here.
    m_pPickPage->DrawPreview(dc, pixelX, orgX, pixelY, orgY);
}

int KxProfPlanWizard::Picked(int taken)
{
    if (!taken) return 0;
    NotifyChanged(0, nullptr);
    return 1;
}
