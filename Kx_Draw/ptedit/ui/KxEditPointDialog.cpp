// KxEditPointDialog: the point edit task's window, its settings, its commit and its preview.

#include "ptedit/ui/KxEditPointDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxPropertySheet.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxWnd.h"
#include "ptedit/KxEditPointCommit.h"
#include "ptedit/KxPointChangeReport.h"
#include "ptedit/KxPointEditTexts.h"
#include "ptedit/ui/KxEditPointSheet.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>
#include <cmath>

namespace kxeditpointdialog
{
const QString kSection = QStringLiteral("EditPointDialog");
/// Degrees to gon, as the list takes longitude and latitude.
constexpr double kDegreesToGon = 63.66197723 / 57.2957795;

// QString::number ignores the locale, so the lists get a decimal point whatever the system's
// language: 12.5 becomes "12.5000000".
QString Fixed7(double value)
{
    return QString::number(value, 'f', 7);
}
} // namespace kxeditpointdialog

// The group box only marks the place of the property sheet; OnInitDialog puts the sheet there and
// removes the box.
KXW_REGISTER_RESOURCES(KxEditPointDialog)
{
    using D = KxEditPointDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Punkt bearbeiten / neu")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(214, 172)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont)
                    .group(D::kSheetFrameId, u"")
                    .at(4, 4, 206, 144)
                    .end()
                    .check(D::kListId, u"&Protokoll erstellen")
                    .at(7, 155, 100, 10)
                    .defButton(IDOK, u"OK")
                    .at(110, 153, 48, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(162, 153, 48, 14));
}

KXW_MAP(KxEditPointDialog, KxTaskDialog);

// An index counts only together with an item: without one m_nIndex becomes -1 and the point is
// new, while an item with index -1 just gives the position of a new point. The feedback and the
// datum are set first, then the settings are loaded, then the pages are filled from them, and only
// then is the window created.
KxEditPointDialog::KxEditPointDialog(kxw::Wnd* parent, KxCoorBase* project, const tagPTITEM* item,
                                     std::int64_t index)
    : KxTaskDialog(kTemplateId, parent), m_nIndex(item ? index : -1), m_pSheet(std::make_unique<KxEditPointSheet>())
{
    m_pBase = project;
    m_bPointSnap = 1;
    m_pDatum = project ? project->GetDatum(0) : nullptr;
    m_pOwnFeedback = std::make_unique<KxDialogFeedback>(this);
    m_pFeedback = m_pOwnFeedback.get();
    LoadSettings(item);
    if (m_nIndex >= 0)
        PrepareEditedPoint(*item);
    else
        PrepareNewPoint(item);
    Create(kTemplateId, parent);
}

KxEditPointDialog::~KxEditPointDialog() = default;

// ---- Construction ----------------------------------------------------------------------------------------------

void KxEditPointDialog::LoadSettings(const tagPTITEM* item)
{
    // The remembered name is left out for an edited point, and SaveSettings stores the name only
    // for a new one. Editing an old point thus does not disturb the sequence of proposed names.
    if (!item || m_nIndex < 0) LoadINI(QStringLiteral("NAME"), &m_strName);
    LoadINI(QStringLiteral("XVAL"), &m_strX);
    LoadINI(QStringLiteral("YVAL"), &m_strY);
    LoadINI(QStringLiteral("ZVAL"), &m_strZ);
    LoadINI(QStringLiteral("VALID"), &m_nValid);
    LoadINI(QStringLiteral("INFO"), &m_strInfo);
    LoadINI(QStringLiteral("REFSYS"), &m_nRefSys);
    LoadINI(QStringLiteral("FIRST"), &m_nFirst);
    LoadINI(QStringLiteral("LIST"), &m_nList);
    KxTaskDialog::LoadINI(2, kxeditpointdialog::kSection);
    // An object type that no longer exists is forgotten.
    const QString code = m_strInfo.section(u'|', 0, 0);
    // The code is the part before the first "|". Without a collection of object types nothing can
    // be looked up, and the remembered type is dropped as well.
    if (!m_strInfo.isEmpty() && (!m_pObjectTypes || !m_pObjectTypes->GetObjectType(code, 0, 1))) m_strInfo.clear();
}

void KxEditPointDialog::PrepareNewPoint(const tagPTITEM* item)
{
    const QString name = KxEditPointCommit::ProposeName(m_strName);
    double x = KxEditPointPage1::NumberOf(m_strX);
    double y = KxEditPointPage1::NumberOf(m_strY);
    // The position has three sources in rising priority: the remembered texts, the project's
    // proposal, and the item's coordinates. The height proposal comes after them because it works
    // with the final x and y.
    if (m_pBase) KxEditPointCommit::ProposePosition(*m_pBase, &x, &y);
    if (item) {
        x = item->x;
        y = item->y;
    }
    if (m_pBase) KxEditPointCommit::ProposeHeight(*m_pBase, x, y, m_strZ);
    std::uint32_t validity = std::uint32_t(m_nValid);
    // The height bit follows the text and not the remembered validity: a stored 7 with an empty
    // height becomes 3, and a stored 3 with a given height becomes 7.
    if (m_strZ.trimmed().isEmpty())
        validity &= ~KxPointArray::kHeight;
    else
        validity |= KxPointArray::kHeight;
    KxEditPointPage1& page = m_pSheet->Page1();
    tag_OBJINFO& info = page.ObjInfo();
    if (m_pObjectTypes) m_pObjectTypes->ObjInfoFromString(m_strInfo, &info, 0, 1);
    // A new point has no stored position to compare with; 1e100 with validity 0 fills the place
    // with values no real point has.
    page.SetStored(1e100, 1e100, 1e100, 0);
    // The name has to be on the page before FormatPageTexts runs, which reads it back with GetName
    // and sets it again together with the coordinate texts.
    page.SetValues(name, QString(), QString(), QString(), validity);
    FormatPageTexts(x, y, KxEditPointPage1::NumberOf(m_strZ), validity);
}

void KxEditPointDialog::PrepareEditedPoint(const tagPTITEM& item)
{
    KxEditPointPage1& page = m_pSheet->Page1();
    KxObjectTypes::CopyObjInfo(&page.ObjInfo(), item.info);
    // The slots are kept aside here and handed back by ApplyPoint, so that a change of the point
    // does not lose them.
    std::copy(item.userSlots, item.userSlots + 6, m_userSlots);
    page.SetStored(item.x, item.y, item.z, item.validity);
    // The name field has a fixed length and is padded on the left, so it is read by length and
    // then trimmed: 13 spaces and "P17" give "P17".
    const QString name = QString::fromUtf16(item.name, KxPointArray::kNameLength).trimmed();
    page.SetValues(name, QString(), QString(), QString(), item.validity);
    FormatPageTexts(item.x, item.y, item.z, item.validity);
}

void KxEditPointDialog::FormatPageTexts(double x, double y, double z, std::uint32_t validity)
{
    KxEditPointPage1& page = m_pSheet->Page1();
    page.SetValues(page.GetName(), KxPointArray::FormatX(x, validity, 0, u'.', 1),
                   KxPointArray::FormatY(y, validity, 0, u'.', 1), KxPointArray::FormatZ(z, validity, 0, u'.', 2),
                   validity);
}

bool KxEditPointDialog::OnInitDialog()
{
    // The sheet needs its parent before the base class initialises the dialog.
    m_pSheet->SetParent(this);
    KxTaskDialog::OnInitDialog();
    m_pSheet->CartesianPage().SetRefSys(m_nRefSys);
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_pSheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        // The frame gives the sheet its place, so it may be destroyed only after the positioning.
        // If the sheet cannot be created, the frame stays.
        KxPropertySheet::PositionEmbeddedSheet(this, m_pSheet.get(), unsigned(kSheetFrameId));
        if (kxw::Wnd* frame = GetDlgItem(kSheetFrameId)) frame->DestroyWindow();
    }
    m_pSheet->SetActivePageNo(KxEditPointSheet::kProperties);
    if (kxw::Wnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(kxm::SW_HIDE);
    InitDraw(1);
    return true;
}

void KxEditPointDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    // OnOK calls UpdateData(true) before ApplyPoint, so Report finds the current state of the
    // check box in m_nList.
    kxw::DDX_Check(dx, kListId, m_nList);
}

// ---- Services for the pages ------------------------------------------------------------------------------------

void KxEditPointDialog::GetCoords(double* x, double* y, double* z) const
{
    // The dialog keeps no copy of the coordinates or the validity; both are asked from the first
    // page each time. Preview, commit, report and settings therefore work with the same entry.
    m_pSheet->Page1().GetCoords(x, y, z);
}

void KxEditPointDialog::TakeCoords(double x, double y, double z)
{
    m_pSheet->Page1().TakeCoords(x, y, z);
}

std::uint32_t KxEditPointDialog::GetPointValidity()
{
    return m_pSheet->Page1().ComputeValidity();
}

void KxEditPointDialog::SetPointValidity(std::uint32_t validity)
{
    m_pSheet->Page1().SetValidity(validity);
}

int KxEditPointDialog::GetRefSys() const
{
    // The choice lives on the cartesian page while the dialog is open; m_nRefSys only carries it
    // from and to the settings.
    return m_pSheet->CartesianPage().GetRefSys();
}

void KxEditPointDialog::SetRefSys(int choice)
{
    m_pSheet->CartesianPage().SetRefSys(choice);
}

int KxEditPointDialog::GetActivePage() const
{
    return m_pSheet->GetActivePageNo();
}

// ---- OK and the commit -----------------------------------------------------------------------------------------

void KxEditPointDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // Pressing OK does not change the page, so the active page is asked to close its input here. A
    // page that refuses keeps the dialog open before anything is written.
    if (auto* active = dynamic_cast<kxw::PropertyPage*>(m_pSheet->GetActivePage()); active && !active->OnKillActive())
        return;
    // A refused point leaves the task running and the settings as they were, so the user can
    // correct the entry.
    if (!ApplyPoint()) return;
    EndTask();
    SaveSettings();
    KxTaskDialog::OnOK();
}

void KxEditPointDialog::SaveSettings()
{
    const KxEditPointPage1& page = m_pSheet->Page1();
    if (m_nIndex < 0) m_strName = page.GetName();
    double x = 0.0, y = 0.0, z = 0.0;
    page.GetCoords(&x, &y, &z);
    const std::uint32_t validity = m_pSheet->Page1().ComputeValidity();
    // The position bit is set for the formatting only, so x and y are stored as a valid position's
    // texts. The real validity goes into m_nValid, cut to its three low bits.
    m_strX = KxPointArray::FormatX(x, validity | KxPointArray::kPosition, 0, u'.', 1);
    m_strY = KxPointArray::FormatY(y, validity | KxPointArray::kPosition, 0, u'.', 1);
    m_strZ = KxPointArray::FormatZ(z, validity, 0, u'.', 2);
    m_nValid = int(validity & 7u);
    m_strInfo = KxObjectTypes::ObjInfoToString(m_pSheet->Page1().ObjInfo());
    m_nRefSys = GetRefSys();
    m_nFirst = m_pSheet->GetActivePageNo();
    SaveINI(1);
}

// Collects the entry from the page and the kept slots, and lets Prepare build the record. False
// keeps the dialog open; an unchanged point counts as success but is neither listed nor written.
bool KxEditPointDialog::ApplyPoint()
{
    if (!m_pBase) return false;
    KxEditPointPage1& page = m_pSheet->Page1();
    KxEditPointCommit::Entry entry;
    entry.validity = page.ComputeValidity();
    entry.name = page.GetName();
    page.GetCoords(&entry.x, &entry.y, &entry.z);
    KxObjectTypes::CopyObjInfo(&entry.info, page.ObjInfo());
    std::copy(m_userSlots, m_userSlots + 6, entry.userSlots);
    tagPTITEM record;
    const auto result = KxEditPointCommit::Prepare(*m_pBase, m_nIndex, entry, record, Feedback());
    if (result == KxEditPointCommit::kRefused) return false;
    if (result == KxEditPointCommit::kUnchanged) return true;
    // The list has to come before Write: it compares the record with the project, which until then
    // still holds the old values of the point.
    Report(record);
    KxEditPointCommit::Write(*m_pBase, m_nIndex, record, Feedback());
    return true;
}

KxReports* KxEditPointDialog::Reports() const
{
    // A report object set on the dialog takes precedence over the application's own.
    if (m_pReports) return m_pReports;
    return KxCoreServices::Get().GetReports(1);
}

void KxEditPointDialog::Report(const tagPTITEM& record)
{
    KxReports* reports = Reports();
    if (!m_nList || !reports) return;
    // The two lists are independent: a missing first template does not stop the geographic one,
    // which needs a valid datum and the geographic pages.
    if (reports->LoadTemplate(QStringLiteral("CoorBase.ListChangedPoint"), 1)) {
        reports->SetListValue(QStringLiteral("$BASE"), m_pBase->GetName(0));
        KxPointChangeReport::ReportChangedPoint(*m_pBase, m_nIndex, &record, *reports);
        reports->OutputList(1);
    }
    if (m_pDatum && m_pDatum->IsValid(1) && m_pSheet->HasGeoPages() &&
        reports->LoadTemplate(QStringLiteral("CoorBase.ListChangedPoint1"), 1))
        ReportGeographic(*reports);
}

void KxEditPointDialog::ReportGeographic(KxReports& reports)
{
    using namespace kxeditpointdialog;
    double x = 0.0, y = 0.0, z = 0.0;
    GetCoords(&x, &y, &z);
    KxEditPointPage2& cartesian = m_pSheet->CartesianPage();
    KxEditPointPage3& geographic = m_pSheet->GeographicPage();
    // Both pages are filled anew from the grid position, because they may still show values from
    // before the last change on the first page.
    cartesian.FillFromGrid(x, y, z);
    geographic.FillFromGrid(x, y, z);
    const bool wgsChoice = GetRefSys() == KxEditPointCoords::kWgs;
    const bool wgsBased = m_pDatum->IsWgsBased() != 0;
    QString info = m_pDatum->GetInfo(2);
    // The note is needed only where the values differ from the system's own ellipsoid, that is,
    // with WGS chosen in a system not based on WGS.
    if (!wgsBased && wgsChoice) info += kxw::LoadString(kxptedittexts::kValuesOnWgs);
    reports.SetListValue(QStringLiteral("$INFO"), info);
    // The page gives degrees and the list takes gon: 45 degrees become 50.
    reports.SetListValue(QStringLiteral("LON"), geographic.GetLongitude() * kDegreesToGon);
    reports.SetListValue(QStringLiteral("LAT"), geographic.GetLatitude() * kDegreesToGon);
    const bool height = (GetPointValidity() & KxPointArray::kHeight) != 0;
    const double ellipsoidal = KxEditPointPage1::NumberOf(geographic.GetHeightText());
    reports.SetListValue(QStringLiteral("HELL"), height ? Fixed7(ellipsoidal) : QString());
    // The geoid height is the difference of the two heights: 148.2 ellipsoidal and 100.0 in the
    // grid give 48.2. Without a valid height the three fields stay empty, so that no 0 looks like
    // a measured value.
    reports.SetListValue(QStringLiteral("GEOID"), height ? Fixed7(ellipsoidal - z) : QString());
    reports.SetListValue(QStringLiteral("HEIGHT"), height ? Fixed7(z) : QString());
    reports.SetListValue(QStringLiteral("XVAL"), cartesian.GetText(KxEditPointPage2::kXId));
    reports.SetListValue(QStringLiteral("YVAL"), cartesian.GetText(KxEditPointPage2::kYId));
    reports.SetListValue(QStringLiteral("ZVAL"), cartesian.GetText(KxEditPointPage2::kZId));
    const bool overWgs = height && !wgsBased && !m_pDatum->IsValidGeoid() && wgsChoice;
    reports.SetListValue(QStringLiteral("$GEOID"),
                         overWgs ? kxw::LoadString(kxptedittexts::kEllipsoidOverWgs) : QString());
    reports.OutputList(1);
}

// ---- The view's clicks and the preview ---------------------------------------------------------------------

int KxEditPointDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    // Flags above 2 are not taken, and 0 tells the caller so. The height of the click is dropped;
    // the sheet gets 0.0 in its place.
    if (flags > 2) return 0;
    return m_pSheet->CatchCoords(x, y, 0.0, int(flags));
}

void KxEditPointDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                             std::uint32_t colour, double size)
{
    if (!dc) return;
    double x = 0.0, y = 0.0, z = 0.0;
    GetCoords(&x, &y, &z);
    const QPoint entered = GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
    const QPen previousPen = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1));
    const QBrush previousBrush = dc->SelectBrush(Qt::NoBrush);
    dc->Ellipse(QRect(QPoint(entered.x() - 3, entered.y() - 3), QPoint(entered.x() + 4, entered.y() + 4)));
    // The shift line is drawn with the pen selected above, so pen and brush are restored only
    // after it.
    DrawShift(dc, x, y, entered, pixelX, orgX, pixelY, orgY, colour, size);
    dc->SelectBrush(previousBrush);
    dc->SelectPen(previousPen);
}

// Shows how far an edited point has moved: a line from the stored to the entered position, with
// distance and direction beside its end. A new point, or one without a stored position, has no
// shift to show.
void KxEditPointDialog::DrawShift(kxw::DC* dc, double x, double y, const QPoint& entered, double pixelX, double orgX,
                                  double pixelY, double orgY, std::uint32_t colour, double size)
{
    const KxEditPointPage1& page = m_pSheet->Page1();
    if (m_nIndex < 0 || !page.HasStoredPosition()) return;
    const double storedX = page.StoredX(), storedY = page.StoredY();
    const QPoint stored = GetDrawPoint(storedX, storedY, pixelX, orgX, pixelY, orgY);
    const double dx = x - storedX, dy = y - storedY;
    const double d = std::hypot(dx, dy);
    const double tolerance = KxCoreServices::Get().GetTolerance(0, 1);
    // Two limits apply: the shift must reach the project tolerance in metres and be at least one
    // pixel on the screen. A real shift of 0.5 m therefore stays undrawn while the view is zoomed
    // far out.
    if (d < tolerance || (stored - entered).manhattanLength() < 1) return;
    dc->MoveTo(stored);
    dc->LineTo(entered);
    KxWinApp* app = KxWinApp::Current();
    const int resolution = app ? app->GetScreenResolution(2) : 96;
    // Eight points in pixels, scaled by size: at 96 dpi and size 1 this is 10.67 + 0.5, rounded to
    // 11. The font size is held at 1 or more, since setPixelSize does not accept 0.
    const int height = int(std::lround(8.0 * resolution / 72.0 * size + 0.5));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(height, 1));
    font.setWeight(QFont::Medium);
    const QFont previousFont = dc->SelectFont(font);
    const QColor previousColour = dc->SetTextColor(kxw::ColorFromRef(colour));
    // The text stands on the side away from the line: for a shift to the east it begins 8 pixels
    // right of the point, otherwise it ends 8 pixels left of it.
    const unsigned align = dx >= 0.0 ? (kxw::TA_LEFT | kxw::TA_BASELINE) : (kxw::TA_RIGHT | kxw::TA_BASELINE);
    const unsigned previousAlign = dc->SetTextAlign(align);
    const int left = dx >= 0.0 ? entered.x() + 8 : entered.x() - 8;
    const double bearing = ArcTan(dx, dy, KxAngleGon, 1);
    const bool degrees = KxCoreServices::Get().GetSetting(KxCoreServices::kAngle) == 1;
    // The bearing is computed in gon, and 0.9 turns it into degrees: 100 gon are 90 degrees.
    const QString direction = degrees ? KxHexEdit::FormatAngle(bearing * 0.9, 2, 2, 1)
                                      : QString::number(bearing, 'f', 2) + QStringLiteral(" gon");
    dc->ExtTextOut(left, entered.y() - 2, 0, QRect(), QString::number(d, 'f', 3) + QStringLiteral(" m"));
    // The text is aligned by its baseline, so the second line goes down by the font height plus 3
    // pixels to stay clear of the point.
    dc->ExtTextOut(left, entered.y() + height + 3, 0, QRect(), direction);
    dc->SetTextAlign(previousAlign);
    dc->SetTextColor(previousColour);
    dc->SelectFont(previousFont);
}
