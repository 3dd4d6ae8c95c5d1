#pragma once
// kxw::test::ModalDriver: scripts everything modal in a test (a kxw::ModalHook).
//
//   kxw::test::ModalDriver modal;                       // installed while it lives
//   modal.onModal(2470, [](kxw::test::UiProbe& d) { d.click(2474); d.click(IDOK); });
//   modal.onBox(u"Soll der Prozess abgebrochen werden?", 1);   // by message text (or onBoxId / onBoxMatching)
//   ... code that calls DoModal / QueryBox ...
//   EXPECT_EQ(modal.boxes().size(), 1);                 // every box is recorded, answered or not
//
// A modal dialog runs its script after the window has shown and the messages it posted (1033) have been
// delivered; the script must end the dialog (click OK/Cancel, EndDialog). A dialog or box that nothing
// scripts fails the test at once with its template id (or text) and ends with IDCANCEL / 2, so a test
// never hangs. Failures go to the failure handler: the one given to the constructor, else the default
// one (KxModalDriverGTest.h makes that ADD_FAILURE), else qCritical. This header needs no gtest.

#include "platform/KxModalLoop.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace kxw::test
{
class UiProbe;

class ModalDriver : public ModalHook
{
public:
    using FailureHandler = std::function<void(const QString& message)>;
    using DialogScript = std::function<void(UiProbe& dialog)>;
    using BoxMatcher = std::function<bool(const MessageBoxRecord& box)>;

    /// Installs the driver as ModalLoop's hook (the previous hook comes back when it is destroyed).
    explicit ModalDriver(FailureHandler onFailure = {});
    ~ModalDriver() override;
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // --- scripts: used in the order given, each `times` times (-1: any number) ---------------------------
    ModalDriver& onModal(unsigned templateId, DialogScript script, int times = 1);
    /// A box whose message (the part before the first "|") or whose whole text equals `text`.
    ModalDriver& onBox(const QString& text, std::int64_t result, int times = 1);
    ModalDriver& onBox(const char16_t* text, std::int64_t result, int times = 1)
    {
        return onBox(QString::fromUtf16(text), result, times);
    }
    /// A box whose message contains `part`.
    ModalDriver& onBoxContaining(const QString& part, std::int64_t result, int times = 1);
    /// A box by its string-table id (MessageBoxRecord::textId) or, when that is 0, its help id.
    ModalDriver& onBoxId(unsigned id, std::int64_t result, int times = 1);
    ModalDriver& onBoxMatching(BoxMatcher matcher, std::int64_t result, int times = 1);
    /// Lets a box run as the real dialog (its template, e.g. 1070, must then be scripted with onModal).
    ModalDriver& onBoxShowReal(const QString& text, int times = 1);
    /// Answers every box not otherwise scripted (no failure).
    ModalDriver& onAnyBox(std::int64_t result);
    /// Popup menus: the chosen command for each popup (by order); 0 dismisses.
    ModalDriver& onMenu(std::function<int(const PopupMenuRecord&)> choose, int times = 1);
    /// File, colour and print set-up dialogs.
    ModalDriver& onFileDialog(std::function<bool(FileDialogRecord&)> answer, int times = 1);

    // --- what happened -------------------------------------------------------------------------------------
    /// Every message box asked while the driver lived, with its result.
    const QList<MessageBoxRecord>& boxes() const { return m_boxes; }
    /// Template ids of the modal dialogs run, in order.
    const QList<unsigned>& dialogs() const { return m_dialogs; }
    const QList<PopupMenuRecord>& menus() const { return m_menus; }
    const QList<FileDialogRecord>& fileDialogs() const { return m_files; }
    /// The failures reported so far.
    const QStringList& failures() const { return m_failures; }
    /// Scripts not (fully) used yet, as text.
    QStringList unusedScripts() const;

    /// The handler used when a driver has none of its own (the gtest glue sets ADD_FAILURE).
    static void SetDefaultFailureHandler(FailureHandler handler);
    /// Reports a failure through the default handler (qCritical without one).
    static void ReportFailure(const QString& message);

    // ModalHook
    void runDialog(ModalSession& session) override;
    std::optional<std::int64_t> messageBox(MessageBoxRecord& record) override;
    void messageBoxAnswered(const MessageBoxRecord& record) override;
    std::optional<int> popupMenu(PopupMenuRecord& record) override;
    std::optional<bool> fileDialog(FileDialogRecord& record) override;

private:
    struct DialogEntry
    {
        unsigned id;
        DialogScript script;
        int times;
    };
    struct BoxEntry
    {
        QString what;
        BoxMatcher matches;
        std::optional<std::int64_t> result; ///< nullopt: show the real box
        int times;
    };
    void fail(const QString& message);

    FailureHandler m_onFailure;
    ModalHook* m_previous = nullptr;
    QList<DialogEntry> m_dialogScripts;
    QList<BoxEntry> m_boxScripts;
    std::optional<std::int64_t> m_anyBox;
    QList<std::pair<std::function<int(const PopupMenuRecord&)>, int>> m_menuScripts;
    QList<std::pair<std::function<bool(FileDialogRecord&)>, int>> m_fileScripts;
    QList<MessageBoxRecord> m_boxes;
    QList<unsigned> m_dialogs;
    QList<PopupMenuRecord> m_menus;
    QList<FileDialogRecord> m_files;
    QStringList m_failures;
};
} // namespace kxw::test
