#include "testsupport/KxModalDriver.h"

#include "platform/KxDialog.h"
#include "platform/KxKeyState.h"
#include "platform/KxPostedMessageEvent.h"
#include "platform/KxWnd.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace kxw::test
{
namespace
{
ModalDriver::FailureHandler& DefaultHandler()
{
    static ModalDriver::FailureHandler handler;
    return handler;
}

void DeliverPosted()
{
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::sendPostedEvents();
        if (PostedMessageEvent::pumpAll() == 0)
            break;
    }
}

QString Describe(const MessageBoxRecord& r)
{
    return QStringLiteral("[%1] \"%2\" (caption \"%3\", buttons %4)")
        .arg(r.tag, r.text, r.caption, r.labels.join(QStringLiteral(", ")));
}

bool Use(int& times)
{
    if (times == 0)
        return false;
    if (times > 0)
        --times;
    return true;
}
} // namespace

ModalDriver::ModalDriver(FailureHandler onFailure) : m_onFailure(std::move(onFailure))
{
    m_previous = ModalLoop::SetHook(this);
}

ModalDriver::~ModalDriver()
{
    if (ModalLoop::Hook() == this)
        ModalLoop::SetHook(m_previous);
    // Keys the scripts pressed are remembered by the key tracker as "pressed since the last query";
    // they end with the driver, so that the next test starts with no key pending.
    KeyState::Instance().Reset();
}

void ModalDriver::SetDefaultFailureHandler(FailureHandler handler)
{
    DefaultHandler() = std::move(handler);
}

void ModalDriver::ReportFailure(const QString& message)
{
    if (DefaultHandler())
        DefaultHandler()(message);
    else
        qCritical("kxw::test: %s", qPrintable(message));
}

void ModalDriver::fail(const QString& message)
{
    m_failures << message;
    if (m_onFailure)
        m_onFailure(message);
    else if (DefaultHandler())
        DefaultHandler()(message);
    else
        qCritical("kxw::test::ModalDriver: %s", qPrintable(message));
}

ModalDriver& ModalDriver::onModal(unsigned templateId, DialogScript script, int times)
{
    m_dialogScripts.append({templateId, std::move(script), times});
    return *this;
}

ModalDriver& ModalDriver::onBox(const QString& text, std::int64_t result, int times)
{
    m_boxScripts.append({QStringLiteral("box \"%1\"").arg(text),
                         [text](const MessageBoxRecord& r) { return r.text == text || r.format == text; }, result,
                         times});
    return *this;
}

ModalDriver& ModalDriver::onBoxContaining(const QString& part, std::int64_t result, int times)
{
    m_boxScripts.append({QStringLiteral("box containing \"%1\"").arg(part),
                         [part](const MessageBoxRecord& r) { return r.text.contains(part); }, result, times});
    return *this;
}

ModalDriver& ModalDriver::onBoxId(unsigned id, std::int64_t result, int times)
{
    m_boxScripts.append({QStringLiteral("box id %1").arg(id),
                         [id](const MessageBoxRecord& r) { return r.textId ? r.textId == id : r.helpId == id; },
                         result, times});
    return *this;
}

ModalDriver& ModalDriver::onBoxMatching(BoxMatcher matcher, std::int64_t result, int times)
{
    m_boxScripts.append({QStringLiteral("box matching a predicate"), std::move(matcher), result, times});
    return *this;
}

ModalDriver& ModalDriver::onBoxShowReal(const QString& text, int times)
{
    m_boxScripts.append({QStringLiteral("real box \"%1\"").arg(text),
                         [text](const MessageBoxRecord& r) { return r.text == text || r.format == text; },
                         std::nullopt, times});
    return *this;
}

ModalDriver& ModalDriver::onAnyBox(std::int64_t result)
{
    m_anyBox = result;
    return *this;
}

ModalDriver& ModalDriver::onMenu(std::function<int(const PopupMenuRecord&)> choose, int times)
{
    m_menuScripts.append({std::move(choose), times});
    return *this;
}

ModalDriver& ModalDriver::onFileDialog(std::function<bool(FileDialogRecord&)> answer, int times)
{
    m_fileScripts.append({std::move(answer), times});
    return *this;
}

QStringList ModalDriver::unusedScripts() const
{
    QStringList unused;
    for (const DialogEntry& e : m_dialogScripts)
        if (e.times > 0)
            unused << QStringLiteral("modal dialog %1").arg(e.id);
    for (const BoxEntry& e : m_boxScripts)
        if (e.times > 0)
            unused << e.what;
    for (const auto& e : m_menuScripts)
        if (e.second > 0)
            unused << QStringLiteral("popup menu");
    for (const auto& e : m_fileScripts)
        if (e.second > 0)
            unused << QStringLiteral("file dialog");
    return unused;
}

void ModalDriver::runDialog(ModalSession& session)
{
    m_dialogs << session.templateId;
    DialogEntry* entry = nullptr;
    for (DialogEntry& e : m_dialogScripts)
        if (e.id == session.templateId && e.times != 0) {
            entry = &e;
            break;
        }
    if (!entry) {
        fail(QStringLiteral("unscripted modal dialog %1 \"%2\"").arg(session.templateId).arg(session.caption));
        session.end(2);
        return;
    }
    int& times = entry->times;
    Use(times);
    DialogScript script = entry->script; // the list may change while the script runs
    // The window is shown; messages it posted to itself (1033) arrive now, as after the first show.
    DeliverPosted();
    if (session.ended())
        return;
    Wnd* window = session.dialog ? static_cast<Wnd*>(session.dialog) : Wnd::FromWidget(session.window);
    UiProbe probe(window);
    script(probe);
    if (!session.ended())
        DeliverPosted();
    if (!session.ended()) {
        fail(QStringLiteral("the script for modal dialog %1 \"%2\" did not end it")
                 .arg(session.templateId)
                 .arg(session.caption));
        session.end(2);
    }
}

std::optional<std::int64_t> ModalDriver::messageBox(MessageBoxRecord& record)
{
    for (BoxEntry& e : m_boxScripts)
        if (e.times != 0 && e.matches(record)) {
            Use(e.times);
            return e.result;
        }
    if (m_anyBox)
        return m_anyBox;
    fail(QStringLiteral("unscripted message box %1").arg(Describe(record)));
    return std::int64_t(2);
}

void ModalDriver::messageBoxAnswered(const MessageBoxRecord& record)
{
    m_boxes << record;
}

std::optional<int> ModalDriver::popupMenu(PopupMenuRecord& record)
{
    m_menus << record;
    for (auto& e : m_menuScripts)
        if (Use(e.second)) {
            const int chosen = e.first(record);
            m_menus.last().result = chosen;
            return chosen;
        }
    fail(QStringLiteral("unscripted popup menu %1 (%2)").arg(record.menuId).arg(record.texts.join(u'|')));
    return 0;
}

std::optional<bool> ModalDriver::fileDialog(FileDialogRecord& record)
{
    for (auto& e : m_fileScripts)
        if (Use(e.second)) {
            const bool ok = e.first(record);
            record.accepted = ok;
            m_files << record;
            return ok;
        }
    m_files << record;
    fail(QStringLiteral("unscripted file dialog \"%1\"").arg(record.caption));
    return false;
}
} // namespace kxw::test
