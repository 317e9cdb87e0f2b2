#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/error.h"

namespace corvane::core {

// Encodings of the files the program reads and writes. Inside the program every text is UTF-8.
// kUtf16 takes its byte order from the byte-order mark; it is read, never written.
enum class Encoding { kCp932, kUtf8, kLatin1, kUtf16 };

const char* EncodingName(Encoding encoding);

class Converter;

// Keeps one converter open, for files read or written line by line.
class Decoder {
 public:
  explicit Decoder(Encoding encoding);
  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  // Decodes bytes to UTF-8; bytes that are not valid throw EncodingError naming the first one.
  std::string Decode(std::string_view bytes);
  Encoding encoding() const { return encoding_; }

 private:
  Encoding encoding_;
  std::unique_ptr<Converter> converter_;
};

class Encoder {
 public:
  explicit Encoder(Encoding encoding);
  ~Encoder();
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
  // Encodes UTF-8 text; see EncodeFromUtf8.
  std::string Encode(std::string_view utf8);
  // The same, appended to `out`; on failure `out` may hold part of the text.
  void Encode(std::string_view utf8, std::string& out);
  Encoding encoding() const { return encoding_; }

 private:
  class Table;
  static Table& TableOf(Encoding encoding);
  std::string EncodeWhole(std::string_view utf8);

  Encoding encoding_;
  std::unique_ptr<Converter> converter_;
};

// Decodes bytes of the given encoding to UTF-8. Bytes that are not valid throw EncodingError
// naming the offset of the first bad byte. UTF-8 is held to the standard: no overlong forms, no
// surrogates, nothing above U+10FFFF, since such text could never be written out again.
std::string DecodeToUtf8(std::string_view bytes, Encoding encoding);

// Encodes UTF-8 text. A character the target cannot hold is written as a numeric character
// reference ("&#181;"), which SGML and HTML both define, so nothing is lost.
std::string EncodeFromUtf8(std::string_view utf8, Encoding encoding);

// The length of the longest prefix of `bytes` that is valid UTF-8.
size_t ValidUtf8Length(std::string_view bytes);

}  // namespace corvane::core
