/*
 * Defines the destructor out of line; the borrowed window is not deleted.
 */
#include "model/skin/CWindowElement.h"

CWindowElement::~CWindowElement() = default;
