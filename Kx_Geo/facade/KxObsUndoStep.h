#pragma once
// KxObsUndoStep: the data of the record the geodetic part saves into the project's undo memory for one group of
// the observations' undo log: the group, and while it stands undone the log's records taken out and what puts
// the stations back on redo.

#include "api/KxCoorUndoData.h"
#include "obs/KxObsUndoLog.h"

#include <vector>

class KxObsUndoStep : public KxCoorUndoData
{
public:
    explicit KxObsUndoStep(int group) : m_group(group) {}

    int GetGroup() const { return m_group; }
    std::vector<KxObsUndoRecord>& Taken() { return m_taken; }
    std::vector<KxObsUndoRecord>& Redo() { return m_redo; }

private:
    int m_group;
    std::vector<KxObsUndoRecord> m_taken;
    std::vector<KxObsUndoRecord> m_redo;
};
