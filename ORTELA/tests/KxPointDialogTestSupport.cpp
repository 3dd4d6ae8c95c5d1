#include "KxPointDialogTestSupport.h"

#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxStrings.h"

namespace kxpointdialogtest
{
KXW_MAP(TaskHost, kxw::Wnd).on(kxm::TaskEnded, &TaskHost::OnTaskEnded).on(kxm::TaskDraw, &TaskHost::OnTaskDraw);

void AddPoint(KxCoorBase& project, const char* name, double x, double y, double z, std::uint32_t validity)
{
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    char16_t buffer[17] = {};
    StrEntry(buffer, KxPointArray::kNameLength, QString::fromLatin1(name), 0, 0, 1, 0);
    std::uint64_t userSlots[6] = {};
    project.LockView(1);
    project.GetPointArray()->AddPoint(buffer, validity, x, y, z, &info, userSlots, -1, nullptr, 1);
    project.LockView(0);
}
} // namespace kxpointdialogtest
