#include "platform/xml/SchemaTypes.h"

#include "platform/text/NumberForms.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace platform::xml {

namespace {

// Narrowing a double beyond the float range is undefined; a finite value out of range
// saturates to the largest float (with its sign), so a file never reads back as INF.
float NarrowToFloat(double value) {
    if (std::isnan(value)) return 0.0f;
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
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
