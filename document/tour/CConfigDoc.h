#pragma once
// The document class of config.xml; the root is CConfigType. It only ever loads the installed
// file and saves the loaded document back, so the file keeps its own root name.

#include "document/tour/CXmlDocument.h"

class CConfigDoc : public CXmlDocument {
protected:
    void OnRootElementCreated(platform::xml::CNode&) override {}
};
