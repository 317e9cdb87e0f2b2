#include "r3/leaf_io.h"

#include "r3/check.h"
#include "r3/codes.h"
#include "r3/xml_path.h"
#include "r3/xml_tree.h"

namespace corvane::r3 {

namespace {

// R2's "unknown" answer stands in R3 as the null flavour of the yes/no value. Only UNK is read as
// 3: another null flavour stays an R3-only item, so that it is written back as it came.
constexpr const char* kUnknown = "UNK";

std::string ToR3(const LeafMap& map, const std::string& value) {
  switch (map.conv) {
    case Conv::kUnit: return UnitToUcum(value);
    case Conv::kYesNo: return YesNoToBool(value);
    case Conv::kYesNoUnknown: return value == "3" ? kUnknown : YesNoToBool(value);
    case Conv::kOutcome: return OutcomeToR3(value);
    case Conv::kAction: return ActionToR3(value);
    default: return value;
  }
}

std::string ToR2(const LeafMap& map, const std::string& value) {
  switch (map.conv) {
    case Conv::kUnit: return UcumToUnit(value);
    case Conv::kYesNo: return BoolToYesNo(value);
    case Conv::kYesNoUnknown: return value == kUnknown ? "3" : BoolToYesNo(value);
    case Conv::kOutcome: return OutcomeToR2(value);
    case Conv::kAction: return ActionToR2(value);
    default: return value;
  }
}

// A coded element whose code is an ICH word or stands in an ICH list: a structural
// observation (text, comment) rather than a row of the group.
template <class Node>
bool IsIchCoded(const Node* node) {
  std::string system = Attr(Kid(node, "code"), "codeSystem");
  return system.starts_with("ich-") || system.starts_with("2.16.840.1.113883.3.989.");
}

template <class Node>
std::vector<Node*> GroupNodesOf(Node* parent, const GroupMap& group) {
  const XmlPath& holder = XmlPath::Cached(group.holder);
  const XmlPath& each = XmlPath::Cached(group.each);
  std::string_view each_text = group.each;
  bool keyed_by_code = each_text.back() == ']' && each_text.find("[@", each_text.rfind('/') + 1) ==
                                                      std::string::npos;
  std::vector<Node*> out;
  for (Node* home : holder.FindAll(parent)) {
    for (Node* node : each.FindAll(home)) {
      if (keyed_by_code || !IsIchCoded(node)) out.push_back(node);
    }
  }
  return out;
}

void ReadMeddra(xmlNode* anchor, const LeafMap& map, R2Row& row, ReadState& state) {
  const XmlPath& path = XmlPath::Cached(map.path);
  xmlNode* node = path.Find(anchor);
  if (!node) return;
  std::string value = Attr(node, "code");
  if (value.empty()) value = Text(Kid(node, "originalText"));
  if (value.empty()) return;
  row.Set(map.leaf, ToSgmlText(value));
  state.Take(path.FirstStep(anchor));
}

void WriteMeddra(OutNode* anchor, const LeafMap& map, const std::string& value) {
  OutNode* node = XmlPath::Cached(map.path).Make(anchor);
  bool coded = map.conv == Conv::kMeddra ? IsMeddraCode(value) : CodeListHolds(map.system, value);
  if (coded) {
    SetCode(node, value, map.system);
  } else {
    SetText(AddKid(node, "originalText"), value);
  }
}

}  // namespace

namespace {

// The place of a leaf in its row, or the number of leaves when the row has none of that name.
size_t PlaceOf(const R2Row& row, std::string_view leaf) {
  for (size_t i = 0; i < row.leaves.size(); ++i) {
    if (row.leaves[i].first == leaf) return i;
  }
  return row.leaves.size();
}

}  // namespace

void TakenLeaves::Mark(const R2Row& row, size_t place) {
  std::vector<bool>& flags = rows_[&row];
  flags.resize(row.leaves.size());
  flags[place] = true;
}

void TakenLeaves::emplace(const R2Row* row, std::string_view leaf) {
  size_t place = PlaceOf(*row, leaf);
  if (place < row->leaves.size()) Mark(*row, place);
}

void TakenLeaves::erase(const Leaf& leaf) {
  auto found = rows_.find(leaf.first);
  size_t place = PlaceOf(*leaf.first, leaf.second);
  if (found != rows_.end() && place < found->second.size()) found->second[place] = false;
}

size_t TakenLeaves::count(const Leaf& leaf) const {
  auto found = rows_.find(leaf.first);
  if (found == rows_.end()) return 0;
  size_t place = PlaceOf(*leaf.first, leaf.second);
  return place < found->second.size() && found->second[place] ? 1 : 0;
}

std::string WriteState::Take(const R2Row& row, const std::string& leaf) {
  size_t place = PlaceOf(row, leaf);
  if (place == row.leaves.size() || row.leaves[place].second.empty()) return {};
  taken.Mark(row, place);
  return FromSgmlText(row.leaves[place].second);
}

void WriteState::TakeFormat(const R2Row& row, std::string_view format_leaf, const std::string& date,
                            size_t max_digits) {
  if (date.empty()) return;
  const std::string& stored = row.Get(format_leaf);
  if (stored.empty()) {
    filled.emplace(&row, format_leaf);
  } else if (stored == DateFromTs(date, max_digits).format) {
    taken.emplace(&row, format_leaf);
  }
}

void ReadLeaves(xmlNode* anchor, std::span<const LeafMap> leaves, R2Row& row, ReadState& state) {
  for (const LeafMap& map : leaves) {
    if (map.conv == Conv::kMeddra || map.conv == Conv::kCodeOrText) {
      ReadMeddra(anchor, map, row, state);
      continue;
    }
    const XmlPath& path = XmlPath::Cached(map.path);
    std::string value = path.Read(anchor);
    if (value.empty() && map.conv == Conv::kYesNoUnknown) {
      value = Attr(path.Find(anchor), "nullFlavor");
    }
    if (value.empty()) continue;
    if (map.conv == Conv::kDate) {
      R2Date date = DateFromTs(value);
      row.Set(map.leaf, date.value);
      if (map.format) row.Set(map.format, date.format);
    } else {
      std::string converted = ToR2(map, value);
      if (converted.empty()) continue;  // a value R2 has no code for stays an R3-only item
      row.Set(map.leaf, ToSgmlText(converted));
    }
    state.Take(path.FirstStep(anchor));
  }
}

void WriteLeaves(OutNode* anchor, std::span<const LeafMap> leaves, const R2Row& row,
                 WriteState& state) {
  for (const LeafMap& map : leaves) {
    std::string value = state.Take(row, map.leaf);
    if (value.empty()) continue;
    if (map.conv == Conv::kDate && DateFromTs(value).value != value) {
      state.taken.erase({&row, map.leaf});  // not a timestamp: R3 would cut it
      continue;
    }
    if (map.format) state.TakeFormat(row, map.format, value);
    if (map.conv == Conv::kMeddra || map.conv == Conv::kCodeOrText) {
      WriteMeddra(anchor, map, value);
      continue;
    }
    const XmlPath& path = XmlPath::Cached(map.path);
    std::string converted = ToR3(map, value);
    // A value that would not come back as it is, or that its R3 list does not hold, is named
    // instead of written.
    if (converted.empty() || (map.conv == Conv::kUnit && ToR2(map, converted) != value) ||
        (map.system && !CodeListHolds(map.system, converted))) {
      state.taken.erase({&row, map.leaf});  // a value the R3 list has no place for is named
      continue;
    }
    if (converted == kUnknown && map.conv == Conv::kYesNoUnknown) {
      SetAttr(path.Make(anchor), "nullFlavor", converted);
      continue;
    }
    path.Write(anchor, converted);
    if (map.system) SetAttr(path.Make(anchor), "codeSystem", map.system);
  }
}

std::vector<xmlNode*> GroupNodes(xmlNode* parent, const GroupMap& group) {
  return GroupNodesOf(parent, group);
}

std::vector<OutNode*> GroupNodes(OutNode* parent, const GroupMap& group) {
  return GroupNodesOf(parent, group);
}

std::vector<xmlNode*> ReadGroup(xmlNode* parent, const GroupMap& group, int parent_occurrence,
                                const std::string& location, R2Case& r2, ReadState& state) {
  std::vector<xmlNode*> nodes = GroupNodes(parent, group);
  int own = 0;
  for (xmlNode* node : nodes) {
    R2Row& row = r2.Add(group.table, parent_occurrence, ++own);
    ReadLeaves(node, group.leaves, row, state);
    state.Anchor(node, location + group.table + "[" + std::to_string(own) + "]");
    // The wrappers between the parent and the row's element carry nothing of their own.
    for (xmlNode* up = node->parent; up && up != parent; up = up->parent) state.Take(up);
  }
  return nodes;
}

std::vector<OutNode*> WriteGroup(OutNode* parent, const GroupMap& group,
                                 const std::vector<const R2Row*>& rows, WriteState& state) {
  std::vector<OutNode*> made;
  if (rows.empty()) return made;
  OutNode* home = XmlPath::Cached(group.holder).Make(parent);
  const XmlPath& each = XmlPath::Cached(group.each);
  for (const R2Row* row : rows) {
    OutNode* node = each.MakeNew(home);
    WriteLeaves(node, group.leaves, *row, state);
    made.push_back(node);
  }
  return made;
}

}  // namespace corvane::r3
