// KxFontDialog: dialog 2600, the sample font, size steps that skip look-alike sizes, the size label.

#include "framework/ui/KxFontDialog.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QFontMetrics>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// Lets the user pick a font family, a size and two options, and shows the chosen font in a sample.
// The handlers for family, bold and size renew the stored metrics and sample font and then call
// ShowTest, which writes the size label, the spin position and the sample. Two sizes count as
// alike when MeasureSize gives the same pair for both; this depends on family and weight, so the
// runs of alike sizes can change with either. The handlers change nothing until OnInitDialog has
// set m_bInitialised.
constexpr int kBoxId = 2601;
constexpr int kSpinId = 2602;
constexpr int kSizeLabelId = 2603;
constexpr int kBoldId = 2604;
constexpr int kSampleId = 2605;
constexpr int kFixedId = 2606;
const QString kSampleText = QStringLiteral("AaBbCcDd...Zz");

bool InRange(int size)
{
    return size >= KxFontDialog::kMinSize && size <= KxFontDialog::kMaxSize;
}
} // namespace

KXW_REGISTER_RESOURCES(KxFontDialog)
{
    // The combo is only a placeholder that OnInitDialog replaces with m_FontBox. The size label
    // and the sample start empty and get their text from ShowTest.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxFontDialog::kTemplateId, u"Schriften und Größen")
                    .font(u"Microsoft Sans Serif", 8)
                    .label(-1, u"Schrift-Typ")
                    .placeholder(kBoxId, Kind::Combo)
                    .label(-1, u"kleiner")
                    .spin(kSpinId)
                    .label(-1, u"größer")
                    .label(kSizeLabelId, u"")
                    .check(kBoldId, u"&Fettschrift (falls vorhanden)")
                    .group(-1, u"Beispiel")
                    .label(kSampleId, u"", Style(ws::SsCenter))
                    .end()
                    .check(kFixedId, u"&Nichtproportionale Schrift bei Dialog-Text-Eingaben verwenden")
                    .defButton(IDOK, u"OK"));
}

KxFontDialog::KxFontDialog(Wnd* parent, const QString& name, int size, int fixedForDialogs)
    : KxDialog(kTemplateId, parent), m_bFixedForDialogs(fixedForDialogs), m_nSize(size), m_Name(name)
{
}

int KxFontDialog::GetFontName(QString* name) const
{
    if (name)
        *name = m_Name;
    return m_nSize;
}

// Walks from size in the direction of delta until the measure changes. If 9 and 10 measure alike
// and 11 differs, a step up from 9 gives 11. The result 0 can mean "no such size" because valid
// sizes start at 5.
int KxFontDialog::StepSize(int size, int delta, const Measure& measure)
{
    const int step = delta > 0 ? 1 : -1;
    if (!InRange(size + delta))
        return 0;
    const auto current = measure(size);
    for (int next = size + step; InRange(next); next += step)
        if (measure(next) != current)
            return next;
    return 0;
}

QString KxFontDialog::SizeLabel(int size, const Measure& measure)
{
    const auto current = measure(size);
    // Each end moves while the neighbour looks the same, never onto 5 or 36 from inside.
    const auto end = [&](int step) {
        int edge = size;
        for (int s = size; s > kMinSize && s < kMaxSize;) {
            edge = s;
            s += step;
            if (measure(s) != current)
                break;
        }
        return edge;
    };
    const int low = end(-1);
    const int high = end(+1);
    return low == high ? QString::number(size) : QStringLiteral("%1-%2").arg(low).arg(high);
}

QFont KxFontDialog::SampleFont(int size) const
{
    KxWinApp* app = KxWinApp::Current();
    const int dpi = app ? app->GetScreenResolution(2) : 96;
    QFont font(m_Name);
    // The size is set in pixels from the screen's own resolution: 10 points at 96 dpi are 960 / 72
    // = 13 pixels. Qt accepts only pixel sizes above 0, hence the lower bound of 1.
    font.setPixelSize(std::max(1, size * dpi / 72));
    font.setWeight(m_bBold ? QFont::Bold : QFont::Normal);
    font.setFixedPitch(true);
    return font;
}

std::pair<int, int> KxFontDialog::MeasureSize(int size) const
{
    const QFontMetrics metrics(SampleFont(size));
    return {metrics.averageCharWidth(), metrics.height() + metrics.leading()};
}

bool KxFontDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (m_pApp && IsKxWinApp() && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("FontDlg::OnInitDialog"));
    ReplaceControl(kBoxId, &m_FontBox, ws::Child | ws::Visible | ws::VScroll | ws::TabStop | ws::CbsDropDown
                                            | ws::CbsSort | ws::CbsAutoHScroll | ws::CbsHasStrings);
    m_FontBox.EnumFontFamilies();
    m_FontBox.SetTheText(m_Name, 0);
    // StepSize and SizeLabel work within the limits, so a size passed in from outside is clamped
    // before the first measurement.
    m_nSize = std::clamp(m_nSize, kMinSize, kMaxSize);
    // Must be set before OnNewFont, which otherwise returns without filling the sample.
    m_bInitialised = true;
    OnNewFont();
    m_FontBox.SetFocus();
    // False tells the dialog that the focus has already been set, here to the font box.
    return false;
}

void KxFontDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Check(dx, kBoldId, m_bBold);
    DDX_Check(dx, kFixedId, m_bFixedForDialogs);
}

void KxFontDialog::OnNewFont()
{
    if (!m_bInitialised)
        return;
    // The name is stored first because MeasureSize and SampleFont build their font from m_Name.
    m_Name = m_FontBox.GetTheText();
    std::tie(m_nWidth, m_nHeight) = MeasureSize(m_nSize);
    m_SampleFont = SampleFont(m_nSize);
    ShowTest();
}

void KxFontDialog::OnBoldFont()
{
    if (!m_bInitialised)
        return;
    // Fetches the check box state into m_bBold, which SampleFont reads for the weight.
    UpdateData(true);
    OnNewFont();
}

void KxFontDialog::OnNewSize(NMHDR* header, LRESULT* result)
{
    *result = 1;  // the position is set by ShowTest
    if (!m_bInitialised)
        return;
    const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
    // The spin control's own position is not used; the next size is counted from m_nSize. A
    // refused step beeps and leaves size and sample as they are.
    const int next = StepSize(m_nSize, updown->iDelta, [this](int size) { return MeasureSize(size); });
    if (!next) {
        Beep::Current().MessageBeep(MB_ICONWARNING);
        return;
    }
    m_nSize = next;
    std::tie(m_nWidth, m_nHeight) = MeasureSize(m_nSize);
    m_SampleFont = SampleFont(m_nSize);
    ShowTest();
}

void KxFontDialog::ShowTest()
{
    if (Ctrl* label = GetDlgItem(kSizeLabelId))
        label->SetWindowText(SizeLabel(m_nSize, [this](int size) { return MeasureSize(size); }));
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(kSpinId))) {
        // The range comes before the position, so that the position is not judged against an older
        // range.
        spin->SetRange(kMinSize, kMaxSize);
        spin->SetPos(m_nSize);
    }
    if (Ctrl* sample = GetDlgItem(kSampleId)) {
        sample->SetFont(m_SampleFont);
        sample->SetWindowText(kSampleText);
    }
}

void KxFontDialog::OnOK()
{
    UpdateData(true);
    // A name typed into the edit field raises no selection event, so it is read again here. The
    // type must also be taken while the list still exists; it is 0 when no entry is selected.
    // Family and size are already stored while the user tries them out, so callers should use the
    // getters' values only after OK.
    m_Name = m_FontBox.GetTheText();
    m_FontType = m_FontBox.GetType();
    KxDialog::OnOK();
}

// The option for dialog fields has no handler because it does not affect the sample; its value
// arrives through DoDataExchange.
KXW_MAP(KxFontDialog, KxDialog)
    .onControl(kxm::CBN_SELENDOK, kBoxId, &KxFontDialog::OnNewFont)
    .onControl(kxm::BN_CLICKED, kBoldId, &KxFontDialog::OnBoldFont)
    .onNotify(kSpinId, kxm::UDN_DELTAPOS, &KxFontDialog::OnNewSize);
