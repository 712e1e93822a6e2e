/*
 * Forwards to what(), so both calls give the same text.
 */
#include "core/Exception.h"

const char* Exception::GetMessageText() const { return what(); }
