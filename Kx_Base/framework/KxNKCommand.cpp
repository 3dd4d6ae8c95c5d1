// KxNKCommand: fields, JSON form and hand-over of the commands for NKADMIN.

#include "framework/KxNKCommand.h"

#include "framework/KxNKAdmin.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace
{
KxNKCommand::Sender& CustomSender()
{
    static KxNKCommand::Sender sender;
    return sender;
}

QString WindowText(std::uint64_t window)
{
    return QStringLiteral("0x%1").arg(window, 8, 16, QLatin1Char('0'));
}
} // namespace

KxNKCommand KxNKCommand::Copy(int viewTag, std::uint64_t window, int move, const QString& startFolder,
                              const QString& targetFolder, const QString& mask)
{
    KxNKCommand command;
    command.m_fields = {QStringLiteral("0"), QString::number(viewTag), WindowText(window), QString::number(move),
                        startFolder, targetFolder, mask, QStringLiteral("0")};
    return command;
}

KxNKCommand KxNKCommand::Delete(int viewTag, std::uint64_t window, int recycle, int files, int lastIndex,
                                const QString& folder, int items)
{
    KxNKCommand command;
    command.m_fields = {QStringLiteral("1"), QString::number(viewTag), WindowText(window), QString::number(recycle),
                        QString::number(std::max(files, 1)), QString::number(lastIndex), folder,
                        QString::number(items)};
    return command;
}

KxNKCommand KxNKCommand::FromFields(const QStringList& fields)
{
    KxNKCommand command;
    command.m_fields = fields;
    return command;
}

QString KxNKCommand::Text() const
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(m_fields)).toJson(QJsonDocument::Compact));
}

bool KxNKCommand::Parse(const QString& text, QStringList& fields)
{
    fields.clear();
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray() || document.array().size() < kFirstPath)
        return false;
    QStringList parsed;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString())
            return false;
        parsed.append(value.toString());
    }
    fields = parsed;
    return true;
}

int KxNKCommand::Send(KxFeedback& feedback) const
{
    const QString text = Text();
    if (CustomSender())
        return CustomSender()(text);
    KxNKAdmin& admin = KxNKAdmin::Instance();
    const int id = admin.GetNKAdminID();
    if (!admin.RunNKAdmin(id, 1, feedback))
        return 0;
    return admin.SendToNKAdmin(id, text, feedback);
}

void KxNKCommand::SetSender(Sender sender)
{
    CustomSender() = std::move(sender);
}
