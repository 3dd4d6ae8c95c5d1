#pragma once
// KxCoorProjectUndo: the project undo of the project database: the undo memory (KxCoorUndo, made when first
// needed), undoing and redoing its groups, the modified marks of the record kinds and of the document's title.
// It works on the undo memory and the document link of the project's store; what it needs of the rest of the
// database (making the memory, clearing the activation, saving before the memory is emptied) it is handed.

#include <cstdint>
#include <functional>
#include <memory>

class KxCoorDocLink;
class KxCoorUndo;
class KxFeedback;

class KxCoorProjectUndo
{
public:
    /// What the undo asks of the rest of the database.
    struct Calls
    {
        /// A new, empty undo memory of the database.
        std::function<std::unique_ptr<KxCoorUndo>()> makeUndo;
        /// Clears the active item (before an undo or redo step).
        std::function<void()> clearActivated;
    };

    /// undo: the store's undo memory; doc: the store's document link (null for a standalone database).
    KxCoorProjectUndo(std::unique_ptr<KxCoorUndo>& undo, KxCoorDocLink* const& doc, Calls calls);
    KxCoorProjectUndo(const KxCoorProjectUndo&) = delete;
    KxCoorProjectUndo& operator=(const KxCoorProjectUndo&) = delete;

    /// The undo memory, made on first use (group size 4000).
    KxCoorUndo* GetUndo();
    int CanUndo() const;
    int CanRedo() const;
    /// Clears the activation and undoes (redoes) the last (next) step: -1 nothing to show, 0 polylines or models
    /// changed, 1 point names changed, 2 and more the point result - 2 changed.
    std::int64_t Undo();
    std::int64_t Redo();
    /// Marks the record kinds modified (1) or saved (0); the memory is made when needed.
    void SetModified(int modified, const int* kinds, int n);
    /// SetModified with the kinds of the points and polylines (1 to 17 and 46).
    void SetModifiedL(int modified);
    /// 1 when a change of the kinds is not saved; 0 without undo memory.
    int GetModified(const int* kinds, int n) const;
    /// Lets the document refresh the modified mark of its title.
    void UpdateTitleModified();
    /// Empties the undo memory before an operation that cannot be undone, asking first when there are changes
    /// to undo ("&Weiter", "&Speichern", "&Abbrechen"; saving through saveModified, 1 when the project may go on);
    /// 0 when the memory was kept.
    int ClearUndo(KxFeedback& feedback, const std::function<int(KxFeedback&)>& saveModified);

private:
    std::unique_ptr<KxCoorUndo>& m_pUndo;
    KxCoorDocLink* const& m_pDoc;
    Calls m_calls;
};
