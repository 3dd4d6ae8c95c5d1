#include "sheet/ui/KxNoteFileDialog.h"

#include "framework/ui/KxSizeBand.h"
#include "platform/KxCtrl.h"

#include <QFontMetrics>
#include <QWidget>

#include <vector>

namespace kxnotefiledialog
{
/// The least height the window grows by for the note (dialog units): the height of the encoding row.
constexpr int kRowDlu = 19;
constexpr unsigned kEncodingBox = 1161;
constexpr unsigned kEncodingLabel = 1162;
constexpr int kEncodingBand = 6;
/// Height limit of the text measure (pixels).
constexpr int kUnbounded = 10000;
} // namespace kxnotefiledialog

KxNoteFileDialog::~KxNoteFileDialog() = default;

void KxNoteFileDialog::CreateNote(int id, const QString& text)
{
    using namespace kxnotefiledialog;
    kxw::Ctrl* row = GetDlgItem(kEncodingBox);
    if (!row) return;
    QRect box = ScreenToClient(row->GetWindowRect());
    kxw::Ctrl* label = GetDlgItem(kEncodingLabel);
    if (label && m_Encoding < 0) box.setLeft(ScreenToClient(label->GetWindowRect()).left());
    box.setHeight(yPixel(kRowDlu - 2));
    m_pNote = std::make_unique<kxw::Static>();
    if (!m_pNote->CreateCtrl(kxw::ws::Child | kxw::ws::Visible, box, this, id, text)) return;
    m_pNote->SetFont(GetFont());
    const int needed = QFontMetrics(m_pNote->GetWidget()->font())
                           .boundingRect(QRect(0, 0, box.width(), kUnbounded), Qt::TextWordWrap, text)
                           .height();
    int rowDlu = kRowDlu;
    while (yPixel(rowDlu - 2) < needed) ++rowDlu;
    box.setHeight(yPixel(rowDlu - 2));
    m_pNote->MoveWindow(box, false);
    AddControl(m_pNote.get());
    SetResizingCtrl(kEncodingBand, kEncodingBox, m_pNote.get());
    // The band read the encoding box's rectangle when the dialog was initialised: the note keeps its own.
    KxSizeBand* band = m_sizeBands.GetBand(kEncodingBand);
    const std::vector<KxSizeBand::Entry>& entries = band->GetEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (band->FindWindow(entries[i]) == m_pNote.get()) band->SetEntryRect(static_cast<int>(i), box);
    GrowForRow(rowDlu);
}
