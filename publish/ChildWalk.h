#pragma once
// The members of one name under an element, taken in one walk of its children in document
// order: the generated GetXAt(i) finds the i-th member from the first child each time, which
// a pass over every scene of a large tour cannot afford. Matches as the element classes do:
// the exact name, in no namespace.

#include "platform/xml/CNode.h"
#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"

#include <string_view>
#include <vector>

namespace publish {

template <class Member>
std::vector<Member> MembersOf(const platform::xml::CNode& parent, std::string_view name) {
    const platform::xml::Node& element = parent.GetNode();
    std::vector<Member> members;
    if (!element) throw platform::xml::CComError(platform::xml::CComError::kPointer);
    const bool inheritsNamespace = !element.DefaultNamespace().empty();
    const std::size_t count = element.ChildCount();
    for (std::size_t i = 0; i < count; ++i) {
        platform::xml::Node child = element.ChildAt(i);
        if (child.Type() != platform::xml::NodeType::Element || child.Name() != name) continue;
        const auto own = child.GetAttribute("xmlns");
        if (own ? !own->empty() : inheritsNamespace) continue;
        members.emplace_back(parent, std::move(child));
    }
    return members;
}

}  // namespace publish
