// KxPersistValue: conversion between the settings files' texts and the ten variable types.

#include "files/KxPersistValue.h"

#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

#include <cstdint>

QString KxPersistValue::ToString() const
{
    return std::visit([](const auto* variable) { return TextOf(variable); }, m_variable);
}

void KxPersistValue::Assign(const QString& text) const
{
    std::visit([&text](auto* variable) { Store(text, variable); }, m_variable);
}

void* KxPersistValue::Address() const
{
    return std::visit([](auto* variable) { return static_cast<void*>(variable); }, m_variable);
}

// ---- Texts ----------------------------------------------------------------------------------------

QString KxPersistValue::TextOf(const QString* value) { return *value; }
QString KxPersistValue::TextOf(const char16_t* buffer) { return QString::fromUtf16(buffer); }
// Decimal digits with a leading minus, as "%d", "%u", "%ld", "%lu", "%lld" and "%llu" write them (a term evaluator
// saves its angle unit this way whenever it ends: the formatter's parse of the pattern was the larger part of it).
QString KxPersistValue::TextOf(const int* value) { return QString::number(*value); }
QString KxPersistValue::TextOf(const unsigned int* value) { return QString::number(*value); }
QString KxPersistValue::TextOf(const long* value) { return QString::number(*value); }
QString KxPersistValue::TextOf(const unsigned long* value) { return QString::number(*value); }
QString KxPersistValue::TextOf(const qint64* value) { return QString::number(*value); }
QString KxPersistValue::TextOf(const quint64* value) { return QString::number(*value); }

QString KxPersistValue::TextOf(const float* value)
{
    return kxw::Format(QStringLiteral("%-25.15g"), static_cast<double>(*value));
}

QString KxPersistValue::TextOf(const double* value)
{
    return kxw::Format(QStringLiteral("%-25.15g"), *value);
}

// ---- Stored texts into variables ------------------------------------------------------------------

void KxPersistValue::Store(const QString& text, QString* value) { *value = text; }

void KxPersistValue::Store(const QString& text, char16_t* buffer)
{
    qsizetype width = 0;
    while (buffer[width] != 0)
        ++width;
    if (text.size() > width)
        kxw::Trace(QStringLiteral("Persist.StringToValue: WARNING! Buffer-Overflow OldLen=%Id NewLen=%Id"),
                   static_cast<qint64>(width), static_cast<qint64>(text.size()));
    for (qsizetype i = 0; i < width; ++i)
        buffer[i] = i < text.size() ? text.at(i).unicode() : u' ';
}

void KxPersistValue::Store(const QString& text, int* value) { *value = static_cast<int32_t>(GetInt(text)); }
void KxPersistValue::Store(const QString& text, unsigned int* value) { *value = static_cast<uint32_t>(GetInt(text)); }
void KxPersistValue::Store(const QString& text, long* value) { *value = static_cast<int32_t>(GetInt(text)); }
void KxPersistValue::Store(const QString& text, unsigned long* value) { *value = static_cast<uint32_t>(GetInt(text)); }
// GetInt reads no number of 2^63 or more (and not -2^63): such a value, written as "%lld" or "%llu", is
// read exactly rather than as 0.
void KxPersistValue::Store(const QString& text, qint64* value)
{
    int error = 0;
    *value = GetInt(text, 0, 0, &error);
    bool exact = false;
    const qint64 wide = text.trimmed().toLongLong(&exact);
    if (error == 2 && exact)
        *value = wide;
}

void KxPersistValue::Store(const QString& text, quint64* value)
{
    int error = 0;
    *value = static_cast<quint64>(GetInt(text, 0, 0, &error));
    bool exact = false;
    const quint64 wide = text.trimmed().toULongLong(&exact);
    if (error == 2 && exact)
        *value = wide;
}

void KxPersistValue::Store(const QString& text, float* value)
{
    *value = static_cast<float>(GetDoubleExp(text, 0, text.size(), 1));
}

void KxPersistValue::Store(const QString& text, double* value)
{
    *value = GetDoubleExp(text, 0, text.size(), 1);
}
