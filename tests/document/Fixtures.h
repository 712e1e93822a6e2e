#pragma once
// Helpers shared by the document tests: fixture paths and compact text forms of the records,
// so a test compares one line of hand-written expectation with what the classes read.

#include "document/skin/SkinBinding.h"
#include "document/tour/TourBinding.h"
#include "platform/xml/Dom.h"

#include <string>

namespace doctest {

std::string FixturePath(const std::string& name);  // in Windows form
std::string ReadFixture(const std::string& name);
platform::xml::Document ParseFixture(const std::string& name);

// "r,g,b", "x,y", "w x h", "name/size/bold/italic", "kind|image|href|target",
// "color|bar|mo|md", "color|image|mo|md".
std::string Text(const CColorType& color);
std::string Text(const CLocationType& location);
std::string Text(const CSizeType& size);
std::string Text(const CFontType& font);
std::string Text(const CActionType& action);
std::string Text(const CScrollbarType& bar);
std::string Text(const CButtonImageType& button);
std::string Text(const CHotspotType& hotspot);
std::string Text(const platform::xml::CSchemaType& value);

// A skin handle on the root element of a document whose root is "Skin" holding skin elements.
CSkinType SkinRoot(const platform::xml::Document& document);

// A temporary folder that is removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const;

private:
    std::string m_path;
};

}  // namespace doctest
