/*
 * Reads a file into a DOM document and writes the document of a root handle back. The stored root
 * name and namespace matter only for a detached root, so SetRootElementName must come before its
 * first Save.
 */
#include "document/tour/CXmlDocument.h"

#include "platform/fs/FileSystem.h"
#include "platform/xml/Exceptions.h"

platform::xml::Document CXmlDocument::Load(std::string_view path) const {
    const auto bytes = platform::fs::ReadTextFile(path);
    if (!bytes) {
        throw platform::xml::CXmlException("The file cannot be read: " + std::string(path), 0,
                                           std::string(path));
    }
    return platform::xml::Document::Parse(*bytes);
}

void CXmlDocument::SetRootElementName(std::string namespaceUri, std::string rootName) {
    m_namespaceUri = std::move(namespaceUri);
    m_rootElementName = std::move(rootName);
}

void CXmlDocument::Save(std::string_view path, platform::xml::CNode& root) {
    if (root.IsDetached()) {
        // Checked before the root is touched, so after this exception the caller can set a name
        // and save the same handle again.
        if (m_rootElementName.empty()) {
            throw platform::xml::CXmlException("Call SetRootElementName first");
        }
        // The new document must exist before the hook runs, because the hook receives its root
        // element. Later saves of this handle skip the branch and keep the name given here.
        root.MakeRootOfNewDocument(m_rootElementName, m_namespaceUri);
        OnRootElementCreated(root);
    }
    // Serialise first: a document that cannot be written as XML never touches the file.
    const std::string bytes = root.GetDocument().Serialize();
    platform::fs::WriteFileAtomic(path, bytes);
}
