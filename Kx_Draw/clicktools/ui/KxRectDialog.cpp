// KxRectDialog: the fields, clicks, cursor and preview of the rectangle tasks.

#include "clicktools/ui/KxRectDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "project/KxProjectMapping.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QGuiApplication>
#include <QPolygon>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace kxrectdialog
{
/// Width and height below this are not written back into the fields (m).
constexpr double kLeastSide = 0.001;
const QString kNone = QStringLiteral("--Kein--");
const QString kSection = QStringLiteral("Ausschnitt");
/// Text alignment bottom-left (TA_BOTTOM | TA_LEFT).
constexpr unsigned kBottomLeft = 8;

/// The value of a field read leniently; false for an empty field or a character that is not allowed.
bool ReadNumber(const QString& text, double& value)
{
    // A failure leaves value untouched. Besides error codes 1 and 2, an infinite or NaN result is
    // refused too, so it cannot reach the rectangle.
    int error = 0;
    const double read = GetDouble(text.trimmed(), 0, 0, 0, &error);
    if (error == 1 || error == 2 || !std::isfinite(read)) return false;
    value = read;
    return true;
}

// Ids outside the five fields map to kOther; this happens when m_focusId is IDOK, so the OK button
// also leads to a defined state.
KxRectEntry::Field FieldOf(unsigned id)
{
    switch (id) {
    case KxRectDialog::kEastId:
        return KxRectEntry::Field::kX;
    case KxRectDialog::kNorthId:
        return KxRectEntry::Field::kY;
    case KxRectDialog::kRotationId:
        return KxRectEntry::Field::kRotation;
    case KxRectDialog::kWidthId:
        return KxRectEntry::Field::kWidth;
    case KxRectDialog::kHeightId:
        return KxRectEntry::Field::kHeight;
    default:
        return KxRectEntry::Field::kOther;
    }
}
} // namespace kxrectdialog

KXW_MAP(KxRectDialog, KxTaskDialog)
    .onControlRange(kxm::EN_SETFOCUS, KxRectDialog::kEastId, KxRectDialog::kHeightId, &KxRectDialog::OnFieldFocus)
    .onControl(kxm::EN_CHANGE, KxRectDialog::kEastId, &KxRectDialog::OnFieldChange)
    .onControl(kxm::EN_CHANGE, KxRectDialog::kNorthId, &KxRectDialog::OnFieldChange)
    .onControl(kxm::EN_CHANGE, KxRectDialog::kRotationId, &KxRectDialog::OnFieldChange)
    .onControl(kxm::EN_CHANGE, KxRectDialog::kWidthId, &KxRectDialog::OnFieldChange)
    .onControl(kxm::EN_CHANGE, KxRectDialog::kHeightId, &KxRectDialog::OnFieldChange)
    .onCommand(KxRectDialog::kLockId, &KxRectDialog::OnLockToggle);

KxRectDialog::KxRectDialog(unsigned templateId, const QPoint& position, kxw::Wnd* parent)
    : KxTaskDialog(templateId, parent), m_position(position)
{
}

KxRectDialog::~KxRectDialog() = default;

int KxRectDialog::GetResult(Result* result) const
{
    // Until OnOK has succeeded, this returns 0 and leaves the caller's structure alone.
    if (!m_result || !result) return 0;
    const KxRectEntry::Rect& r = m_entry.rect;
    *result = Result{r.x, r.y, r.width, r.height, r.rotation, m_scaleNumber};
    return 1;
}

QString KxRectDialog::Label() const
{
    return m_cutName.isEmpty() || m_cutName == kxrectdialog::kNone ? kxrectdialog::kSection : m_cutName;
}

double KxRectDialog::ShownLength(double metres) const
{
    // At scale number 500 one plan centimetre stands for 500 / 100 = 5 m, so 25 m are shown as 5
    // cm, and MetresOf turns the 5 back into 25.
    return m_planCm && m_scaleNumber > 0.0 ? metres / (m_scaleNumber / 100.0) : metres;
}

double KxRectDialog::MetresOf(double shown) const
{
    return m_planCm ? shown * m_scaleNumber / 100.0 : shown;
}

bool KxRectDialog::ReadFields()
{
    const int ids[5] = {kEastId, kNorthId, kWidthId, kHeightId, kRotationId};
    double values[5] = {};
    // All five fields are read before the rectangle is assigned, so one unreadable field leaves it
    // wholly unchanged. The values are assigned by position, so the ids must keep the order x, y,
    // width, height, rotation.
    for (int i = 0; i < 5; ++i)
        if (!kxrectdialog::ReadNumber(GetDlgItemText(ids[i]), values[i])) return false;
    m_entry.rect = KxRectEntry::Rect{values[0], values[1], MetresOf(values[2]), MetresOf(values[3]), values[4]};
    return true;
}

void KxRectDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    KxRectEntry::Rect& r = m_entry.rect;
    if (!dx.m_bSaveAndValidate) {
        // The angle is adapted in a copy, so showing it does not alter the stored rotation.
        double rotation = r.rotation;
        AdaptCyclically(200.0, &rotation, 400.0, 1e20);
        SetDlgItemText(kEastId, kxw::Format(QStringLiteral("%.3f"), r.x));
        SetDlgItemText(kNorthId, kxw::Format(QStringLiteral("%.3f"), r.y));
        SetDlgItemText(kWidthId, kxw::Format(QStringLiteral("%.3f"), ShownLength(r.width)));
        SetDlgItemText(kHeightId, kxw::Format(QStringLiteral("%.3f"), ShownLength(r.height)));
        SetDlgItemText(kRotationId, kxw::Format(QStringLiteral("%.4f"), rotation));
        return;
    }
    // Typed width and height may be plan centimetres, so the exchange runs on a copy, and the
    // rectangle is assigned once both are metres again.
    KxRectEntry::Rect typed = r;
    kxw::DDX_Text(dx, kEastId, typed.x);
    kxw::DDX_Text(dx, kNorthId, typed.y);
    kxw::DDX_Text(dx, kRotationId, typed.rotation);
    kxw::DDX_Text(dx, kWidthId, typed.width);
    kxw::DDX_Text(dx, kHeightId, typed.height);
    typed.width = MetresOf(typed.width);
    typed.height = MetresOf(typed.height);
    r = typed;
}

void KxRectDialog::ShowValues()
{
    // Filling the fields raises EN_CHANGE, which OnFieldChange ignores while m_ready is false. The
    // earlier state is put back instead of true, so a call during initialisation does not switch
    // the notifications on too early.
    const bool ready = m_ready;
    m_ready = false;
    UpdateData(false);
    m_ready = ready;
}

void KxRectDialog::Refresh()
{
    if (!ReadFields()) return;
    // ReadFields has already taken the typed values at this point; only the rewriting of the text
    // is skipped, so a width still being typed is not overwritten.
    if (m_entry.rect.width < kxrectdialog::kLeastSide || m_entry.rect.height < kxrectdialog::kLeastSide) return;
    ShowValues();
}

// Reading the fields here makes the preview follow the typed text; it also means that drawing
// updates m_entry.rect.
bool KxRectDialog::Corners(std::array<KxPoint, 4>& corners)
{
    return ReadFields() && KxRectEntry::Corners(m_entry.rect, corners);
}

bool KxRectDialog::OnInitDialog()
{
    m_ready = false;
    SetTopLeft(m_position.x(), m_position.y(), nullptr);
    KxTaskDialog::OnInitDialog();
    m_entry.anchor = KxPoint(m_entry.rect.x, m_entry.rect.y);
    return true;
}

void KxRectDialog::OnOK()
{
    // When the exchange fails, m_result is not set and the base class does not get to close the
    // dialog.
    if (!UpdateData(true)) return;
    m_result = 1;
    KxTaskDialog::OnOK();
}

int KxRectDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags == KxRectEntry::kButtonDown) m_loading = 0;
    // The anchor counts as visible unless the parent maps project coordinates and has a widget
    // whose area does not contain it.
    bool anchorVisible = true;
    if (auto* mapping = dynamic_cast<KxProjectMapping*>(GetParent()))
        if (QWidget* view = GetParent()->GetWidget())
            anchorVisible = view->rect().contains(mapping->UtmToClient(m_entry.anchor.x, m_entry.anchor.y));
    // Clicks work on the rectangle as typed, so that a typed value is not lost by the next drag.
    if (m_entry.state == KxRectEntry::kIdle || m_entry.state % 10 == 0) ReadFields();
    const KxRectEntry::Answer answer = m_entry.Catch(KxPoint(x, y), tolerance, flags, anchorVisible);
    if (answer.update) {
        ShowValues();
        NotifyChanged(0, nullptr);
    }
    if (answer.done) {
        SetFocus();
        if (kxw::Wnd* ok = GetDlgItem(IDOK)) GotoDlgCtrl(ok);
        // Moving the focus can run OnFieldFocus, which sets both the state and m_focusId, so the
        // idle state and IDOK are set after it.
        m_entry.state = KxRectEntry::kIdle;
        m_focusId = IDOK;
    }
    return 1;
}

int KxRectDialog::ShowCursor(double, double, double)
{
    const int cursor = KxRectEntry::CursorFor(m_entry.state, m_entry.rect.rotation);
    // These two values are handed back for the caller to deal with; any other cursor is set on the
    // view's widget and answered with 1.
    if (cursor == KxRectEntry::kViewCursor || cursor == KxRectEntry::kKeepCursor) return cursor;
    if (kxw::Wnd* view = GetParent())
        if (QWidget* widget = view->GetWidget()) widget->setCursor(CursorShapeOf(cursor));
    return 1;
}

void KxRectDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                        double)
{
    std::array<KxPoint, 4> corners;
    if (!dc || !Corners(corners)) return;
    // The order matters twice: the polyline joins neighbouring corners and closes with the first
    // one, and the label is placed at that same first corner.
    OrderOutline(corners);
    QPolygon outline;
    for (const KxPoint& corner : corners)
        outline << GetDrawPoint(corner, pixelX, orgX, pixelY, orgY);
    outline << outline.front();
    dc->Polyline(outline);
    // The label at the lower-left corner, turned with the rectangle.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // All label sizes derive from s: at 96 dpi, 8 * 96 / 60 = 12.8 rounds to 13 pixels, so the
    // font is 26 pixels high.
    const int s = static_cast<int>(std::lround(8.0 * dpi / 60.0));
    const double r = m_entry.rect.rotation / KxRectEntry::kGonPerRadian;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(2 * s);
    font.setWeight(QFont::Medium);
    const QFont old = dc->SelectFont(font);
    // Gon times 0.9 gives degrees, and dividing by 0.1 makes tenths of a degree: 50 gon become
    // 450.
    const int oldEscapement = dc->SetTextEscapement(static_cast<int>(m_entry.rect.rotation * 0.9 / 0.1));
    const QColor oldColour =
        dc->SetTextColor(QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    const unsigned oldAlign = dc->SetTextAlign(kxrectdialog::kBottomLeft);
    const QPoint p = outline.front();
    // The shift of 1.4 s along and s across the baseline is turned with the rectangle; y is
    // subtracted because pixels count downwards. At rotation 0 and 96 dpi the text starts about 18
    // pixels right of the corner and 13 above it.
    const int tx = static_cast<int>(p.x() + std::cos(r) * 1.4 * s - std::sin(r) * s);
    const int ty = static_cast<int>(p.y() - (std::sin(r) * 1.4 * s + std::cos(r) * s));
    dc->ExtTextOut(tx, ty, 0, QRect(), Label());
    dc->SetTextAlign(oldAlign);
    dc->SetTextColor(oldColour);
    dc->SetTextEscapement(oldEscapement);
    dc->SelectFont(old);
}

void KxRectDialog::OnFieldFocus(unsigned id)
{
    OnFocus();
    m_focusId = id;
    m_entry.state = KxRectEntry::StateForField(kxrectdialog::FieldOf(id), m_entry.locked);
}

void KxRectDialog::SetStateFromFocus()
{
    m_entry.state = KxRectEntry::StateForField(kxrectdialog::FieldOf(m_focusId), m_entry.locked);
}

void KxRectDialog::OnFieldChange()
{
    if (!m_ready) return;
    OnTypedChange();
}

void KxRectDialog::OnTypedChange()
{
    NotifyChanged(0, nullptr);
}

// The flag, the read-only state of the rotation field and the check box have to agree, so change
// the lock through this method.
void KxRectDialog::ApplyLock(bool locked)
{
    m_entry.locked = locked;
    if (auto* edit = GetDlgItemAs<kxw::Edit>(kRotationId)) edit->SetReadOnly(locked);
    CheckDlgButton(kLockId, locked ? 1 : 0);
}

void KxRectDialog::OnLockToggle()
{
    ApplyLock(!m_entry.locked);
    // Unlocking moves the focus to the rotation field. Locking moves it to OK only when it was in
    // that field, which is now read-only; otherwise the focus stays where it is.
    if (!m_entry.locked) {
        if (kxw::Wnd* rotation = GetDlgItem(kRotationId)) GotoDlgCtrl(rotation);
        m_focusId = kRotationId;
    } else if (m_focusId == kRotationId) {
        if (kxw::Wnd* ok = GetDlgItem(IDOK)) GotoDlgCtrl(ok);
        m_focusId = IDOK;
    }
    // The state depends on both the lock and m_focusId, so it is worked out after both have their
    // new values.
    SetStateFromFocus();
}

Qt::CursorShape KxRectDialog::CursorShapeOf(int cursor)
{
    switch (cursor) {
    case KxRectEntry::kPosition:
        return Qt::SizeAllCursor;
    case KxRectEntry::kRotation:
        return Qt::CrossCursor;
    case KxRectEntry::kHorizontal:
        return Qt::SizeHorCursor;
    case KxRectEntry::kVertical:
        return Qt::SizeVerCursor;
    case KxRectEntry::kDiagonalUp:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::SizeFDiagCursor;
    }
}
