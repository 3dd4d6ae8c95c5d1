// KxMenuReportHook: the modal answers of the menu report and what it records of them.

#include "KxMenuReportHook.h"

#include "project/KxTaskTexts.h"

namespace
{
/// How long a dialog stays open before it is cancelled (milliseconds): its window shows and its first posted
/// messages arrive, as for a user who looks at it.
constexpr int kDialogGlance = 30;

QString FileDialogKind(kxw::FileDialogRecord::Kind kind)
{
    switch (kind) {
    case kxw::FileDialogRecord::Kind::Open:
    case kxw::FileDialogRecord::Kind::OpenMany: return QStringLiteral("Dateiauswahl (Öffnen)");
    case kxw::FileDialogRecord::Kind::Save: return QStringLiteral("Dateiauswahl (Speichern)");
    case kxw::FileDialogRecord::Kind::Folder: return QStringLiteral("Ordnerauswahl");
    case kxw::FileDialogRecord::Kind::Colour: return QStringLiteral("Farbauswahl");
    case kxw::FileDialogRecord::Kind::PrintSetup: return QStringLiteral("Druckereinrichtung");
    }
    return QString();
}

bool MenuReportIsEndTaskQuestion(const kxw::MessageBoxRecord& record)
{
    return record.format == kxtasktext::kEndRunning || record.text == kxtasktext::kEndRunning.section(u'|', 0, 0);
}
} // namespace

KxMenuReportHook::KxMenuReportHook() : m_pPrevious(kxw::ModalLoop::SetHook(this)) {}

KxMenuReportHook::~KxMenuReportHook()
{
    if (kxw::ModalLoop::Hook() == this) kxw::ModalLoop::SetHook(m_pPrevious);
}

void KxMenuReportHook::runDialog(kxw::ModalSession& session)
{
    if (!m_bTidying) {
        m_seen.dialogs.append(session.templateId == 0
                                  ? QStringLiteral("Dialog \"%1\"").arg(session.caption)
                                  : QStringLiteral("Dialog %1 \"%2\"").arg(session.templateId).arg(session.caption));
    }
    // Returning with the session open cancels it (IDCANCEL).
    kxw::ModalLoop::ProcessUntil([&session] { return session.ended(); }, kDialogGlance);
}

std::optional<std::int64_t> KxMenuReportHook::messageBox(kxw::MessageBoxRecord& record)
{
    if (MenuReportIsEndTaskQuestion(record)) return kxw::MessageBoxRecord::ResultOfButton(0);
    if (m_bTidying) return TidyingAnswer(record);
    m_seen.boxes.append(record.text.simplified());
    const QString missing = MissingPart(record.text);
    if (!missing.isEmpty() && !m_seen.notAvailable) {
        m_seen.notAvailable = true;
        m_seen.missing = missing;
    }
    return 2;
}

std::optional<int> KxMenuReportHook::popupMenu(kxw::PopupMenuRecord& record)
{
    if (!m_bTidying) m_seen.dialogs.append(QStringLiteral("Kontextmenü (%1 Einträge)").arg(record.texts.size()));
    return 0;
}

std::optional<bool> KxMenuReportHook::fileDialog(kxw::FileDialogRecord& record)
{
    if (!m_bTidying) {
        const QString kind = FileDialogKind(record.kind);
        m_seen.dialogs.append(record.caption.isEmpty() ? kind : QStringLiteral("%1 \"%2\"").arg(kind, record.caption));
    }
    record.accepted = false;
    return false;
}

QString KxMenuReportHook::MissingPart(const QString& text)
{
    // "Diese Aufgabe ist in dieser Programmversion nicht verfügbar: X fehlt.", "Das Format X ist in dieser Version
    // nicht verfügbar.", and the older answer of a function that is not there yet.
    if (text.contains(QStringLiteral("noch nicht implementiert"))) return QStringLiteral("noch nicht implementiert");
    const QString marker = QStringLiteral("Version nicht verfügbar");
    const int at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0) return QString();
    const QString rest = text.mid(at + marker.size());
    const int colon = rest.indexOf(QStringLiteral(": "));
    const int missing = rest.lastIndexOf(QStringLiteral(" fehlt"));
    if (colon >= 0 && missing > colon) return rest.mid(colon + 2, missing - colon - 2).trimmed();
    return text.left(at + marker.size()).simplified();
}

std::int64_t KxMenuReportHook::TidyingAnswer(const kxw::MessageBoxRecord& record)
{
    for (int i = 0; i < record.labels.size(); ++i) {
        const QString label = QString(record.labels[i]).remove(u'&');
        if (label.contains(QStringLiteral("Nein")) || label.contains(QStringLiteral("verwerfen")) ||
            label.contains(QStringLiteral("Nicht speichern")) || label.trimmed() == QStringLiteral("No"))
            return kxw::MessageBoxRecord::ResultOfButton(i);
    }
    return 2;
}
