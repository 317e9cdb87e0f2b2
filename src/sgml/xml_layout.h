#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::sgml {

// Brings a message that is well-formed XML to the layout the group passes read, so that its
// layout never decides what is stored (docs/import.md, "Layouts"):
// - every start and end tag of an element with child elements on a line of its own;
// - every element without child elements on one line: start tag, value, end tag; a value of
//   several lines runs over several lines, each trimmed, blank ones dropped;
// - the spaces, tabs and line breaks around a value dropped; "<", ">" and "&" of a value written
//   as "&lt;", "&gt;" and "&amp;", as the text stands in a message of that layout;
// - element names in lower case, attributes dropped but on the root element, whose start tag
//   is logged as sent (and carries the J-item file's addition);
// - the XML declaration and the document type on lines of their own before the root (the log
//   shows them as what no group took); comments and processing instructions left out; CDATA
//   sections and character references read as the text they stand for.
// `utf8` is the whole message as UTF-8, whatever its declaration says. Returns nothing when
// the text is not well-formed XML; such a message is read line by line instead.
std::optional<std::vector<std::string>> XmlToLineLayout(std::string_view utf8);

}  // namespace corvane::sgml
