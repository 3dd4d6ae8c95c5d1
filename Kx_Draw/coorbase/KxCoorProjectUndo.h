#pragma once
// KxCoorProjectUndo: the project undo of the project database: the undo memory (KxCoorUndo, made when first
// needed), undoing and redoing its groups and the modified mark of the document's title.

#include <memory>

class KxCoorBase;
class KxCoorUndo;
class KxFeedback;

class KxCoorProjectUndo
{
public:
    explicit KxCoorProjectUndo(KxCoorBase& base);

    /// The undo memory, made on first use (group size 4000).
    KxCoorUndo* GetUndo();
    int CanUndo() const;
    int CanRedo() const;
    /// Clears the activation and undoes (redoes) the last (next) step: -1 nothing to show, 0 polylines or models
    /// changed, 1 point names changed, 2 and more the point result - 2 changed.
    std::int64_t Undo();
    std::int64_t Redo();
    /// SetModified with the kinds of the points and polylines (1 to 17 and 46).
    void SetModifiedL(int modified);
    /// Lets the document refresh the modified mark of its title.
    void UpdateTitleModified();

protected:
    ~KxCoorProjectUndo();
    std::unique_ptr<KxCoorUndo> m_pUndo;

private:
    friend class KxCoorBase;
    KxCoorBase& m_base;
};
