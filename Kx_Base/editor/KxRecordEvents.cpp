/*
 * Turns type codes and macro lines into event objects. ParseRecordEvent walks a fixed list of
 * codes, has AllocRecordEvent make an empty event for each and returns the first that accepts the
 * line; refused events are destroyed on the way. Each code in the list needs a case in the switch,
 * because the parser uses the new event without a null test.
 */
#include "editor/KxRecordEvents.h"

#include "editor/KxAlignEvent.h"
#include "editor/KxAutoInsertEvent.h"
#include "editor/KxBCharEvent.h"
#include "editor/KxColCalcEvent.h"
#include "editor/KxColFormEvent.h"
#include "editor/KxColSumEvent.h"
#include "editor/KxColWriteEvent.h"
#include "editor/KxFindEvent.h"
#include "editor/KxGotoSelectedLineEvent.h"
#include "editor/KxLine2Event.h"
#include "editor/KxLineBreakEvent.h"
#include "editor/KxLineSelectEvent.h"
#include "editor/KxReplEvent.h"
#include "editor/KxSortEvent.h"
#include "editor/KxTableRepEvent.h"
#include "editor/KxUmfEvent.h"
#include "editor/KxXCharEvent.h"
#include "utilities/KxFeedback.h"

#include <array>

namespace KxRecordEventsParts
{
/// The type codes in the order in which a line is tried.
constexpr std::array<int, 17> kParseOrder = {KxFindEvent::kType,
                                             KxReplEvent::kType,
                                             KxBCharEvent::kType,
                                             KxXCharEvent::kType,
                                             KxAlignEvent::kType,
                                             KxTableRepEvent::kType,
                                             KxColWriteEvent::kType,
                                             KxColFormEvent::kType,
                                             KxColCalcEvent::kType,
                                             KxColSumEvent::kType,
                                             KxSortEvent::kType,
                                             KxUmfEvent::kType,
                                             KxLineBreakEvent::kType,
                                             KxLineSelectEvent::kType,
                                             KxLine2Event::kType,
                                             KxAutoInsertEvent::kType,
                                             KxGotoSelectedLineEvent::kType};

} // namespace KxRecordEventsParts

std::unique_ptr<KxRecordEvent> KxRecordEvents::AllocRecordEvent(int code)
{
    // Two classes with the same kType would be duplicate case labels and stop the build, so the
    // codes of these classes stay distinct.
    switch (code) {
    case KxFindEvent::kType:
        return std::make_unique<KxFindEvent>();
    case KxReplEvent::kType:
        return std::make_unique<KxReplEvent>();
    case KxTableRepEvent::kType:
        return std::make_unique<KxTableRepEvent>();
    case KxSortEvent::kType:
        return std::make_unique<KxSortEvent>();
    case KxAlignEvent::kType:
        return std::make_unique<KxAlignEvent>();
    case KxColWriteEvent::kType:
        return std::make_unique<KxColWriteEvent>();
    case KxColFormEvent::kType:
        return std::make_unique<KxColFormEvent>();
    case KxColCalcEvent::kType:
        return std::make_unique<KxColCalcEvent>();
    case KxColSumEvent::kType:
        return std::make_unique<KxColSumEvent>();
    case KxBCharEvent::kType:
        return std::make_unique<KxBCharEvent>();
    case KxXCharEvent::kType:
        return std::make_unique<KxXCharEvent>();
    case KxUmfEvent::kType:
        return std::make_unique<KxUmfEvent>();
    case KxLineBreakEvent::kType:
        return std::make_unique<KxLineBreakEvent>();
    case KxLineSelectEvent::kType:
        return std::make_unique<KxLineSelectEvent>();
    case KxLine2Event::kType:
        return std::make_unique<KxLine2Event>();
    case KxAutoInsertEvent::kType:
        return std::make_unique<KxAutoInsertEvent>();
    case KxGotoSelectedLineEvent::kType:
        return std::make_unique<KxGotoSelectedLineEvent>();
    // The code is compared as a full int: 338, whose low byte is 82, does not match KxReplEvent
    // and is not cut down to it.
    default:
        return nullptr;
    }
}

std::unique_ptr<KxRecordEvent> KxRecordEvents::ParseRecordEvent(const QString& line, int* errors,
                                                                const QString& mainFile, KxFeedback& feedback)
{
    for (int code : KxRecordEventsParts::kParseOrder) {
        // Every attempt starts with a new event, so fields left by a failed Parse cannot reach the
        // event that is returned.
        std::unique_ptr<KxRecordEvent> event = AllocRecordEvent(code);
        // Set before Parse, so that the macro file is known while the line's fields are taken in.
        event->SetMainFile(mainFile);
        if (!event->Parse(line)) continue;
        // The cast holds because the code has just chosen the class. CheckTable stands before the
        // test of errors, so it runs and can report even when the caller passes null; only the
        // counting is then left out.
        if (code == KxTableRepEvent::kType && !static_cast<const KxTableRepEvent&>(*event).CheckTable(feedback) &&
            errors)
            ++*errors;
        return event;
    }
    // Reached when all classes have refused the line; the error counter is unchanged then.
    return nullptr;
}
