#pragma once
// kx::InvalidArgument: the class library's invalid-argument exception of the design (the design and
// the design overview: "an index outside an array raises the class library's invalid-argument
// exception"). It is a std::invalid_argument, so callers that catch the standard type catch it too.

#include <stdexcept>
#include <string>

namespace kx
{
/// Raised for an index outside an array, a bad count given to InsertAt and an array appended to
/// itself, and wherever the design names "the invalid-argument exception".
class InvalidArgument : public std::invalid_argument
{
public:
    explicit InvalidArgument(const std::string& what) : std::invalid_argument(what) {}
    explicit InvalidArgument(const char* what) : std::invalid_argument(what) {}
};
} // namespace kx

/// The name that the reviewer's notes and some callers use for the same exception.
using KxInvalidArgException = kx::InvalidArgument;
/// The project database's name for it.
using KxInvalidArgument = kx::InvalidArgument;
