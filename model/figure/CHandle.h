#pragma once
// The kind of event sink that belongs to a figure: its resize handles.

#include "model/figure/CEventSink.h"

class CHandle : public CEventSink {};
