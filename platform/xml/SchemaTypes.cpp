#include "platform/xml/SchemaTypes.h"

#include "platform/text/NumberForms.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace platform::xml {

namespace {

// Narrowing a double beyond the float range is undefined; saturate to infinity as the
// hardware conversion would.
float NarrowToFloat(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace

CSchemaInt::CSchemaInt(std::string_view text) : m_value(text::ParseInt32Prefix(text)) {}

std::string CSchemaInt::ToString() const { return text::FormatInteger(m_value); }

CSchemaFloat::CSchemaFloat(std::string_view text)
    : m_value(NarrowToFloat(text::ParseDoublePrefix(text))) {}

std::string CSchemaFloat::ToString() const {
    return text::FormatDoubleG(static_cast<double>(m_value));
}

}  // namespace platform::xml
