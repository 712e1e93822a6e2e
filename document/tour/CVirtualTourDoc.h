#pragma once
// The document class of project (*.vtp) and skin (*.sk) files; the root is CVirtualTourType.

#include "document/tour/CXmlDocument.h"

class CVirtualTourDoc : public CXmlDocument {
protected:
    void OnRootElementCreated(platform::xml::CNode&) override {}
};
