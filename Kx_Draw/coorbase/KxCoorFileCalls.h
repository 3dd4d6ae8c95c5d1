#pragma once
// KxCoorFileCalls: what the point and line files of the project database ask of the rest of the database: the point
// store, the project's name from a file path, emptying the undo memory, the view lock, the precision check and the
// unique point names. The database hands the same calls to both.

#include <QString>
#include <functional>

class KxFeedback;
class KxPointArray;

struct KxCoorFileCalls
{
    /// The point store, made when there is none.
    std::function<KxPointArray*()> pointArray;
    /// KxProject::SetNameExt.
    std::function<void(const QString&, int, int)> setNameExt;
    /// Empties the undo memory, asking first (KxProject::ClearUndo); 0 when the operation must not run.
    std::function<int(KxFeedback&)> clearUndo;
    std::function<void(int)> lockView;
    /// 1 when the coordinates fit the project's precision mode, else 0 and the message.
    std::function<int(QString*)> checkPrecision;
    /// KxProject::NeedUniquePointNames.
    std::function<int(KxFeedback&)> needUniquePointNames;
};
