/*
 * Keeps the one properties window pointer that the skin controls share, null until it is set.
 */
#include "model/skin/CSkinControl.h"

namespace {

CPropertyWndBase* s_propertyWnd = nullptr;

}  // namespace

CSkinControl::~CSkinControl() = default;

void CSkinControl::SetPropertyWnd(CPropertyWndBase* window) { s_propertyWnd = window; }

CPropertyWndBase* CSkinControl::GetPropertyWnd() { return s_propertyWnd; }
