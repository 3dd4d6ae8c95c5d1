#pragma once
// KxRecordEvents: the factory of the editor engine's macro events: an empty event by type code, or the event
// that a line of a macro file describes (the classes are tried in the engine's fixed order; the first whose
// keyword equals the line's first field wins). The caller owns what it gets.
//
// A replace-by-table event names a table file; when that is missing, shorter than two bytes or without a pair
// (KxTableRepEvent::CheckTable: message 1945 or 2246 to the feedback handed in), the error counter grows by one
// and the event is still returned.
//
// UI thread only.

#include <QString>
#include <memory>

class KxFeedback;
class KxRecordEvent;

class KxRecordEvents
{
public:
    /// An empty event of the class with the type code; null for any other code.
    static std::unique_ptr<KxRecordEvent> AllocRecordEvent(int code);
    /// The event of a text line, or null when no class accepts it. mainFile: the macro file (resolves and
    /// checks the file names inside the event); errors (may be null) counts the events whose data is missing.
    static std::unique_ptr<KxRecordEvent> ParseRecordEvent(const QString& line, int* errors, const QString& mainFile,
                                                           KxFeedback& feedback);
};
