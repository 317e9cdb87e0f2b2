#include "sgml/group_pass.h"

#include <vector>

#include "core/error.h"
#include "db/engine.h"
#include "sgml/element_text.h"

namespace corvane::sgml {
namespace {

struct Tags {
  std::string start;
  std::string end;
};

// The text between an element's first start tag and the end tag after it, without one
// trailing line break.
std::string InnerText(const std::string& text, const Tags& tags) {
  const auto search = FindElement(text, tags.start, tags.end);
  if (!search.span) {
    throw DataError(error_code::kBadArgument,
                    tags.start + " の後に終了タグ " + tags.end + " がありません");
  }
  std::string inner =
      text.substr(search.span->value_begin, search.span->value_end - search.span->value_begin);
  DropTrailingCrLf(inner);
  return inner;
}

// One pass over the message lines for one first-level group. The parser is line-oriented: it
// expects every group tag and leaf on a line of its own, as the export writes them, and copes
// with other layouts as far as exact tag searches allow.
class GroupPass {
 public:
  GroupPass(PassContext& context, int id, LineInput& input, MessageLines& rest);
  void Run();

 private:
  void TakeOccurrence(std::string current);
  void Collect(std::string& current);
  void TakeSecondLevels(std::string& current);
  std::string TakeSecondLevel(int k, std::string current);
  void EndOccurrence(const std::string& current);
  void LogLastUnread();
  void ReadInside(std::string& line, const std::string& name, const std::string& end_tag);
  [[noreturn]] void Fail(const Error& error) const;

  PassContext& context_;
  int id_;
  LineInput& input_;
  MessageLines& rest_;
  db::GridCell& group_;
  Tags tags_;
  std::vector<Tags> second_tags_;  // second-level group k at index k - 1
  std::string group_text_;
  std::string unread_;          // what the last occurrence left
  bool second_stored_ = false;  // a second-level element of this occurrence stored a row
  int second_in_hand_ = 0;      // k while a second-level element is being taken
};

GroupPass::GroupPass(PassContext& context, int id, LineInput& input, MessageLines& rest)
    : context_(context), id_(id), input_(input), rest_(rest), group_(context.grid.At(0, id)) {
  const auto addition = context.kind == PassKind::kJItem ? group_.marker.value_or("") : "";
  tags_ = {StartTag(group_.name, addition), EndTag(group_.name)};
  for (int k = 1; k <= group_.rank; ++k) {
    const auto& name = context.grid.At(k, id).name;
    second_tags_.push_back({StartTag(name), EndTag(name)});
  }
}

void GroupPass::Run() {
  context_.spot = {group_.name, ""};
  context_.writer.LeavesOf(group_.name);
  std::string line;
  while (input_.Next(line)) {
    const size_t at = line.find(tags_.start);
    if (at == std::string::npos) {
      rest_.push_back(std::move(line));
      continue;
    }
    if (at > 0) rest_.push_back(line.substr(0, at));
    TakeOccurrence(line.substr(at));
  }
  // The pass's rows are all stored before it ends, so that the run tells no progress past a pass
  // whose row failed.
  context_.writer.Flush();
  LogLastUnread();
}

void GroupPass::TakeOccurrence(std::string current) {
  group_text_ = current;
  ApplyContinuation(group_text_);
  ++group_.counter;
  for (int k = 1; k <= group_.rank; ++k) context_.grid.At(k, id_).counter = 0;
  second_stored_ = false;
  try {
    Collect(current);
    EndOccurrence(current);
  } catch (const db::HeldBackFailure&) {
    throw;  // a row held back earlier: not this occurrence's failure
  } catch (const Error& error) {
    Fail(error);
  }
}

// Second-level start tags are looked for only in the lines after the start tag's line.
void GroupPass::Collect(std::string& current) {
  while (current.find(tags_.end) == std::string::npos) {
    ReadInside(current, group_.name, tags_.end);
    ApplyContinuation(current);
    if (!second_tags_.empty()) TakeSecondLevels(current);
    group_text_ += current;
  }
}

// Takes at most one element of each second-level group from the line, in definition order;
// what stands before a taken element belongs to the group text.
void GroupPass::TakeSecondLevels(std::string& current) {
  for (int k = 1; k <= group_.rank; ++k) {
    const size_t at = current.find(second_tags_[k - 1].start);
    if (at == std::string::npos) continue;
    group_text_.append(current, 0, at);
    current.erase(0, at);
    current = TakeSecondLevel(k, std::move(current));
  }
}

// Stores one second-level element starting at `current`; returns the rest of the line after
// its end tag.
std::string GroupPass::TakeSecondLevel(int k, std::string current) {
  db::GridCell& cell = context_.grid.At(k, id_);
  const Tags& tags = second_tags_[k - 1];
  second_in_hand_ = k;
  context_.spot = {cell.name, ""};
  ++cell.counter;
  context_.writer.LeavesOf(cell.name);

  std::string text = current;
  while (current.find(tags.end) == std::string::npos) {
    ReadInside(current, cell.name, tags.end);
    if (current.empty()) continue;
    text += current;
    if (current.back() != '>') text += kCrLf;
  }
  std::string rest = current.substr(current.find(tags.end) + tags.end.size());
  text = InnerText(text, tags);

  const bool stored = context_.writer.DropEmptyLeaves(cell.name, text);
  if (stored) {
    std::optional<int> s_num, ss_num;
    if (group_.repeats()) {
      s_num = group_.counter;
      if (cell.repeats()) ss_num = cell.counter;
    } else if (cell.repeats()) {
      s_num = cell.counter;
    }
    context_.writer.WriteRow(cell.name, text, s_num, ss_num);
  } else {
    context_.log.EmptyElement(cell.name);
  }
  if (!text.empty()) context_.log.SecondLevelUnread(group_.name, cell.name, text);
  // Any stored second-level row needs its parent row, not only the last one: without it the
  // rows could never be found again through their parent.
  second_stored_ = second_stored_ || stored;
  second_in_hand_ = 0;
  context_.spot = {group_.name, ""};
  return rest;
}

void GroupPass::EndOccurrence(const std::string& current) {
  const size_t after = current.find(tags_.end) + tags_.end.size();
  if (after < current.size()) rest_.push_back(current.substr(after));
  group_text_ = InnerText(group_text_, tags_);

  // In the message a group may hold nothing but its second-level elements; its row is still
  // wanted there so that they have a parent. J-item groups store a row only for own values.
  bool write = context_.kind == PassKind::kIcsr && second_stored_;
  if (!write) write = context_.writer.DropEmptyLeaves(group_.name, group_text_);
  if (write) {
    const auto s_num = group_.repeats() ? std::optional<int>(group_.counter) : std::nullopt;
    context_.writer.WriteRow(group_.name, group_text_, s_num, std::nullopt);
  } else {
    context_.log.EmptyGroup(group_.name);
  }
  unread_.swap(group_text_);
}

// Only the last occurrence's leftovers are logged: each occurrence replaces the one before.
void GroupPass::LogLastUnread() {
  if (unread_.empty()) return;
  if (context_.kind == PassKind::kIcsr) {
    context_.log.IcsrUnread(group_.name, unread_);
    return;
  }
  DropEmptyJItemPairs(unread_);
  context_.log.JItemUnread(group_.name, unread_);
}

void GroupPass::ReadInside(std::string& line, const std::string& name, const std::string& end_tag) {
  if (input_.Next(line)) return;
  context_.spot.element = name;
  throw DataError(error_code::kInputPastEnd,
                  "ファイルの終わりまでに終了タグ " + end_tag + " がありません");
}

// Names the element in hand, so that the message says where the run stopped.
void GroupPass::Fail(const Error& error) const {
  std::string where = "<" + group_.name + "> " + std::to_string(group_.counter) + " 件目";
  if (second_in_hand_ > 0) {
    const auto& cell = context_.grid.At(second_in_hand_, id_);
    where += "、<" + cell.name + "> " + std::to_string(cell.counter) + " 件目";
  }
  throw error.Within(where + ": ", error.place().empty() ? context_.message_file : error.place());
}

}  // namespace

void RunGroupPass(PassContext& context, int id, LineInput& input, MessageLines& rest) {
  GroupPass(context, id, input, rest).Run();
}

}  // namespace corvane::sgml
