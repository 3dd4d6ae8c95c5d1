#pragma once
// KxArrayDialog: the base of the project view's hidden click tools (joining, dividing and rounding polylines,
// polar and follow distances, station and offset, areas and the polygon selections). It keeps the ordered list of
// the point indices the user picked in the project's point store and records every change of that list in its own
// undo memory (KxArrayUndo), one undo step per change. The list and the memory are made on first use. The cursor
// position (plan metres, x east, y north; unset = 1e100) is the last one the view reported: the tools draw their
// rubber band to it.
//
// Each tool is a modeless task on the hidden 10 x 10 template kTemplateId, never shown; its prompts and readings are
// its result text, which the view shows in its status line. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "geometry/KxPoint.h"

#include <cstdint>
#include <memory>

class KxArrayUndo;
class KxUIntArray;
class KxUndoMemory;

class KxArrayDialog : public KxTaskDialog
{
public:
    /// The hidden template of every click tool.
    static constexpr unsigned kTemplateId = 10820;

    KxArrayDialog(unsigned templateId, kxw::Wnd* owner);
    ~KxArrayDialog() override;

    // ---- The point-index list ----------------------------------------------------------------------------------

    /// The list, made empty on the first call.
    KxUIntArray* GetArray();
    /// The undo memory over the list (group size 100), made on the first call once the list exists; else null.
    KxUndoMemory* GetUndo();
    std::int64_t GetSize() const;
    /// Entry i; -1 without a list or beyond its end.
    std::int64_t GetAt(std::int64_t i) const;
    /// Replaces entry i; nothing when v is already there or i lies outside the list.
    void SetAt(std::int64_t i, std::int64_t v);
    void Add(std::int64_t v);
    /// Inserts v before entry i (at the end for i at or beyond the size).
    void InsertAt(std::int64_t i, std::int64_t v);
    /// Removes entry i; nothing outside the list.
    void RemoveAt(std::int64_t i);
    /// Empties the list; nothing when it is empty.
    void RemoveAll();
    int CanUndo() const;
    int CanRedo() const;
    /// One change undone (redone): the position where the list changed; -1 without memory or without a step.
    std::int64_t Undo();
    std::int64_t Redo();

    const KxPoint& GetCursor() const { return m_ptCursor; }

protected:
    /// The undo memory as its own class (made as GetUndo makes it).
    KxArrayUndo* Recorder();
    /// The dotted pen of rubber bands and closing segments, one pixel wide, in the view's colour (0x00BBGGRR).
    static void SelectDottedPen(kxw::DC* dc, std::uint32_t colour);
    /// The point's plan position when it has one (validity bits 1 and 2); else unset.
    KxPoint PointPosition(std::int64_t index) const;
    /// Creates the hidden window and hides it.
    void CreateHidden(kxw::Wnd* owner);

    KxPoint m_ptCursor;

private:
    std::unique_ptr<KxUIntArray> m_pArray;
    std::unique_ptr<KxArrayUndo> m_pUndo;
};
