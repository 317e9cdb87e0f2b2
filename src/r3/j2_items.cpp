#include <array>

#include "r3/codes.h"
#include "r3/r3_read.h"
#include "r3/r3_write.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"

// Japanese regional items. Each sits in an investigationCharacteristic whose code, in the
// regional item list, names the item. J2.1a (code 1, values in their own list) is as the
// regulator's item list states; the other codes are the item numbers, as that list's codes for
// them could not be established.
namespace corvane::r3 {

namespace {

struct J2Item {
  const char* code;
  const char* table;
  const char* leaf;
  const char* value_type;  // CE values carry the category list; ST and others do not
};

constexpr std::array kItems{
    J2Item{"1", "mhlwadmicsrcasenum", "mhlwadmicsrcasenumclass", "CE"},
    J2Item{"J2.1b", "mhlwadmicsrcasenum", "mhlwadmicsrcasenumb", "ST"},
    J2Item{"J2.7.1", "mhlwadminitemsicsr", "mhlwadmicsrcompleteclass", "CE"},
};

// R2 report classes against the two-letter J2.1a categories, by count and order of the
// regulator's lists (inferred: the category meanings are not in the stored pages).
constexpr std::array<std::pair<const char*, const char*>, 16> kCategories{{
    {"A", "AA"}, {"B", "AB"}, {"C", "AC"}, {"D", "AD"}, {"E", "AE"}, {"F", "AF"},
    {"G", "AG"}, {"H", "DA"}, {"I", "DB"}, {"J", "DC"}, {"K", "DD"}, {"L", "DE"},
    {"M", "DF"}, {"N", "DG"}, {"O", "BC"}, {"P", "BD"},
}};

std::string CategoryToR3(const std::string& r2) {
  for (const auto& [mine, theirs] : kCategories) {
    if (r2 == mine) return theirs;
  }
  return {};
}

std::string CategoryToR2(const std::string& r3) {
  for (const auto& [mine, theirs] : kCategories) {
    if (r3 == theirs) return mine;
  }
  return {};
}

bool IsJ2Item(xmlNode* characteristic, const char* code) {
  xmlNode* kind = Kid(characteristic, "code");
  return Attr(kind, "code") == code && Attr(kind, "codeSystem") == oid::kJ2Item;
}

}  // namespace

void read::J2Items(xmlNode* event, R2Case& r2, ReadState& state) {
  R2Row found;
  for (xmlNode* subject : Kids(event, "subjectOf2")) {
    xmlNode* characteristic = Kid(subject, "investigationCharacteristic");
    for (const J2Item& item : kItems) {
      if (!IsJ2Item(characteristic, item.code)) continue;
      xmlNode* value = Kid(characteristic, "value");
      std::string text = HasAttr(value, "code") ? Attr(value, "code") : Text(value);
      if (item.leaf == std::string("mhlwadmicsrcasenumclass")) text = CategoryToR2(text);
      if (text.empty() || found.Has(item.leaf)) continue;
      found.Set(item.leaf, ToSgmlText(text));
      state.Take(subject);
    }
  }
  for (const J2Item& item : kItems) {
    if (!found.Has(item.leaf)) continue;
    auto& rows = r2.tables[item.table];
    if (rows.empty()) rows.push_back(R2Row{});
    rows.front().Set(item.leaf, found.Get(item.leaf));
  }
}

void write::J2Items(OutNode* event, const R2Case& r2, WriteState& state) {
  for (const J2Item& item : kItems) {
    const auto& rows = r2.Rows(item.table);
    if (rows.empty()) continue;
    std::string value = state.Take(rows.front(), item.leaf);
    if (item.leaf == std::string("mhlwadmicsrcasenumclass")) {
      std::string category = CategoryToR3(value);
      if (category.empty()) {
        state.taken.erase({&rows.front(), item.leaf});
        continue;
      }
      value = category;
    }
    if (value.empty()) continue;
    OutNode* characteristic = AddKid(AddKid(event, "subjectOf2"), "investigationCharacteristic");
    SetAttr(characteristic, "classCode", "OBS");
    SetAttr(characteristic, "moodCode", "EVN");
    SetCode(AddKid(characteristic, "code"), item.code, oid::kJ2Item);
    OutNode* node = AddKid(characteristic, "value");
    SetXsiType(node, item.value_type);
    if (item.value_type == std::string("ST")) {
      SetText(node, value);
    } else {
      SetCode(node, value, item.code == std::string("1") ? oid::kJ2Category : nullptr);
    }
  }
}

}  // namespace corvane::r3
