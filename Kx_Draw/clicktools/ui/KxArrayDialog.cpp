// KxArrayDialog: the point-index list of the click tools with its undo records.

#include "clicktools/ui/KxArrayDialog.h"

#include "clicktools/KxArrayUndo.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include <QPen>
#include <algorithm>
#include <vector>

namespace kxarraydialog
{
/// The group size of the list's undo memory.
constexpr std::int64_t kGroupSize = 100;
} // namespace kxarraydialog

// Keeps the list of picked points and logs every edit made through its methods so that it can be
// undone. Each editing method follows the same pattern: fetch the list with GetArray, change it,
// then hand Recorder the position, the number of entries removed and inserted, and the values
// concerned. The order matters, because Recorder yields no memory until the list exists. Edits
// made directly on the array from GetArray are not recorded by this class.
KxArrayDialog::KxArrayDialog(unsigned templateId, kxw::Wnd* owner) : KxTaskDialog(templateId, owner) {}

KxArrayDialog::~KxArrayDialog()
{
    // The memory points at the list: it goes first.
    m_pUndo.reset();
    m_pArray.reset();
}

void KxArrayDialog::CreateHidden(kxw::Wnd* owner)
{
    if (Create(kTemplateId, owner)) ShowWindow(kxm::SW_HIDE);
}

KxUIntArray* KxArrayDialog::GetArray()
{
    // Made on demand, so a tool that is never clicked holds no list, and GetSize and GetAt cope
    // with its absence.
    if (!m_pArray) m_pArray = std::make_unique<KxUIntArray>();
    return m_pArray.get();
}

KxArrayUndo* KxArrayDialog::Recorder()
{
    // The memory keeps a pointer to the list, so it can be made only after the list. Without a
    // list the result is null.
    if (!m_pUndo && m_pArray) {
        m_pUndo = std::make_unique<KxArrayUndo>(m_pArray.get());
        m_pUndo->SetGroupSize(kxarraydialog::kGroupSize);
    }
    return m_pUndo.get();
}

KxUndoMemory* KxArrayDialog::GetUndo()
{
    return Recorder();
}

std::int64_t KxArrayDialog::GetSize() const
{
    return m_pArray ? m_pArray->GetSize() : 0;
}

std::int64_t KxArrayDialog::GetAt(std::int64_t i) const
{
    // Because -1 also stands for "no such entry", a stored -1 looks the same to the caller;
    // PointPosition treats both as a point without position.
    if (!m_pArray || i < 0 || i >= m_pArray->GetSize()) return -1;
    return static_cast<std::int64_t>(m_pArray->GetAt(i));
}

void KxArrayDialog::SetAt(std::int64_t i, std::int64_t v)
{
    KxUIntArray* list = GetArray();
    if (i < 0 || i >= list->GetSize()) return;
    const std::uint64_t old = list->GetAt(i);
    // Writing the same value leaves no undo step, so undo never appears to do nothing after such a
    // call.
    if (old == static_cast<std::uint64_t>(v)) return;
    list->SetAt(i, static_cast<std::uint64_t>(v));
    Recorder()->SaveChange(i, 1, 1, &old, 1);
}

void KxArrayDialog::Add(std::int64_t v)
{
    KxUIntArray* list = GetArray();
    const std::int64_t position = list->GetSize();
    const auto value = static_cast<std::uint64_t>(v);
    list->Add(value);
    Recorder()->SaveChange(position, 0, 1, &value, 1);
}

void KxArrayDialog::InsertAt(std::int64_t i, std::int64_t v)
{
    KxUIntArray* list = GetArray();
    if (i < 0) return;
    // The clamped position is used for both list and record: inserting at 10 into three entries
    // stores 3, and undo finds the entry there.
    const std::int64_t position = std::min(i, list->GetSize());
    const auto value = static_cast<std::uint64_t>(v);
    list->InsertAt(position, value);
    Recorder()->SaveChange(position, 0, 1, &value, 1);
}

void KxArrayDialog::RemoveAt(std::int64_t i)
{
    KxUIntArray* list = GetArray();
    if (i < 0 || i >= list->GetSize()) return;
    const std::uint64_t removed = list->GetAt(i);
    list->RemoveAt(i);
    Recorder()->SaveChange(i, 1, 0, &removed, 1);
}

void KxArrayDialog::RemoveAll()
{
    KxUIntArray* list = GetArray();
    const std::int64_t n = list->GetSize();
    if (n == 0) return;
    // The entries are copied before the list is emptied, since the record needs their old values.
    // All of them go into one step, so one undo brings the whole list back.
    std::vector<std::uint64_t> removed(list->GetData(), list->GetData() + n);
    list->RemoveAll();
    Recorder()->SaveChange(0, n, 0, removed.data(), n);
}

int KxArrayDialog::CanUndo() const
{
    return m_pUndo ? m_pUndo->CanUndo() : 0;
}

int KxArrayDialog::CanRedo() const
{
    return m_pUndo ? m_pUndo->CanRedo() : 0;
}

std::int64_t KxArrayDialog::Undo()
{
    // Undoing does not create the memory: without a recorded change there is nothing to take back.
    return m_pUndo ? m_pUndo->Undo() : -1;
}

std::int64_t KxArrayDialog::Redo()
{
    return m_pUndo ? m_pUndo->Redo() : -1;
}

void KxArrayDialog::SelectDottedPen(kxw::DC* dc, std::uint32_t colour)
{
    QPen pen(kxw::ColorFromRef(colour));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    // The pen stays selected in the device context; a caller that needs the earlier one must save
    // it first and select it again.
    dc->SelectPen(pen);
}

KxPoint KxArrayDialog::PointPosition(std::int64_t index) const
{
    if (!m_pBase || index < 0 || index >= m_pBase->GetPointCount()) return KxPoint();
    const std::uint32_t validity = m_pBase->GetPointValidity(index);
    // Both position bits must be set. A point with only one of them counts as having no position,
    // so no half-known coordinate reaches a drawing or a polygon.
    if ((validity & KxPointArray::kPosition) != KxPointArray::kPosition) return KxPoint();
    return m_pBase->GetPoint(index);
}
