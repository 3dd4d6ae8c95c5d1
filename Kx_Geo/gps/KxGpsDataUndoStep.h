#pragma once
// KxGpsDataUndoStep: the data of the record the geodetic part saves into the project's undo memory for one group
// of the GNSS data's undo log (kinds 34 to 36): the group, and while it stands undone the log's records taken
// out and what puts the data back on redo.

#include "api/KxCoorUndoData.h"
#include "gps/KxGpsDataUndo.h"

#include <vector>

class KxGpsDataUndoStep : public KxCoorUndoData
{
public:
    explicit KxGpsDataUndoStep(int group) : m_group(group) {}

    int GetGroup() const { return m_group; }
    std::vector<KxGpsUndoRecord>& Taken() { return m_taken; }
    std::vector<KxGpsUndoRecord>& Redo() { return m_redo; }

private:
    int m_group;
    std::vector<KxGpsUndoRecord> m_taken;
    std::vector<KxGpsUndoRecord> m_redo;
};
