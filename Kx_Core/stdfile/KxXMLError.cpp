/*
 * Registers the message texts and builds the readable text of an error on demand. An error carries
 * just its number, position and ANSI argument; FullText looks the number up, puts the argument in
 * and sets the result into the line and column frame. Both what() and Text() start from that, so
 * the strings must be registered by the time a text is asked for, not when the error is thrown.
 */
#include "stdfile/KxXMLError.h"

#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxCodePages.h"

#include <QByteArray>
#include <QString>
#include <cstring>

namespace
{
void RegisterStringsXMLError(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const struct
    {
        int id;
        const char* text;
    } strings[] = {
        {7350, "Datei kann nicht geöffnet werden"},
        {7351, "Elemente tiefer als 256 Ebenen verschachtelt"},
        {7352, "Ungültiges Zeichen"},
        {7353, "Ungültiger Bool-Wert"},
        {7354, "Ungültige Ganzzahl"},
        {7355, "Ungültige Gleitkommazahl"},
        {7356, "Der zugewiesene Wertebereich wurde überschritten"},
        {7357, "Der zugewiesene Wertebereich für Ganzzahl wurde überschritten"},
        {7358, "Der zugewiesene Wertebereich für Gleitkommazahl wurde überschritten"},
        {7359, "Leere Zeichenkette ist nicht erlaubt"},
        {7360, "Leere Zeichenkette oder Standardwert für Gleitkommazahl nicht erlaubt"},
        {7361, "Zeichenkette zu kurz"},
        {7362, "Zeichenkette zu lang"},
        {7363, "Zeichenkette in der Liste der unerlaubten Zeichenketten enthalten"},
        {7364, "Zeichenkette nicht in der Liste der erlaubten Zeichenketten enthalten"},
        {7365, "Zeichenkette nicht abgeschlossen"},
        {7366, "Elementmarkierung nicht geschlossen"},
        {7367, "Zu wenig Hex-Zeichen"},
        {7368, "Die Entität '%s' der Dokumenttypdeklaration wird nicht aufgelöst"},
        {7369, "Zeichenkette erwartet"},
        {7370, "Bool-Wert erwartet"},
        {7371, "Ganzzahl erwartet"},
        {7372, "Gleitkommazahl erwartet"},
        {7373, "Anfangsetikett '%s' eines Elements erwartet"},
        {7374, "Falsches Anfangsetikett '%s'"},
        {7375, "Abschlussetikett eines Elements '%s' erwartet"},
        {7376, "Etikett '%s' falsch aufgebaut"},
        {7377, "Falsches Abschlussetikett (passt nicht zum Anfangsetikett '%s')"},
        {7378, "Fehler in Zeile %d, Spalte %d: %s"},
        {7379, "gesuchtes Element '%s' wurde nicht gefunden"},
        {7390, "Keine XML-Daten (Fehler: %s)."},
        {7391, "Keine Angaben zur XML-Version."},
    };
    // The literals hold umlauts as UTF-8 bytes, hence fromUtf8.
    for (const auto& s : strings)
        registry.AddString(module, s.id, QString::fromUtf8(s.text));
}
} // namespace

KXW_REGISTER_RESOURCES(KxXMLError)
{
    RegisterStringsXMLError(r);
}

KxXMLError::KxXMLError(int message, const KxXMLPos& position, std::string argument)
    : m_message(message)
    , m_position(position)
    , m_argument(std::move(argument))
{
}

// Written out because m_text is a unique_ptr and cannot be copied; the copy starts with none, so
// neither object points into the other's buffer.
KxXMLError::KxXMLError(const KxXMLError& other)
    : m_message(other.m_message)
    , m_position(other.m_position)
    , m_argument(other.m_argument)
    , m_droppedArgument(other.m_droppedArgument)
{
}

KxXMLError KxXMLError::WithoutArgument(const KxXMLError& error)
{
    KxXMLError handed(error.m_message, error.m_position, std::string());
    // Asks GetMessageArgument instead of reading m_argument, so an error handed on twice keeps the
    // name: the second time m_argument is already empty and the dropped one is passed along.
    handed.m_droppedArgument = error.GetMessageArgument();
    return handed;
}

KxXMLError::~KxXMLError() = default;

QString KxXMLError::FullText() const
{
    const QString format = kxw::LoadString(static_cast<unsigned>(m_message));
    const QString argument = DecodeCodePage(QByteArrayView(m_argument.data(), qsizetype(m_argument.size())),
                                            kAnsiCodePage);
    // With an empty argument the text is used as it stands and a "%s" in it stays visible, as for
    // 7373 after WithoutArgument.
    const QString message = m_argument.empty() ? format : kxw::Format(format, argument);
    return kxw::Format(kxw::LoadString(kFullText), m_position.GetLine(), m_position.GetColumn(), message);
}

const char* KxXMLError::what() const
{
    const QByteArray text = FullText().toUtf8();
    m_text = std::make_unique<char[]>(static_cast<size_t>(text.size()) + 1);
    // The extra byte is the terminating NUL that QByteArray keeps behind its data. The copy lives
    // in m_text because `text` is gone when the function returns.
    std::memcpy(m_text.get(), text.constData(), static_cast<size_t>(text.size()) + 1);
    return m_text.get();
}

QString KxXMLError::Text() const
{
    QString text = FullText();
    // For an argument of the bytes 'a', NUL, 'b' the text ends after the 'a'; the closing quote
    // mark and the rest of the message go too.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}
