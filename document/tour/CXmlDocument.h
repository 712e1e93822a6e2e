#pragma once
// The document wrapper: loads a whole file into a DOM document and saves the document of a
// root handle. A wrapper object holds no document; the root handle keeps it alive.

#include "platform/xml/CNode.h"
#include "platform/xml/Dom.h"

#include <string>
#include <string_view>

class CXmlDocument {
public:
    virtual ~CXmlDocument() = default;

    // Parses the file. Throws platform::xml::CXmlException with the parser's reason for a
    // file that is not well-formed XML, and with the file as its Path() for one that cannot be
    // read.
    platform::xml::Document Load(std::string_view path) const;

    // The root element name (and namespace, always empty here) for the next save of a
    // detached root.
    void SetRootElementName(std::string namespaceUri, std::string rootName);

    // Writes the document of the root handle. A detached root (default-constructed, never
    // saved) first gets a new document: the declaration <?xml version='1.0' encoding='UTF-8'?>
    // and a root element of the stored name carrying xmlns:xsi; the handle is re-pointed to
    // it and OnRootElementCreated runs. A root from Load is written back as it stands, with
    // its own declaration and root name.
    // Throws CXmlException "Call SetRootElementName first" for a detached root without name
    // (nothing written) and for content XML cannot hold; platform::fs::IoError when the file
    // cannot be written, in which case the previous file is left as it was.
    void Save(std::string_view path, platform::xml::CNode& root);

protected:
    virtual void OnRootElementCreated(platform::xml::CNode& root) = 0;

private:
    std::string m_rootElementName;
    std::string m_namespaceUri;
};
