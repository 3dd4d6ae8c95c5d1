/*
 * Puts one optional KxBkColorMethod, held in m_pMethod, behind calls that work whether or not it
 * exists. Adding goes through Made(), which creates the method on demand; queries and removals
 * answer 0 or do nothing without one. Removals can destroy the method, so a pointer got from
 * Method() must be fetched again after them, as after Check or Exchange.
 */
#include "editor/KxEditBkColors.h"

void KxEditBkColors::Check(const KxBkColorMethod* rules)
{
    std::unique_ptr<KxBkColorMethod> method = rules ? rules->Clone() : nullptr;
    // Must come before the assignment below, which destroys the old method and its stripes.
    if (method) method->TakeTempStripes(m_pMethod.get());
    m_pMethod = std::move(method);
}

KxBkColorMethod& KxEditBkColors::Made()
{
    if (!m_pMethod) m_pMethod = std::make_unique<KxBkColorMethod>();
    return *m_pMethod;
}

int KxEditBkColors::DropIfEmpty(int result)
{
    // The removal has already run as the caller's argument, so IsEmpty sees the state after it.
    if (m_pMethod && m_pMethod->IsEmpty()) m_pMethod.reset();
    return result;
}

int KxEditBkColors::AddTempColor(std::int64_t first, std::int64_t last, unsigned colour)
{
    return Made().AddTempColor(first, last, colour);
}

int KxEditBkColors::HasTempColor(std::int64_t column) const
{
    return m_pMethod && m_pMethod->HasTempColor(column) ? 1 : 0;
}

int KxEditBkColors::RemoveTempColor(std::int64_t column)
{
    return m_pMethod ? DropIfEmpty(m_pMethod->RemoveTempColor(column)) : 0;
}

int KxEditBkColors::RemoveTempColors()
{
    return m_pMethod ? DropIfEmpty(m_pMethod->RemoveTempColors()) : 0;
}

int KxEditBkColors::RemoveLastTempColor()
{
    return m_pMethod ? DropIfEmpty(m_pMethod->RemoveLastTempColor()) : 0;
}

int KxEditBkColors::AddTempLayer(std::int64_t first, std::int64_t last, unsigned colour)
{
    return Made().AddTempLayer(first, last, colour);
}

int KxEditBkColors::HasTempLayer(std::int64_t line) const
{
    return m_pMethod && m_pMethod->HasTempLayer(line) ? 1 : 0;
}

int KxEditBkColors::RemoveTempLayer(std::int64_t line)
{
    return m_pMethod ? DropIfEmpty(m_pMethod->RemoveTempLayer(line)) : 0;
}

int KxEditBkColors::RemoveTempLayers()
{
    return m_pMethod ? DropIfEmpty(m_pMethod->RemoveTempLayers()) : 0;
}

int KxEditBkColors::RemoveLastTempLayer()
{
    return m_pMethod ? DropIfEmpty(m_pMethod->RemoveLastTempLayer()) : 0;
}

void KxEditBkColors::SetTempLine(std::int64_t line, unsigned colour)
{
    Made().SetTempLine(line, colour);
}

void KxEditBkColors::RemoveTempLine()
{
    // Here the return value of RemoveTempLine, not IsEmpty, decides whether the method goes.
    if (m_pMethod && m_pMethod->RemoveTempLine() == 0) m_pMethod.reset();
}

std::unique_ptr<KxBkColorMethod> KxEditBkColors::Exchange(int take, std::unique_ptr<KxBkColorMethod> method)
{
    // The move leaves m_pMethod null; a method passed along with take 1 is destroyed unused.
    if (take == 1) return std::move(m_pMethod);
    m_pMethod = std::move(method);
    return nullptr;
}
