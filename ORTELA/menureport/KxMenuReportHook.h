#pragma once
// KxMenuReportHook: answers everything modal while the menu report runs a command, as a user who looks and
// closes would: a dialog is shown for a moment and cancelled, a message box is closed (Escape), a popup menu is
// dismissed, a file, colour or print dialog is cancelled. It records what the command showed, so that the report
// can say whether the command opens a dialog or answers that it is not available ("... nicht verfügbar: X fehlt").
//
// The question whether a running task is to be ended is answered "Ja" without being recorded: the report ends the
// task of the previous command that way. While the report tidies up (SetTidying) a box is answered with its "Nein"
// or discarding button, so that closing a window never saves anything.
//
// UI thread only; installed as ModalLoop's hook while it lives.

#include "platform/KxModalLoop.h"

#include <QString>
#include <QStringList>

class KxMenuReportHook : public kxw::ModalHook
{
public:
    /// What one command showed.
    struct Seen
    {
        /// The dialogs, file dialogs and popup menus, each as "Dialog 1234 \"Titel\"" and the like.
        QStringList dialogs;
        /// The texts of the message boxes.
        QStringList boxes;
        /// The part named by the answer "nicht verfügbar" (the text before "fehlt"); empty without that answer.
        QString missing;
        /// Whether the command answered "nicht verfügbar".
        bool notAvailable = false;
    };

    KxMenuReportHook();
    ~KxMenuReportHook() override;
    KxMenuReportHook(const KxMenuReportHook&) = delete;
    KxMenuReportHook& operator=(const KxMenuReportHook&) = delete;

    /// Forgets what was seen (before each command).
    void Reset() { m_seen = Seen(); }
    const Seen& GetSeen() const { return m_seen; }
    /// On: boxes are answered with "Nein" or the discarding button and nothing is recorded.
    void SetTidying(bool tidying) { m_bTidying = tidying; }

    void runDialog(kxw::ModalSession& session) override;
    std::optional<std::int64_t> messageBox(kxw::MessageBoxRecord& record) override;
    std::optional<int> popupMenu(kxw::PopupMenuRecord& record) override;
    std::optional<bool> fileDialog(kxw::FileDialogRecord& record) override;

    /// The part that an answer "nicht verfügbar" names: the text between ": " and " fehlt", else the sentence up to
    /// "nicht verfügbar" ("noch nicht implementiert" for that answer); empty when the text is no such answer.
    static QString MissingPart(const QString& text);

private:
    static std::int64_t TidyingAnswer(const kxw::MessageBoxRecord& record);

    kxw::ModalHook* m_pPrevious = nullptr;
    Seen m_seen;
    bool m_bTidying = false;
};
