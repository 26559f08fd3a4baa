#pragma once

namespace vrn {

// A value of either of two enumerations, kept as its integer: lets a function
// take the toolkit's values and the ones a class adds to them alike.
template <typename NewEnum, typename BaseEnum>
class InheritEnum
{
public:
    InheritEnum(NewEnum value) : m_value(static_cast<int>(value)) {}
    InheritEnum(BaseEnum value) : m_value(static_cast<int>(value)) {}

    operator int() const { return m_value; }

private:
    int m_value;
};

} // namespace vrn
