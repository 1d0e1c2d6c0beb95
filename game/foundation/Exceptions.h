#pragma once
#include <stdexcept>
#include <string>

// A value or slot of one type was used as another (the bus's payload check, a variable's untyped
// write).
class InvalidCastException : public std::logic_error {
public:
    explicit InvalidCastException(const std::string& message) : std::logic_error(message) {}
};

// Something that the caller expected to exist is missing (a scene's data).
class NullReferenceException : public std::logic_error {
public:
    explicit NullReferenceException(const std::string& message) : std::logic_error(message) {}
};
