#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane::core {

// Encodings of the files the program reads and writes. Inside the program every text is UTF-8.
enum class Encoding { kCp932, kUtf8, kLatin1 };

const char* EncodingName(Encoding encoding);

// Raised by the codec without a place; file readers add the file and line.
class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Converter;

// Keeps one converter open, for files read or written line by line.
class Decoder {
 public:
  explicit Decoder(Encoding encoding);
  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  // Decodes bytes to UTF-8; bytes that are not valid throw CodecError naming the first one.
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
  Encoding encoding() const { return encoding_; }

 private:
  class Table;
  static Table& TableOf(Encoding encoding);

  Encoding encoding_;
  std::unique_ptr<Converter> converter_;
};

// Decodes bytes of the given encoding to UTF-8. Bytes that are not valid throw CodecError
// naming the offset of the first bad byte.
std::string DecodeToUtf8(std::string_view bytes, Encoding encoding);

// Encodes UTF-8 text. A character the target cannot hold is written as a numeric character
// reference ("&#181;"), which SGML and HTML both define, so nothing is lost.
std::string EncodeFromUtf8(std::string_view utf8, Encoding encoding);

}  // namespace corvane::core
