#pragma once
// Oklabi::Ausnahme: the exception that the OKSTRA class library (Oklabi) throws when an operation of its object
// model fails, with the library's message. Only KxOkstraFile talks to the library; its callers catch this type
// beside the standard exceptions.

#include <QString>
#include <utility>

namespace Oklabi
{
class Ausnahme
{
public:
    explicit Ausnahme(QString text) : m_text(std::move(text)) {}
    /// The library's message.
    const QString& GibText() const { return m_text; }

private:
    QString m_text;
};
} // namespace Oklabi
