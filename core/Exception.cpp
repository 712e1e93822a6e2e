#include "core/Exception.h"

const char* Exception::GetMessageText() const { return m_message ? m_message : "Exception."; }
