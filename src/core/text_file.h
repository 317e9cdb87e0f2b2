#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "core/text_codec.h"

namespace corvane::core {

// Reads a text file line by line as UTF-8. Lines end at LF or CR LF (the CR is dropped).
// A byte that is not valid in the file's encoding throws a FileError naming file and line.
// A UTF-8 byte-order mark at the start is skipped.
class TextReader {
 public:
  explicit TextReader(const std::string& path, Encoding encoding = Encoding::kCp932);

  // Reads the next line into `line`; returns false at the end of the file.
  bool ReadLine(std::string& line);
  // Reads the next line's bytes undecoded (line end and byte-order mark removed), for passes
  // that copy most lines unchanged; Decode() turns the bytes of the line read last into text.
  bool ReadBytes(std::string& bytes);
  std::string Decode(std::string_view bytes);
  bool AtEnd();
  // Number of the line read last, counted from 1.
  int line_number() const { return line_number_; }
  const std::string& path() const { return path_; }
  Encoding encoding() const { return decoder_.encoding(); }

 private:
  std::string path_;
  std::ifstream in_;
  Decoder decoder_;
  int line_number_ = 0;
  std::string raw_;
};

// Writes UTF-8 text as lines ending in CR LF. A character the encoding cannot hold becomes a
// numeric character reference. The file is closed by Close() or the destructor; Close()
// reports a failed write.
class TextWriter {
 public:
  enum class Mode { kCreate, kAppend };
  explicit TextWriter(const std::string& path, Encoding encoding = Encoding::kCp932,
                      Mode mode = Mode::kCreate);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void WriteLine(std::string_view text);
  // Writes bytes already in the file's encoding (from a reader of the same encoding) as a line.
  void WriteBytes(std::string_view bytes);
  void Close();
  bool is_open() const { return out_.is_open(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::ofstream out_;
  Encoder encoder_;
};

// The whole file as UTF-8 with its line ends unchanged (CP932 unless told otherwise).
std::string ReadWholeText(const std::string& path, Encoding encoding = Encoding::kCp932);

// The encoding of an incoming message: UTF-16 when it starts with a UTF-16 byte-order mark,
// UTF-8 when it starts with a UTF-8 byte-order mark or an XML declaration naming UTF-8,
// ISO-8859-1 when the declaration names that, otherwise CP932.
Encoding DetectMessageEncoding(const std::string& path);

}  // namespace corvane::core
