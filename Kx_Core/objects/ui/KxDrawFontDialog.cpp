// KxDrawFontDialog: the slot list, the assignment radios, the font box and the preview.

#include "objects/ui/KxDrawFontDialog.h"

#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxDrawFont.h"
#include "objects/ui/KxMoreDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"

#include <QPainter>
#include <QWidget>

namespace kxdrawfontdialog
{
// Lets the user give each font slot a device font or a numbered vector font file, with a preview
// of the result. Every choice goes into m_assignments, and UpdateControls then derives the radios,
// the file label and the repaint from it, so the controls follow the assignments. The font type
// steers this: 0 is a device font, 1 and 2 are the two standard files, and 3 or more is another
// file. OnInitDialog must build the list and the font box before the first UpdateControls, and
// OnOK saves the assignments.
const QString kTitles = QStringLiteral("Nr  |Gegebene Schrift ");
// Rows end with '#' and columns are parted by '|'; section i is the row of slot i, so the order
// here must match the slot numbers.
const QString kRows = QStringLiteral("0|Geräteschrift#1|Schrift1#2|Schrift2#3|Schrift3#4|Schrift4#5|Schrift5#6|Schrift6#7|"
                                     "Schrift7#8|Schrift8#9|Schrift9#");
constexpr unsigned kNumberSort = 2;
/// Alignment of the preview: top, centre.
constexpr int kTopCentre = 32;
} // namespace kxdrawfontdialog

KXW_REGISTER_RESOURCES(KxDrawFontDialog)
{
    using namespace kxw::tpl;
    using D = KxDrawFontDialog;
    // The list and font box placeholders reserve places for controls that OnInitDialog creates.
    // The preview picture stays hidden because it merely supplies the rectangle into which
    // PaintPreview draws.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Schriften zuordnen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(260, 170)
                    .placeholder(D::kList, kxw::Kind::ListView)
                    .at(7, 7, 110, 130)
                    .group(-1, u"Zuordnung")
                    .at(125, 3, 128, 100)
                    .radio(D::kDeviceFont, u"&Geräteschrift", Group)
                    .at(132, 15, 110, 10)
                    .radio(D::kDin, u"&DIN 16/17")
                    .at(132, 44, 110, 10)
                    .radio(D::kIsonorm, u"&Isonorm")
                    .at(132, 58, 110, 10)
                    .radio(D::kOtherFile, u"&Andere Datei")
                    .at(132, 72, 60, 10)
                    .end()
                    .placeholder(D::kFontBox, kxw::Kind::Combo)
                    .at(140, 27, 106, 12)
                    .button(D::kMore, u"&Weitere...")
                    .at(195, 70, 52, 14)
                    .label(D::kFileLabel, u"")
                    .at(140, 87, 106, 8)
                    .picture(D::kPreview, kxw::ws::SsBlackFrame, Hidden)
                    .at(125, 108, 128, 29)
                    .defButton(IDOK, u"OK")
                    .at(72, 147, 55, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(133, 147, 55, 14));
}

// Typing in the font box and picking from it both lead to UpdateControls, so a face is stored the
// same way in either case.
KXW_MAP(KxDrawFontDialog, KxDialog)
    .on(kxm::ListClick, &KxDrawFontDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, KxDrawFontDialog::kDeviceFont, &KxDrawFontDialog::OnDeviceFont)
    .onControl(kxm::BN_CLICKED, KxDrawFontDialog::kDin, &KxDrawFontDialog::OnDin)
    .onControl(kxm::BN_CLICKED, KxDrawFontDialog::kIsonorm, &KxDrawFontDialog::OnIsonorm)
    .onControl(kxm::BN_CLICKED, KxDrawFontDialog::kOtherFile, &KxDrawFontDialog::OnOtherFile)
    .onControl(kxm::CBN_EDITCHANGE, KxDrawFontDialog::kFontBox, &KxDrawFontDialog::UpdateControls)
    .onControl(kxm::CBN_SELCHANGE, KxDrawFontDialog::kFontBox, &KxDrawFontDialog::UpdateControls)
    .onCommand(KxDrawFontDialog::kMore, &KxDrawFontDialog::OnMore);

KxDrawFontDialog::KxDrawFontDialog(int slot, kxw::Wnd* parent) : KxDialog(kTemplateId, parent), m_nFirstSlot(slot) {}

KxDrawFontDialog::~KxDrawFontDialog() = default;

bool KxDrawFontDialog::OnInitDialog()
{
    using namespace kxdrawfontdialog;
    KxDialog::OnInitDialog();
    m_pFont = std::make_unique<KxDrawFont>(1);
    m_assignments.LoadFonts();
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) return false;
    m_pList->SetTitle(kTitles, 1.0);
    m_pList->SetSortModus(0, kNumberSort, 1);
    // The slot number is stored as the row's key, so a slot can still be identified when sorting
    // moves its row.
    for (int i = 0; i < KxDrawFontAssignments::kSlots; ++i)
        m_pList->InsertItem(i, kRows.section(u'#', i, i), std::uint64_t(i));
    // A slot number outside the list selects the nearest valid row instead of none.
    m_pList->SetCurSel(std::clamp(m_nFirstSlot, 0, KxDrawFontAssignments::kSlots - 1));
    ReplaceControl(kFontBox, &m_fontBox,
                   kxw::ws::Child | kxw::ws::Visible | kxw::ws::VScroll | kxw::ws::TabStop | kxw::ws::CbsDropDown
                       | kxw::ws::CbsSort | kxw::ws::CbsAutoHScroll | kxw::ws::CbsHasStrings);
    m_fontBox.SetFlags(2);
    m_fontBox.EnumFontFamilies();
    m_fontBox.SetTheText(QStringLiteral("Arial"), 0);
    // A starting state; UpdateControls below checks the radio that fits the selected slot.
    CheckRadio(kDeviceFont);
    if (kxw::Wnd* din = GetDlgItem(kDin)) din->EnableWindow(m_assignments.IsFileFound(1) != 0);
    if (kxw::Wnd* iso = GetDlgItem(kIsonorm)) iso->EnableWindow(m_assignments.IsFileFound(2) != 0);
    // One file from 3 to 9 is enough to enable the controls for other files.
    for (int n = 3; n <= 9; ++n)
        if (m_assignments.IsFileFound(n)) m_bOtherFiles = 1;
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintPreview(painter); }, false);
    // Comes last because it reads the list selection, the font box and m_bOtherFiles.
    UpdateControls();
    return true;
}

int KxDrawFontDialog::SelectedSlot() const
{
    if (!m_pList) return -1;
    const int row = m_pList->GetCurSel();
    // Returns the key and not the row, since the two can differ in a sorted list; -1 means that
    // nothing is selected.
    return row < 0 ? -1 : int(m_pList->GetKey(row));
}

void KxDrawFontDialog::Assign(const QString& assignment)
{
    const int slot = SelectedSlot();
    if (slot < 0) return;
    // The name decides the type that UpdateControls reads next: a face name gives a device font,
    // while "1" gives DIN and "2" gives Isonorm.
    m_assignments.SetFontName(slot, assignment);
    UpdateControls();
}

void KxDrawFontDialog::CheckRadio(int id)
{
    // The four radios are one group, but their ids do not form a range.
    for (int radio : {kDeviceFont, kDin, kIsonorm, kOtherFile})
        CheckDlgButton(radio, radio == id ? 1 : 0);
}

void KxDrawFontDialog::EnableFontBox(bool enable)
{
    m_fontBox.EnableWindow(enable);
}

void KxDrawFontDialog::OnDeviceFont()
{
    // The handler must switch the box itself, because UpdateControls does so only when the slot
    // changes.
    EnableFontBox(true);
    Assign(m_fontBox.GetTheText());
}

void KxDrawFontDialog::OnDin()
{
    const kxw::Wnd* radio = GetDlgItem(kDin);
    // The radio is disabled when its font file was not found, so a click that still arrives
    // assigns nothing.
    if (!radio || !radio->IsWindowEnabled()) return;
    EnableFontBox(false);
    Assign(QStringLiteral("1"));
}

void KxDrawFontDialog::OnIsonorm()
{
    const kxw::Wnd* radio = GetDlgItem(kIsonorm);
    if (!radio || !radio->IsWindowEnabled()) return;
    EnableFontBox(false);
    Assign(QStringLiteral("2"));
}

void KxDrawFontDialog::OnOtherFile()
{
    const kxw::Wnd* radio = GetDlgItem(kOtherFile);
    const int slot = SelectedSlot();
    // Without a selected slot there is no assignment to inspect, so this leaves before the font
    // box is disabled.
    if (!radio || !radio->IsWindowEnabled() || slot < 0) return;
    EnableFontBox(false);
    // A user-defined file stays; a device font or one of the two standard files becomes SCRIP3.DAT.
    if (m_assignments.GetFontType(slot) <= 2) m_assignments.SetFontName(slot, QStringLiteral("3"));
    UpdateControls();
}

void KxDrawFontDialog::OnMore()
{
    const int slot = SelectedSlot();
    const kxw::Wnd* button = GetDlgItem(kMore);
    if (!m_bOtherFiles || slot < 0 || !button) return;
    std::array<int, KxMoreDialog::kFiles> available{};
    int preselected = 0;
    for (int i = 0; i < KxMoreDialog::kFiles; ++i) {
        // Array index i stands for file i + 3, so index 0 is SCRIP3.DAT.
        available[size_t(i)] = m_assignments.IsFileFound(i + 3);
        if (available[size_t(i)] && preselected == 0) preselected = i + 3;
    }
    // The slot's own file takes precedence over the first one found: with files 4 and 7 present, 4
    // is proposed, but a slot that already uses 7 proposes 7.
    const int current = int(m_assignments.GetFontType(slot));
    if (current >= 3 && available[size_t(current - 3)]) preselected = current;
    const QPoint corner = button->GetWindowRect().topLeft();
    KxMoreDialog more(corner.x(), corner.y(), this);
    more.SetAvailable(available);
    more.SetSelection(preselected);
    CheckRadio(kOtherFile);
    if (more.DoModal() != IDOK) return;
    m_assignments.SetFontName(slot, kxw::Format(QStringLiteral("%d"), more.GetSelection()));
    // The new number is already assigned and is at least 3, so OnOtherFile keeps it and just
    // disables the font box and refreshes the controls.
    OnOtherFile();
}

void KxDrawFontDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    UpdateControls();
}

void KxDrawFontDialog::UpdateControls()
{
    const int slot = SelectedSlot();
    if (slot < 0) return;
    const unsigned type = m_assignments.GetFontType(slot);
    // The box is loaded from the assignment only when another slot is selected. Loading it on each
    // call would overwrite the face that the user has just typed or picked.
    if (slot != m_nLastRow) {
        EnableFontBox(type == 0);
        if (type == 0) m_fontBox.SetTheText(m_assignments.GetFontName(slot), 0);
        m_nLastRow = slot;
    }
    const QString face = m_fontBox.GetTheText();
    // Stores an edited face for device font slots only, so text left in the disabled box cannot
    // replace a file assignment. A change of case alone is not stored.
    if (type == 0 && face.compare(m_strLastFace, Qt::CaseInsensitive) != 0) {
        m_strLastFace = face;
        m_assignments.SetFontName(slot, face);
    }
    const int radio = type == 0 ? kDeviceFont : type == 1 ? kDin : type == 2 ? kIsonorm : kOtherFile;
    CheckRadio(radio);
    for (int id : {kOtherFile, kMore, kFileLabel})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(m_bOtherFiles != 0);
    // Type 5 shows SCRIP5.DAT; types below 3 clear the label.
    SetDlgItemText(kFileLabel, type >= 3 ? kxw::Format(QStringLiteral("SCRIP%d.DAT"), int(type)) : QString());
    const QString shown = m_assignments.GetFontName(slot);
    // Two slots with the same assignment have the same preview, so moving between them needs no
    // repaint.
    if (shown.compare(m_strShown, Qt::CaseInsensitive) == 0) return;
    m_strShown = shown;
    Invalidate();
}

void KxDrawFontDialog::OnOK()
{
    KxDialogFeedback feedback(this);
    // The other handlers change m_assignments without calling SaveFonts; that happens here.
    m_assignments.SaveFonts(feedback);
    EndDialog(IDOK);
}

QString KxDrawFontDialog::SampleText()
{
    return QStringLiteral("Aa...ZzÄä123");
}

void KxDrawFontDialog::DrawVectorSample(kxw::DC& dc, KxDrawFont& font, const QPoint& topCentre, int height)
{
    font.SetDC(&dc);
    font.DrawTextW(topCentre, QSize(height, height), SampleText(), 0.0, kxdrawfontdialog::kTopCentre);
    // The font object outlives the drawing context, which is local to PaintPreview, so it must not
    // keep the pointer.
    font.SetDC(nullptr);
}

QFont KxDrawFontDialog::SampleFont(const QString& face, int height)
{
    // The sample's characters take about half the frame, so that the sample fits the frame's width too.
    QFont font(face);
    // Qt needs a pixel size above 0, so a frame one pixel high still gets 1; a height of 40 gives
    // 20.
    font.setPixelSize(std::max(1, height / 2));
    font.setWeight(QFont::Normal);
    return font;
}

void KxDrawFontDialog::PaintPreview(QPainter& painter)
{
    const kxw::Wnd* frame = GetDlgItem(kPreview);
    const int slot = SelectedSlot();
    if (!frame || !m_pFont || slot < 0) return;
    // The painter works in client coordinates, while the frame reports its place on the screen.
    const QRect box = ScreenToClient(frame->GetWindowRect());
    if (box.isEmpty()) return;
    painter.save();
    painter.setClipRect(box);
    // Clears the previous sample, which would otherwise show through the new one.
    painter.fillRect(box, GetWidget()->palette().button());
    const unsigned type = m_assignments.GetFontType(slot);
    const int height = box.height();
    if (type > 0) {
        // A box 58 high gives h = 31 and a pen 31 / 10 + 1 = 4 wide; the text starts 58 / 4 = 14
        // below the top edge. The added 1 keeps the pen from reaching width 0.
        const int h = int(height * 0.75 / 1.38);
        kxw::DC dc(&painter);
        const QPen oldPen = dc.SelectPen(QPen(Qt::black, h / 10 + 1));
        kxw::Trace(QStringLiteral("DrawFontDialog.OnPaint: Thickness=%d m_pFont=%d"), h / 10 + 1, 1);
        // The one font object serves all slots, so it receives the slot's current assignment at
        // each paint.
        m_pFont->SetSlot(slot, m_assignments.GetFontName(slot));
        m_pFont->SetFontType(slot);
        kxw::Trace(QStringLiteral("DrawFontDialog.OnPaint: After SetFontType"));
        DrawVectorSample(dc, *m_pFont, QPoint(box.center().x(), box.top() + height / 4), h);
        kxw::Trace(QStringLiteral("DrawFontDialog.OnPaint: Type=%d"), int(type));
        dc.SelectPen(oldPen);
    } else {
        // For a device font the face comes from the font box, which UpdateControls loads when the
        // slot changes.
        painter.setFont(KxDrawFontDialog::SampleFont(m_fontBox.GetTheText(), height));
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, SampleText());
    }
    painter.restore();
}
