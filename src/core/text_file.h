#pragma once

#include <string>
#include <string_view>

#include "core/text_codec.h"

namespace corvane::core {

// The longest line a reader takes: far above any real message line, and it keeps a file
// without line ends (a device, a binary file) from filling memory.
inline constexpr size_t kMaxLineBytes = 16u << 20;

// Reads a text file line by line as UTF-8. Lines end at LF or CR LF (the CR is dropped).
// Only regular files are read: a folder, a device or a pipe is refused at once, before it can
// block or run without end. A byte that is not valid in the file's encoding, or a line longer
// than kMaxLineBytes, throws an error naming file and line. A UTF-8 byte-order mark at the
// start is skipped.
class TextReader {
 public:
  explicit TextReader(const std::string& path, Encoding encoding = Encoding::kCp932);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Reads the next line into `line`; returns false at the end of the file.
  bool ReadLine(std::string& line);
  // Reads the next line's bytes undecoded (line end and byte-order mark removed), for passes
  // that copy most lines unchanged; Decode() turns the bytes of the line read last into text.
  bool ReadBytes(std::string& bytes);
  std::string Decode(std::string_view bytes);
  // Number of the line read last, counted from 1.
  int line_number() const { return line_number_; }
  const std::string& path() const { return path_; }
  Encoding encoding() const { return decoder_.encoding(); }

 private:
  bool Fill();

  std::string path_;
  int fd_ = -1;
  Decoder decoder_;
  int line_number_ = 0;
  std::string raw_;
  std::string buffer_;
  size_t start_ = 0;  // first unread byte of buffer_
  bool at_end_ = false;
};

// Writes UTF-8 text as lines ending in CR LF. A character the encoding cannot hold becomes a
// numeric character reference. The file is closed by Close() or the destructor; Close()
// reports a failed write, naming its cause (disk full, permission).
class TextWriter {
 public:
  enum class Mode { kCreate, kAppend };
  explicit TextWriter(const std::string& path, Encoding encoding = Encoding::kCp932,
                      Mode mode = Mode::kCreate);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void WriteLine(std::string_view text);
  // Writes text with no line end added (its own line ends are written as they stand).
  void Write(std::string_view text);
  // Writes bytes already in the file's encoding (from a reader of the same encoding) as a line.
  void WriteBytes(std::string_view bytes);
  // Writes everything out and closes the file; with `sync`, waits until it is on the disk.
  void Close(bool sync = false);
  bool is_open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  void Append(std::string_view bytes);
  void Flush();

  std::string path_;
  int fd_ = -1;
  Encoder encoder_;
  std::string buffer_;
};

// The whole file as UTF-8 with its line ends unchanged (CP932 unless told otherwise).
std::string ReadWholeText(const std::string& path, Encoding encoding = Encoding::kCp932);

// The encoding of an incoming message: UTF-16 when it starts with a UTF-16 byte-order mark,
// UTF-8 when it starts with a UTF-8 byte-order mark or an XML declaration naming UTF-8,
// ISO-8859-1 when the declaration names that, otherwise CP932.
Encoding DetectMessageEncoding(const std::string& path);

// Throws FileError naming the path unless it is an existing regular file (a file to read).
void RequireRegularFile(const std::string& path);

}  // namespace corvane::core
