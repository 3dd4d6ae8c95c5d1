// KxNKAdmin: instance numbers, start of the companion and the hand-over of commands.

#include "framework/KxNKAdmin.h"

#include "files/KxFolders.h"
#include "platform/KxLocalChannel.h"
#include "platform/KxTrace.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"

#include <QProcess>

namespace
{
constexpr int kAnswerMs = 30000;
} // namespace

KxNKAdmin& KxNKAdmin::Instance()
{
    static KxNKAdmin instance;
    return instance;
}

int KxNKAdmin::GetNKAdminID() const
{
    for (int id = 1; id <= kMaxInstances; ++id)
        if (!(m_dwNKAdminStatus & (1u << (id - 1))))
            return id;
    return kMaxInstances + 1;
}

void KxNKAdmin::UpdateNKAdminStatus(int id)
{
    if (id >= 1 && id <= kMaxInstances)
        m_dwNKAdminStatus ^= 1u << (id - 1);
}

QString KxNKAdmin::Program() const
{
    if (!m_program.isEmpty())
        return m_program;
    KxFolders* folders = KxServices::Get().GetFolders();
    return (folders ? folders->GetExeFolder(1) : QString()) + QStringLiteral("NKADMIN");
}

int KxNKAdmin::RunNKAdmin(int id, int report, KxFeedback& feedback)
{
    if (QProcess::startDetached(Program(), {QString::number(id)})) {
        UpdateNKAdminStatus(id);
        return 1;
    }
    if (report) feedback.Ask(QStringLiteral("WinApp"), 0, 1085, 0, kxframework::Text(1028));
    return 0;
}

int KxNKAdmin::SendToNKAdmin(int id, const QString& command, KxFeedback& feedback)
{
    const QString title = QStringLiteral("NKADMIN%1").arg(id);
    const auto result = kxw::LocalChannel::Send(title, command, m_waitMs, kAnswerMs);
    if (result == kxw::LocalChannel::Result::Sent) {
        kxw::Trace(QStringLiteral("WinApp.SendToNKAdmin: Data sent to NKADMIN - %s"), command);
        return 1;
    }
    if (result == kxw::LocalChannel::Result::NotFound)
        kxw::Trace(QStringLiteral("WinApp.SendToNKAdmin: %s - Window not found"), title);
    feedback.Ask(QStringLiteral("WinApp"), 0, 1085, 0, kxframework::Text(1029));
    UpdateNKAdminStatus(id);
    return 0;
}
