#pragma once
// What the HTML pages of a tour do to the values they insert. The pages are pure ASCII and only
// what could break them is escaped: a value without such characters keeps its bytes. Texts are
// UTF-8; a byte that does not decode stands for U+FFFD.

#include <string>
#include <string_view>

namespace publish {

// Element text: "&" and "<" as entities, controls and every character outside ASCII as "&#N;"
// with N the code point in decimal.
std::string HtmlText(std::string_view text);
// The value of a double-quoted attribute: as element text, and the quote as "&quot;".
std::string HtmlAttribute(std::string_view text);
// Our own markup (the language library's page texts): written as it is, but for controls and
// characters outside ASCII, which become "&#N;".
std::string HtmlMarkup(std::string_view text);
// The inside of a quoted script string: \ ' " < > & as \\ \x27 \x22 \x3c \x3e \x26, controls
// and characters up to U+00FF as \xHH, others as \uHHHH (a surrogate pair beyond U+FFFF), all
// in lower-case digits. So no value can end the string, the attribute or the script around it.
std::string ScriptString(std::string_view text);
// A file name as one relative link: "%", "#" and "?" as %25, %23 and %3F, which a browser would
// otherwise take for an escape, the fragment or the query; every other byte as it is, so names
// without them keep their bytes.
std::string LinkFileName(std::string_view name);
// A script string inside an unquoted attribute (the link of the launcher page): also the blank
// as \x20 and "=" as \x3d.
std::string LinkScriptString(std::string_view text);

}  // namespace publish
