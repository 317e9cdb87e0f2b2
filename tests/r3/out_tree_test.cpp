/*
 * Checks the light output tree against libxml2. A Mirror applies each building step to a libxml2
 * document and to an OutTree. Each test then compares OutTree::Serialise with libxml2's indented
 * UTF-8 dump. The cases are escaping, attributes replaced in place, text joined, siblings
 * inserted, indentation stopping, and parsed fragments copied. A last test reads values back
 * through the OutTree accessors alone.
 */
#include "r3/out_tree.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <string>
#include <vector>

#include "r3/xml_tree.h"

// The light tree of a message being written against libxml2: the same building steps on both
// must give the same bytes as libxml2's indented UTF-8 output, which the R3 export wrote
// before it had a tree of its own.
namespace corvane::r3::test {
namespace {

// libxml2 takes unsigned xmlChar strings; this reinterprets a C string for it.
const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// One element in both trees.
struct Both {
  xmlNode* lib;
  OutNode* out;
};

class Mirror {
 public:
  // The root is in the HL7 namespace as the default, with a null prefix, plus an xsi prefix; the
  // same two declarations go on the OutTree root so both serialise the same start tag.
  Mirror() : doc_(xmlNewDoc(X("1.0"))), tree_("root") {
    xmlNode* root = xmlNewNode(nullptr, X("root"));
    xmlDocSetRootElement(doc_.get(), root);
    xmlSetNs(root, xmlNewNs(root, X(kHl7Namespace), nullptr));
    xmlNewNs(root, X(kXsiNamespace), X("xsi"));
    DeclareNamespace(tree_.root(), Name(), kHl7Namespace);
    DeclareNamespace(tree_.root(), InternName("xsi"), kXsiNamespace);
  }

  Both Root() { return {xmlDocGetRootElement(doc_.get()), tree_.root()}; }
  Both Kid(Both parent, const char* name) {
    // xmlNewChild with a null namespace puts the child in its parent's namespace, so it is written
    // without a prefix.
    return {xmlNewChild(parent.lib, nullptr, X(name), nullptr), AddKid(parent.out, name)};
  }
  Both Before(Both sibling, const char* name) {
    xmlNode* node = xmlNewNode(nullptr, X(name));
    xmlAddPrevSibling(sibling.lib, node);
    return {node, AddBefore(sibling.out, name)};
  }
  Both After(Both sibling, const char* name) {
    xmlNode* node = xmlNewNode(nullptr, X(name));
    xmlAddNextSibling(sibling.lib, node);
    return {node, AddAfter(sibling.out, name)};
  }
  void Attr(Both node, const char* name, const std::string& value) {
    // xmlSetProp replaces an existing attribute of that name where it stands, which the in-place
    // test relies on.
    xmlSetProp(node.lib, X(name), X(value.c_str()));
    SetAttr(node.out, name, value);
  }
  void Xsi(Both node, const char* type) {
    // Looks up the xsi declaration made on the root so the attribute is written as xsi:type.
    xmlSetNsProp(node.lib, xmlSearchNsByHref(doc_.get(), node.lib, X(kXsiNamespace)), X("type"),
                 X(type));
    SetXsiType(node.out, type);
  }
  void Text(Both node, const std::string& text) {
    // Repeated calls append to the node's text, so several calls give one joined text.
    xmlNodeAddContent(node.lib, X(text.c_str()));
    SetText(node.out, text);
  }
  // The elements of parsed XML, copied as the export copies a kept item.
  void Copy(Both parent, const std::string& xml) {
    // The wrapper declares both namespaces so prefixed attributes in the fragment parse; only the
    // wrapper's children are copied.
    DocPtr fragment = ParseXml("<w xmlns=\"" + std::string(kHl7Namespace) + "\" xmlns:xsi=\"" +
                                   kXsiNamespace + "\">" + xml + "</w>",
                               "fragment");
    for (xmlNode* kid : Kids(xmlDocGetRootElement(fragment.get()))) {
      // The third argument 1 asks for a recursive copy into the mirror's own document.
      xmlAddChild(parent.lib, xmlDocCopyNode(kid, doc_.get(), 1));
      // A second deep copy, left in the fragment document, is handed to AddCopy and freed as soon
      // as AddCopy returns.
      xmlNode* copy = xmlDocCopyNode(kid, fragment.get(), 1);
      AddCopy(parent.out, copy);
      xmlFreeNode(copy);
    }
  }

  std::string LibBytes() {
    xmlChar* bytes = nullptr;
    int size = 0;
    // Format 1 turns on indentation; with UTF-8 as the encoding, non-ASCII characters are written
    // as raw bytes. The buffer is libxml2's and must be released with xmlFree.
    xmlDocDumpFormatMemoryEnc(doc_.get(), &bytes, &size, "UTF-8", 1);
    std::string out(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    xmlFree(bytes);
    return out;
  }
  std::string OwnBytes() const { return tree_.Serialise(); }

 private:
  DocPtr doc_;
  OutTree tree_;
};

// Empty, space-only, CR-bearing, entity-like, CDATA-like, control-byte and invalid UTF-8 values,
// built once and shared.
const std::vector<std::string>& AwkwardValues() {
  static const std::vector<std::string> kValues{
      "",
      " ",
      "plain",
      "a & b < c > d \"double\" 'single'",
      "line\r\nbreaks\nand\ttabs\r",
      "é µ 山 😀 ＼ ～ ",
      "&amp; &#13; ]]> <![CDATA[x]]>",
      std::string("control \x01\x1f\x7f bytes"),
      std::string("not UTF-8: \xff\xfe \xc3"),
  };
  return kValues;
}

// Each value goes both into an attribute and into element text, where the escaping rules differ.
TEST(OutTree, EscapesTextAndAttributesAsLibxml2) {
  Mirror mirror;
  for (const std::string& value : AwkwardValues()) {
    Both item = mirror.Kid(mirror.Root(), "item");
    mirror.Attr(item, "value", value);
    mirror.Text(mirror.Kid(item, "text"), value);
  }
  EXPECT_EQ(mirror.OwnBytes(), mirror.LibBytes());
}

// "first" and xsi:type are each set twice and must keep their first position; a plain "type" is a
// separate attribute from xsi:type. An empty text call adds nothing, and an element given only
// empty text is still written.
TEST(OutTree, SetsAttributesInPlaceAndJoinsTextAsLibxml2) {
  Mirror mirror;
  Both node = mirror.Kid(mirror.Root(), "node");
  mirror.Attr(node, "first", "1");
  mirror.Xsi(node, "CE");
  mirror.Attr(node, "second", "2");
  mirror.Attr(node, "first", "again");
  mirror.Xsi(node, "PQ");
  mirror.Attr(node, "type", "plain, beside xsi:type");
  Both text = mirror.Kid(node, "text");
  mirror.Text(text, "one, ");
  mirror.Text(text, "");
  mirror.Text(text, "two");
  mirror.Text(mirror.Kid(node, "empty"), "");
  EXPECT_EQ(mirror.OwnBytes(), mirror.LibBytes());
}

// Both After calls go directly after middle, so the order ends first, middle, between, last.
TEST(OutTree, PlacesElementsBeforeAndAfterSiblingsAsLibxml2) {
  Mirror mirror;
  Both parent = mirror.Kid(mirror.Root(), "parent");
  Both middle = mirror.Kid(parent, "middle");
  mirror.Attr(mirror.Before(middle, "first"), "at", "1");
  mirror.After(middle, "last");
  mirror.After(middle, "between");
  EXPECT_EQ(mirror.OwnBytes(), mirror.LibBytes());
}

// Indentation stops inside an element that holds text, and 35 nested levels go past the depth at
// which it stops too.
TEST(OutTree, StopsIndentingInsideTextAndBeyondThirtyLevels) {
  Mirror mirror;
  Both mixed = mirror.Kid(mirror.Root(), "mixed");
  mirror.Text(mixed, "text first");
  mirror.Kid(mirror.Kid(mixed, "inner"), "deeper");
  Both deep = mirror.Root();
  for (int level = 0; level < 35; ++level) deep = mirror.Kid(deep, "level");
  mirror.Attr(deep, "depth", "35");
  EXPECT_EQ(mirror.OwnBytes(), mirror.LibBytes());
}

// Fragments hold an escaped attribute, a comment, processing instructions with and without data,
// and CDATA, including empty sections and one split around "]]>". They also hold a prefix declared
// on the copied element, whitespace text, two top-level elements, another default namespace and a
// single-quoted attribute holding a double quote.
TEST(OutTree, CopiesParsedElementsOfEveryKindAsLibxml2) {
  Mirror mirror;
  Both anchor = mirror.Kid(mirror.Root(), "anchor");
  mirror.Copy(anchor, "<telecom value=\"tel:+81 &amp; 3\"/>");
  mirror.Copy(anchor,
              "<observation classCode=\"OBS\"><value xsi:type=\"ST\">k</value><!-- note -->"
              "<?target data?><?bare?></observation>");
  mirror.Copy(anchor,
              "<text>a <b>bold</b> <![CDATA[x]]>y]]&gt;<![CDATA[]]><![CDATA[a]]]]>"
              "<![CDATA[>b]]></text>");
  mirror.Copy(anchor, "<own xmlns:p=\"urn:p\" p:a=\"1\"><p:child/>\n  <plain/>\n</own><second/>");
  mirror.Copy(anchor, "<other xmlns=\"urn:other\"><inner x='\"'/></other>");
  EXPECT_EQ(mirror.OwnBytes(), mirror.LibBytes());
}

// Without libxml2: Attr matches by local name, Kid returns the first match, Text of a node joins
// its descendants' text, and AddBefore with no sibling returns null.
TEST(OutTree, ReadsBackWhatWasWritten) {
  OutTree tree("root");
  OutNode* node = AddKid(tree.root(), "node");
  SetAttr(node, "code", "C1");
  SetXsiType(node, "CE");
  SetText(AddKid(node, "first"), "one");
  SetText(AddKid(node, "first"), "two");
  EXPECT_EQ(Attr(node, "code"), "C1");
  EXPECT_EQ(Attr(node, "type"), "CE");  // by local name, as xmlGetProp reads
  EXPECT_FALSE(HasAttr(node, "codeSystem"));
  EXPECT_EQ(Text(Kid(node, "first")), "one");
  EXPECT_EQ(Kids(node, "first").size(), 2u);
  EXPECT_EQ(Text(node), "onetwo");
  EXPECT_EQ(AddBefore(nullptr, "lost"), nullptr);
}

}  // namespace
}  // namespace corvane::r3::test
