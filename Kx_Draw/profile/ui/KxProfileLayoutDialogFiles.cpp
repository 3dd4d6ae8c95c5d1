// KxProfileLayoutDialog: standard values and layout files, the additions layer and the alignment dialog.

#include "profile/ui/KxProfileLayoutDialog.h"

#include "api/KxProfParam.h"
#include "api/KxProfileLayoutSample.h"
#include "drawing/KxDrawBase.h"
#include "files/ui/KxFileDialog.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "profile/ui/KxProfileAddonDialog.h"
#include "profile/ui/KxProfileLayoutTexts.h"
#include "sheet/KxDrawSheet.h"

#include <QFile>
#include <QFileInfo>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>
#include <algorithm>

namespace kxprofilelayoutfiles
{
// Both limits are inclusive, and BandOfRecord tests them for either record form. A record naming
// band 21 or item 47 therefore counts as no band record and can't raise the band count of a file.
constexpr int kMaxBands = 20;
constexpr int kBandItems = 46;
/// The background of the layer area (COLORREF of the window face).
constexpr std::uint32_t kWindowFace = 0x00F0F0F0u;
/// The alignment dialog opens this many pixels right of and below the top-left corner of "&Laden...".
constexpr int kAddonOffset = 2;

/// A press on the layer area chooses the layer (the area is a label, which hands no press to the dialog).
class LayerAreaPress : public QObject
{
public:
    LayerAreaPress(QObject* parent, KxProfileLayoutDialog* dialog) : QObject(parent), m_dialog(dialog) {}
    // Swallows a press of any mouse button by returning true, but only the left one opens the
    // layer choice. Every other event goes on to the base class, so the label still paints and
    // resizes as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress) return QObject::eventFilter(watched, event);
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) m_dialog->ChooseLayer();
        return true;
    }

private:
    // Not owned. The filter lives as long as the label it is parented to, so the dialog has to
    // stay alive as long as that label can receive presses.
    KxProfileLayoutDialog* m_dialog;
};

/// The band a record of the layout file names (0 for none): "RH<band>-<item>|value", or an older fixed-column
/// record whose three characters after "R" are band x 100 + item.
int BandOfRecord(const QString& line)
{
    // The length test comes first because the form test below reads line[1].
    if (line.size() < 2 || line[0].toUpper() != u'R') return 0;
    int band = 0;
    int item = 0;
    const qsizetype bars = line.count(u'|');
    // "RH3-12|0.5" has its dash at 3 and its bar at 6, so the band is the text "3", the item is
    // "12" and the result is 3.
    if (bars == 1 && line[1].toUpper() == u'H') {
        const qsizetype dash = line.indexOf(u'-');
        const qsizetype bar = line.indexOf(u'|');
        // A dash behind the bar belongs to the value, as in "RH3|-5", and does not separate band
        // and item. A missing dash gives -1 and is caught by the same test.
        if (dash < 2 || dash > bar) return 0;
        band = line.mid(2, dash - 2).toInt();
        item = line.mid(dash + 1, bar - dash - 1).toInt();
    } else if (bars == 0 && line.size() > 3) {
        // Only the three characters after "R" count: "R312" followed by anything without a bar
        // gives 312, hence band 3 and item 12. Text that is no number converts to 0 and is dropped
        // by the next line.
        const int number = line.mid(1, 3).toInt();
        if (number <= 100) return 0;
        band = number / 100;
        item = number % 100;
    }
    // A line that fits neither form arrives here with band 0 and is rejected together with the
    // values out of range.
    return band >= 1 && band <= kMaxBands && item >= 1 && item <= kBandItems ? band : 0;
}

/// The band count of a layout file (at least 1); -1 when it does not open.
int FileBandCount(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    // Starting at 1 keeps a readable file without any band record, even an empty one, apart from
    // the -1 of a file that does not open.
    int count = 1;
    QTextStream in(&file);
    while (!in.atEnd())
        count = std::max(count, BandOfRecord(in.readLine()));
    return count;
}
} // namespace kxprofilelayoutfiles

// Goes back to the standard values. The file flag is cleared before the values are refreshed, and
// the additions taken from the file are freed before the preview is drawn again, so the preview
// finds no element lists of the file.
void KxProfileLayoutDialog::OnStandard()
{
    if (!m_bReady) return;
    m_bReset = 1;
    EnsureLayout();
    m_nFromFile = 0;
    RefreshParameterValues();
    OnSelectRow();
    FreeFileAdditions();
    UpdatePreview(0);
}

// Reads the remembered layout file again instead of relying on an earlier load. If that fails, the
// flag, the radio buttons and the values stay as they are.
void KxProfileLayoutDialog::OnFromFile()
{
    if (!m_bReady || !LoadLayoutFile(m_strLayoutFile)) return;
    m_nFromFile = 1;
    CheckRadioButton(kStandardRadio, kFromFileRadio, kFromFileRadio);
    RefreshParameterValues();
    UpdatePreview(0);
}

// Lets the user choose a layout file and switches the dialog to it. Cancelling or a file that
// can't be loaded only refreshes the preview; the radio buttons and the source flag change after a
// successful load.
void KxProfileLayoutDialog::OnLoad()
{
    if (!m_bReady) return;
    const QString filter = kxproflayout::Text(kxproflayout::kLayoutFilter);
    KxFileDialog dialog(1, QString(), m_strLayoutFile, KxFileDialog::kFileMustExist, filter, this);
    dialog.m_pTitle = kxproflayout::Text(kxproflayout::kLoadTitle);
    dialog.SetHelpID(kTemplateId);
    if (QFileInfo(m_strLayoutFile).suffix().compare(QStringLiteral("PRM"), Qt::CaseInsensitive) == 0)
        dialog.m_nFilterIndex = 1;
    if (dialog.DoModal() != IDOK) {
        UpdatePreview(1);
        return;
    }
    m_bReset = 1;
    if (!LoadLayoutFile(dialog.GetPathName())) {
        UpdatePreview(1);
        return;
    }
    // Takes the current entries of the controls into the members first, because the
    // UpdateData(false) at the end writes the members back and would otherwise undo what the user
    // has typed.
    UpdateData(true);
    if (!m_nFromFile) m_nFromFile = 1;
    ShowFileRadio();
    CheckRadioButton(kStandardRadio, kFromFileRadio, kFromFileRadio);
    RefreshParameterValues();
    OnSelectRow();
    UpdateData(false);
    UpdatePreview(1);
}

// Returns 0 before anything is changed when the file does not open or there is no layout, so
// callers can go on with the old state. After that point the file name, the band count and all
// three lists of additions are replaced.
int KxProfileLayoutDialog::LoadLayoutFile(const QString& fileName)
{
    const int bands = kxprofilelayoutfiles::FileBandCount(fileName);
    if (bands < 0 || !m_pLayout) return 0;
    m_strLayoutFile = fileName;
    m_pLayout->SetFileName(fileName, 1);
    m_pLayout->SetProfPar(bands);
    if (GetBandCount() != bands) {
        auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kBandCountBox));
        // The exact search keeps a count of 1 from matching an entry such as "10". When the box
        // has no entry for the count, the selection stays and OnBandCountChanged is not called.
        const int entry = box ? box->FindStringExact(-1, QString::number(bands)) : -1;
        if (box && entry >= 0) {
            box->SetCurSel(entry);
            OnBandCountChanged();
        }
    }
    // Sections are numbered from 1, the list slots from 0. Each section is read into a temporary
    // sheet of its own that ends with the pass, which is why the member keeps a copy of the
    // elements. The old list of the slot is deleted first, as overwriting the pointer would leak
    // it.
    for (int section = 1; section <= 3; ++section) {
        KxDrawSheet additions(10.0, 10.0, m_pSheet ? m_pSheet->GetData() : nullptr, kSheetSitePlan, QString());
        KxProfParam::LoadMetaFile(fileName, &additions, section, m_strLayer, Feedback());
        KxDrawBase::DeleteDrawItems(m_pFileAdditions[section - 1], 1);
        m_pFileAdditions[section - 1] = KxDrawBase::CopyElementList(additions.GetElements());
    }
    return 1;
}

void KxProfileLayoutDialog::FreeFileAdditions()
{
    // The loop variable is a reference to the pointer, so setting it to null empties the member
    // itself. Without that, the next LoadLayoutFile would delete the same list a second time.
    for (tagDRAWDESC*& additions : m_pFileAdditions) {
        KxDrawBase::DeleteDrawItems(additions, 1);
        additions = nullptr;
    }
}

void KxProfileLayoutDialog::ShowFileRadio()
{
    // A directory, a missing file or a file of zero bytes leaves the radio button disabled.
    const bool usable = QFileInfo(m_strLayoutFile).isFile() && QFileInfo(m_strLayoutFile).size() > 0;
    SetDlgItemText(kFromFileRadio, QFileInfo(m_strLayoutFile).fileName());
    if (kxw::Wnd* radio = GetDlgItem(kFromFileRadio)) radio->EnableWindow(usable);
}

// ---- The additions layer ----------------------------------------------------------------------------------------

void KxProfileLayoutDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The low word holds x and the high word y. The casts to short keep the sign, so 0xFFFE
    // becomes -2 and not 65534.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    const kxw::Wnd* area = GetDlgItem(kLayerArea);
    if (area && ScreenToClient(area->GetWindowRect()).contains(at)) ChooseLayer();
}

void KxProfileLayoutDialog::WatchLayerArea()
{
    kxw::Wnd* area = GetDlgItem(kLayerArea);
    QWidget* widget = area ? area->GetWidget() : nullptr;
    // The label is the parent of the filter and deletes it, so the dialog keeps no pointer to it.
    if (widget) widget->installEventFilter(new kxprofilelayoutfiles::LayerAreaPress(widget, this));
}

void KxProfileLayoutDialog::ChooseLayer()
{
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    if (!layers) return;
    layers->UpdateLayer(&m_strLayer, 1, Feedback());
    ShowLayerArea();
    UpdatePreview(0);
}

void KxProfileLayoutDialog::ShowLayerArea()
{
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    kxw::Wnd* area = GetDlgItem(kLayerArea);
    auto* label = area ? qobject_cast<QLabel*>(area->GetWidget()) : nullptr;
    // A label without an area would give a null pixmap, on which no painter can work.
    if (!layers || !label || label->width() <= 0 || label->height() <= 0) return;
    QPixmap picture(label->size());
    picture.fill(label->palette().color(QPalette::Window));
    QPainter painter(&picture);
    const QRect rect(QPoint(), label->size());
    // A layer the sheet knows is drawn with its own look on the sheet's background colour; for an
    // unknown name the plain name is written instead.
    if (layers->GetLayer(m_strLayer, 1))
        layers->UpdatePreview(&painter, rect, layers->GetBkColor(), m_strLayer);
    else
        painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, m_strLayer);
    // The painter has to be done with the pixmap before the label takes it over.
    painter.end();
    label->setPixmap(picture);
}

// ---- The alignment ----------------------------------------------------------------------------------------------

void KxProfileLayoutDialog::OnShowAxis()
{
    if (!m_bReady) return;
    m_bShowAxis = IsDlgButtonChecked(kShowAxisCheck) ? 1 : 0;
    OnLayoutTypeChanged();
}

void KxProfileLayoutDialog::OnParameters()
{
    if (!m_bReady) return;
    // One alignment dialog at a time: a second call brings the open one forward with a beep.
    if (m_pAddonDialog) {
        m_pAddonDialog->SetFocus();
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    const kxw::Wnd* anchor = GetDlgItem(kLoadButton);
    QPoint corner = anchor ? anchor->GetWindowRect().topLeft() : QPoint();
    corner += QPoint(kxprofilelayoutfiles::kAddonOffset, kxprofilelayoutfiles::kAddonOffset);
    m_pAddonDialog = std::make_unique<KxProfileAddonDialog>(GetParent(), this, m_pSheet, corner, m_pLayout);
    // Dropping an object without a window matters because the test above takes any non-null
    // pointer for an open dialog and would block further attempts.
    if (!m_pAddonDialog->GetSafeHwnd()) {
        m_pAddonDialog.reset();
        return;
    }
    // The new dialog takes the keys (Escape included) also where no window manager activates it.
    m_pAddonDialog->SetForegroundWindow();
}

// Moving the pointer empties m_pAddonDialog at once, so OnParameters can open a new dialog even
// while the ended one still waits for its deletion.
std::intptr_t KxProfileLayoutDialog::OnEndTaskDialog()
{
    // The alignment dialog's handler is still on the stack: it goes once the event loop runs again.
    m_pEndedAddon = std::move(m_pAddonDialog);
    DropLater(m_pEndedAddon);
    return 0;
}
