#pragma once
// KxCoorUndoData: the data of a record that a part of the project saves in the project's undo memory when the
// memory cannot know its type (the observations' records, kinds 30 to 36). The memory releases it by deleting
// it, so that the data goes with the project even after the part that made it is gone.

class KxCoorUndoData
{
public:
    KxCoorUndoData() = default;
    virtual ~KxCoorUndoData() = default;
    KxCoorUndoData(const KxCoorUndoData&) = delete;
    KxCoorUndoData& operator=(const KxCoorUndoData&) = delete;
};
