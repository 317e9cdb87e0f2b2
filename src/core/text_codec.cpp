#include "core/text_codec.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace corvane::core {
namespace {

// glibc's "SHIFT_JIS" rejects "－" and maps "\" to the yen sign; "CP932" is the Windows code
// page the files are written in.
const char* IconvName(Encoding encoding) {
  switch (encoding) {
    case Encoding::kCp932:
      return "CP932";
    case Encoding::kUtf8:
      return "UTF-8";
    case Encoding::kLatin1:
      return "ISO-8859-1";
    case Encoding::kUtf16:
      return "UTF-16";
  }
  return "UTF-8";
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Where the run of ASCII bytes from `pos` ends; eight bytes are tested at a time, as most of a
// page is markup.
size_t AsciiRunEnd(std::string_view text, size_t pos) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  while (pos + 8 <= text.size()) {
    uint64_t word;
    std::memcpy(&word, text.data() + pos, sizeof word);
    if (word & kHighBits) break;
    pos += 8;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `pos`, or 0 when it is not one. The second byte's
// range rules out overlong forms, surrogates and code points above U+10FFFF.
size_t SequenceLength(std::string_view utf8, size_t pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[pos + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead < 0xC2 || lead > 0xF4) return 0;
  const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (pos + length > utf8.size()) return 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!IsContinuation(utf8[pos + i])) return 0;
  }
  return length;
}

// Reads one UTF-8 sequence at `pos`; returns its code point and advances `pos`. A byte that
// cannot start a sequence, or a sequence cut short, is refused: taking the bytes after it as
// its continuation would swallow the characters that follow.
uint32_t NextCodePoint(std::string_view utf8, size_t& pos) {
  const size_t length = SequenceLength(utf8, pos);
  if (length == 0) {
    throw EncodingError(std::to_string(pos + 1) + " バイト目が UTF-8 として正しくありません");
  }
  const auto lead = static_cast<unsigned char>(utf8[pos]);
  uint32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (size_t i = 1; i < length; ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(utf8[pos + i]) & 0x3F);
  }
  pos += length;
  return cp;
}

// The valid three-byte UTF-8 character at `p`, the form of every kana and kanji, with `cp` its
// code point; false for anything else, which NextCodePoint then reads (and refuses if it must).
inline bool ThreeByteCharacter(const unsigned char* p, uint32_t& cp) {
  if ((p[0] & 0xF0) != 0xE0 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return false;
  // As SequenceLength: no overlong form, no surrogate.
  if ((p[0] == 0xE0 && p[1] < 0xA0) || (p[0] == 0xED && p[1] > 0x9F)) return false;
  cp = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
  return true;
}

}  // namespace

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw EncodingError(std::string("文字コードを変換できません（") + from + " から " + to +
                          "）");
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as possible and returns the number of input bytes consumed: it stops at
  // the first sequence that cannot be converted, or at the end of the input.
  size_t Convert(std::string_view in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in_ptr = const_cast<char*>(in.data());
    size_t in_left = in.size();
    char buffer[4096];
    while (in_left > 0) {
      char* out_ptr = buffer;
      size_t out_left = sizeof buffer;
      const size_t rc = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
      out.append(buffer, out_ptr - buffer);
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) break;
    }
    return in.size() - in_left;
  }

 private:
  iconv_t cd_;
};

const char* EncodingName(Encoding encoding) { return IconvName(encoding); }

Decoder::Decoder(Encoding encoding)
    : encoding_(encoding), converter_(std::make_unique<Converter>("UTF-8", IconvName(encoding))) {}
Decoder::~Decoder() = default;

std::string Decoder::Decode(std::string_view bytes) {
  // ASCII bytes are the same text in every encoding read here but UTF-16.
  if (encoding_ != Encoding::kUtf16 && IsAscii(bytes)) return std::string(bytes);
  if (encoding_ == Encoding::kUtf8) {
    // The converter lets surrogates and code points above U+10FFFF through.
    const size_t valid = ValidUtf8Length(bytes);
    if (valid != bytes.size()) {
      throw EncodingError(std::to_string(valid + 1) + " バイト目が UTF-8 として正しくありません");
    }
    return std::string(bytes);
  }
  std::string out;
  const size_t used = converter_->Convert(bytes, out);
  if (used != bytes.size()) {
    throw EncodingError(std::to_string(used + 1) + " バイト目が " + IconvName(encoding_) +
                        " として正しくありません");
  }
  return out;
}

Encoder::Encoder(Encoding encoding)
    : encoding_(encoding), converter_(std::make_unique<Converter>(IconvName(encoding), "UTF-8")) {}
Encoder::~Encoder() = default;

// ASCII is the same in every target encoding, and the few thousand other characters of a file
// repeat, so each is converted once per thread and then copied from this table: a page of a large
// case holds hundreds of thousands of characters. Only the shortest UTF-8 form of a character
// below U+10000 is kept; anything else goes through the converter every time.
class Encoder::Table {
 public:
  // The bytes of the character at `utf8`, or nullopt when the target cannot hold it.
  std::optional<std::string_view> Find(std::string_view utf8, uint32_t cp, Converter& converter) {
    if (cp >= kSize || utf8.size() != ShortestLength(cp)) return Convert(utf8, converter);
    uint32_t& entry = entries_[cp];
    if (entry == kUnknown) entry = Pack(Convert(utf8, converter));
    if (entry == kNotHeld) return std::nullopt;
    bytes_[0] = static_cast<char>(entry >> 16), bytes_[1] = static_cast<char>(entry >> 8);
    bytes_[2] = static_cast<char>(entry);
    const size_t length = entry >> 24;
    return std::string_view(bytes_ + 3 - length, length);
  }

  // Appends the bytes of a character converted before; false when it has not been, or the
  // target cannot hold it, and Find must answer.
  bool AppendKnown(uint32_t cp, std::string& out) const {
    const uint32_t entry = entries_[cp];
    if (entry == kUnknown || entry == kNotHeld) return false;
    for (size_t i = entry >> 24; i > 0; --i) {
      out.push_back(static_cast<char>(entry >> (8 * (i - 1))));
    }
    return true;
  }

 private:
  static constexpr uint32_t kSize = 0x10000;
  static constexpr uint32_t kUnknown = 0;
  static constexpr uint32_t kNotHeld = 0xFFFFFFFF;

  static size_t ShortestLength(uint32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3; }

  std::optional<std::string_view> Convert(std::string_view utf8, Converter& converter) {
    converted_.clear();
    if (converter.Convert(utf8, converted_) != utf8.size()) return std::nullopt;
    return std::string_view(converted_);
  }

  // Length in the top byte, up to three bytes below it; longer results are not kept.
  static uint32_t Pack(std::optional<std::string_view> bytes) {
    if (!bytes) return kNotHeld;
    if (bytes->empty() || bytes->size() > 3) return kUnknown;
    uint32_t entry = static_cast<uint32_t>(bytes->size()) << 24;
    for (size_t i = 0; i < bytes->size(); ++i) {
      entry |= static_cast<uint32_t>(static_cast<unsigned char>((*bytes)[i]))
               << (8 * (bytes->size() - 1 - i));
    }
    return entry;
  }

  std::vector<uint32_t> entries_ = std::vector<uint32_t>(kSize, kUnknown);
  std::string converted_;
  char bytes_[3] = {};
};

Encoder::Table& Encoder::TableOf(Encoding encoding) {
  thread_local std::map<Encoding, Table> tables;
  return tables[encoding];
}

// UTF-16 holds ASCII in two bytes and starts each conversion with a byte-order mark, so it is
// converted whole; the encodings of files written line by line go through the table.
std::string Encoder::Encode(std::string_view utf8) {
  std::string out;
  Encode(utf8, out);
  return out;
}

void Encoder::Encode(std::string_view utf8, std::string& out) {
  if (encoding_ == Encoding::kUtf8) {
    out.append(utf8);
    return;
  }
  if (encoding_ == Encoding::kUtf16) {
    out += EncodeWhole(utf8);
    return;
  }
  if (AsciiRunEnd(utf8, 0) == utf8.size()) {
    out.append(utf8);
    return;
  }
  Table& table = TableOf(encoding_);
  out.reserve(out.size() + utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const size_t ascii_end = AsciiRunEnd(utf8, pos);
    out.append(utf8.substr(pos, ascii_end - pos));
    pos = ascii_end;
    // Japanese text is mostly runs of characters met before, copied here without the general
    // path's calls.
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (uint32_t cp = 0; pos + 3 <= utf8.size() && ThreeByteCharacter(bytes + pos, cp) &&
                          table.AppendKnown(cp, out);) {
      pos += 3;
    }
    if (pos >= utf8.size()) break;
    if (static_cast<unsigned char>(utf8[pos]) < 0x80) continue;
    const size_t start = pos;
    const uint32_t cp = NextCodePoint(utf8, pos);
    if (const auto bytes = table.Find(utf8.substr(start, pos - start), cp, *converter_)) {
      out.append(*bytes);
    } else {
      out += "&#" + std::to_string(cp) + ";";
    }
  }
}

std::string Encoder::EncodeWhole(std::string_view utf8) {
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    pos += converter_->Convert(utf8.substr(pos), out);
    if (pos >= utf8.size()) break;
    const uint32_t cp = NextCodePoint(utf8, pos);
    out += "&#" + std::to_string(cp) + ";";
  }
  return out;
}

size_t ValidUtf8Length(std::string_view bytes) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t length = SequenceLength(bytes, pos);
    if (length == 0) break;
    pos += length;
  }
  return pos;
}

std::string DecodeToUtf8(std::string_view bytes, Encoding encoding) {
  return Decoder(encoding).Decode(bytes);
}

std::string EncodeFromUtf8(std::string_view utf8, Encoding encoding) {
  return Encoder(encoding).Encode(utf8);
}

}  // namespace corvane::core
