// The starting of the project view's click tools from the main view's task functions, registered in the project's
// dialog family under their class names (the division and joining of lines start through the view's starter,
// KxEditTaskStarter). Each tool is made on the project with the view as owner and the host's
// feedback; the dispatch makes it the running task under its command.

#include "api/KxTaskCall.h"
#include "clicktools/ui/KxAreaCalcDialog.h"
#include "clicktools/ui/KxAreaFreeDialog.h"
#include "clicktools/ui/KxAreaSelDialog.h"
#include "clicktools/ui/KxDistDialog.h"
#include "clicktools/ui/KxLineArcDialog.h"
#include "clicktools/ui/KxOffsetDialog.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "utilities/KxFeedback.h"

namespace kxclicktoolstarters
{
KxFeedback& FeedbackOf(const KxTaskCall& call)
{
    return call.feedback ? *call.feedback : KxFeedback::Default();
}

kxw::Wnd* ViewOf(const KxTaskCall& call)
{
    return static_cast<kxw::Wnd*>(call.view);
}

/// Registers the tool class under its name: made with (view, project, feedback) when the call has a project.
template <class Tool> void RegisterTool(const char* name)
{
    KxProjectDialogFamily::Register(QString::fromLatin1(name), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new Tool(ViewOf(call), call.project, FeedbackOf(call)) : nullptr;
    });
}
} // namespace kxclicktoolstarters

KXW_REGISTER_RESOURCES(KxClickToolStarters)
{
    using namespace kxclicktoolstarters;
    (void)r;
    RegisterTool<KxAreaCalcDialog>("KxAreaCalcDialog");
    RegisterTool<KxAreaSelDialog>("KxAreaSelDialog");
    RegisterTool<KxAreaFreeDialog>("KxAreaFreeDialog");
    RegisterTool<KxLineArcDialog>("KxLineArcDialog");
    KxProjectDialogFamily::Register(QStringLiteral("KxOffsetDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxOffsetDialog(ViewOf(call), call.project) : nullptr;
    });
    // The polar tool (34311) has the argument 1, the follow tool (34309) 0.
    KxProjectDialogFamily::Register(QStringLiteral("KxDistDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxDistDialog(ViewOf(call), call.project, call.arg) : nullptr;
    });
}
