#include "stdfile/KxXMLError.h"

#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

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
        {7352, "Ungültiges Zeichen"},
        {7373, "Anfangsetikett '%s' eines Elements erwartet"},
        {7374, "Falsches Anfangsetikett '%s'"},
        {7375, "Abschlussetikett eines Elements '%s' erwartet"},
        {7376, "Etikett '%s' falsch aufgebaut"},
        {7378, "Fehler in Zeile %d, Spalte %d: %s"},
    };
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

KxXMLError::KxXMLError(const KxXMLError& other)
    : m_message(other.m_message)
    , m_position(other.m_position)
    , m_argument(other.m_argument)
{
}

KxXMLError::~KxXMLError() = default;

const char* KxXMLError::what() const
{
    const QString format = kxw::LoadString(static_cast<unsigned>(m_message));
    const QString message = m_argument.empty() ? format : kxw::Format(format, QString::fromStdString(m_argument));
    const QByteArray text = kxw::Format(kxw::LoadString(kFullText), m_position.GetLine(), m_position.GetColumn(),
                                        message)
                                .toUtf8();
    m_text = std::make_unique<char[]>(static_cast<size_t>(text.size()) + 1);
    std::memcpy(m_text.get(), text.constData(), static_cast<size_t>(text.size()) + 1);
    return m_text.get();
}
