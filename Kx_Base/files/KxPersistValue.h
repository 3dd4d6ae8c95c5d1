#pragma once
// KxPersistValue: the address of a client variable that the settings files hold.
//
// Ten types can be stored: QString, a char16_t buffer, int, unsigned int, long, unsigned long, qint64,
// quint64, float and double. Any other type does not compile (KxPersistType). ToString gives the text
// the files hold, Assign converts a stored text into the variable:
//  - numbers are written as "%d", "%u", "%ld", "%lu", "%lld", "%llu"; long and unsigned long are read
//    as 32-bit numbers (the files' range for them); qint64 and quint64 keep their whole range;
//  - float and double are written as "%-25.15g" (padded with blanks to 25 characters) and read with a
//    comma allowed as decimal sign;
//  - a char16_t buffer keeps the length of its text: a stored text is cut or filled with blanks to it
//    (a longer text is traced).

#include <QString>
#include <QtGlobal>
#include <concepts>
#include <variant>

/// The variable types the settings files can hold.
template <class T>
concept KxPersistType = std::same_as<T, QString> || std::same_as<T, char16_t> || std::same_as<T, int> ||
                        std::same_as<T, unsigned int> || std::same_as<T, long> || std::same_as<T, unsigned long> ||
                        std::same_as<T, qint64> || std::same_as<T, quint64> || std::same_as<T, float> ||
                        std::same_as<T, double>;

class KxPersistValue
{
public:
    template <KxPersistType T>
    explicit KxPersistValue(T* variable) : m_variable(variable)
    {
    }

    /// The value as the files hold it.
    QString ToString() const;
    /// Converts a stored text into the variable.
    void Assign(const QString& text) const;
    /// The variable's address.
    void* Address() const;

private:
    static QString TextOf(const QString* value);
    static QString TextOf(const char16_t* buffer);
    static QString TextOf(const int* value);
    static QString TextOf(const unsigned int* value);
    static QString TextOf(const long* value);
    static QString TextOf(const unsigned long* value);
    static QString TextOf(const qint64* value);
    static QString TextOf(const quint64* value);
    static QString TextOf(const float* value);
    static QString TextOf(const double* value);

    static void Store(const QString& text, QString* value);
    static void Store(const QString& text, char16_t* buffer);
    static void Store(const QString& text, int* value);
    static void Store(const QString& text, unsigned int* value);
    static void Store(const QString& text, long* value);
    static void Store(const QString& text, unsigned long* value);
    static void Store(const QString& text, qint64* value);
    static void Store(const QString& text, quint64* value);
    static void Store(const QString& text, float* value);
    static void Store(const QString& text, double* value);

    std::variant<QString*, char16_t*, int*, unsigned int*, long*, unsigned long*, qint64*, quint64*, float*, double*>
        m_variable;
};
