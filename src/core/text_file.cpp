/*
 * Reads and writes line-based text files through raw file descriptors, turning each line into
 * UTF-8 on the way in and back into the file's encoding on the way out. TextReader keeps one byte
 * buffer that Fill tops up in 64 KiB reads; ReadBytes cuts the next line out of it, and ReadLine
 * decodes that line, adding the path and line number to any encoding error. TextWriter encodes
 * into its own buffer and writes it out once it reaches a chunk. Close must be called to write the
 * rest and, if asked, fsync it; the destructor only closes the descriptor. DetectMessageEncoding
 * guesses a message file's encoding from its first 256 bytes.
 */
#include "core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "core/error.h"

namespace corvane::core {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// 65536 bytes: the size of each read and the buffer size at which TextWriter flushes.
constexpr size_t kChunk = 1 << 16;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string LinePlace(const std::string& path, int line) {
  return path + ":" + std::to_string(line);
}

// Opens a file to read without waiting on a pipe that has no writer.
int OpenForReading(const std::string& path) {
  RequireRegularFile(path);
  // O_NONBLOCK makes open return at once on a FIFO with no writer; reads of a regular file are not
  // affected by it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw FileFailure(errno, "ファイルを読み込み用に開けません", path);
  struct stat info {};
  // Checked again on the open descriptor, since the path may have been replaced between stat and
  // open.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    RequireRegularFile(path);  // it changed in between: say what it is now
  }
  return fd;
}

}  // namespace

void RequireRegularFile(const std::string& path) {
  if (path.empty()) {
    throw FileError(error_code::kPathAccess, "ファイル名が指定されていません", path,
                    Cause::kNotSet);
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // ENOTDIR means some part of the path is a file, so it is reported as not found too.
    if (errno == ENOENT || errno == ENOTDIR) {
      throw FileError(error_code::kFileNotFound, "ファイルが見つかりません", path,
                      Cause::kNotFound);
    }
    throw FileFailure(errno, "ファイルを調べられません", path);
  }
  if (S_ISDIR(info.st_mode)) {
    throw FileError(error_code::kPathAccess, "ファイルではなくフォルダです", path,
                    Cause::kNotRegular);
  }
  if (!S_ISREG(info.st_mode)) {
    throw FileError(error_code::kPathAccess,
                    "通常のファイルではありません（デバイスやパイプは読み込みません）", path,
                    Cause::kNotRegular);
  }
}

TextReader::TextReader(const std::string& path, Encoding encoding)
    : path_(path), fd_(OpenForReading(path)), decoder_(encoding) {}

TextReader::~TextReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextReader::Fill() {
  if (at_end_) return false;
  // Bytes already handed out are dropped before growing, so the buffer only holds the unread part,
  // at most one line plus a chunk.
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  const size_t old_size = buffer_.size();
  buffer_.resize(old_size + kChunk);
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data() + old_size, kChunk);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    const int error = errno;
    // On a failed read the buffer is put back to its old size, so no garbage bytes remain in it.
    buffer_.resize(old_size);
    throw FileFailure(error, "ファイルを読み込めません", LinePlace(path_, line_number_ + 1));
  }
  buffer_.resize(old_size + static_cast<size_t>(got));
  // After end of file, every later Fill returns false without calling read again.
  if (got == 0) at_end_ = true;
  return got > 0;
}

bool TextReader::ReadLine(std::string& line) {
  if (!ReadBytes(raw_)) return false;
  line = Decode(raw_);
  return true;
}

bool TextReader::ReadBytes(std::string& bytes) {
  size_t searched = start_;
  size_t end;
  while ((end = buffer_.find('\n', searched)) == std::string::npos) {
    if (buffer_.size() - start_ > kMaxLineBytes) {
      throw FileError(error_code::kPathAccess, "行が長すぎます（16 MB を超えています）",
                      LinePlace(path_, line_number_ + 1));
    }
    searched = buffer_.size() - start_;
    if (!Fill()) break;
    searched += start_;
  }
  // A last line with no newline is still returned; only an empty remainder ends the file.
  if (end == std::string::npos) {
    if (start_ >= buffer_.size()) return false;
    end = buffer_.size();
  }
  // Needed as well: a newline that arrives in the last chunk can still end a line longer than the
  // limit.
  if (end - start_ > kMaxLineBytes) {
    throw FileError(error_code::kPathAccess, "行が長すぎます（16 MB を超えています）",
                    LinePlace(path_, line_number_ + 1));
  }
  bytes.assign(buffer_, start_, end - start_);
  // min() covers a last line that ended at the buffer's end rather than at a newline.
  start_ = std::min(end + 1, buffer_.size());
  ++line_number_;
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  // A BOM is removed only at the start of the first line.
  if (line_number_ == 1 && bytes.starts_with(kUtf8Bom)) bytes.erase(0, kUtf8Bom.size());
  return true;
}

std::string TextReader::Decode(std::string_view bytes) {
  try {
    return decoder_.Decode(bytes);
  } catch (const EncodingError& e) {
    // line_number_ already counts the line that failed, so the place names that line.
    throw EncodingError(e.what(), LinePlace(path_, line_number_));
  }
}

TextWriter::TextWriter(const std::string& path, Encoding encoding, Mode mode)
    : path_(path), encoder_(encoding) {
  if (path.empty()) {
    throw FileError(error_code::kPathAccess, "ファイル名が指定されていません", path,
                    Cause::kNotSet);
  }
  // Append mode keeps the existing content; otherwise the file is truncated to zero.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::kAppend ? O_APPEND : O_TRUNC);
  fd_ = ::open(path.c_str(), flags, 0666);
  if (fd_ < 0) {
    if (errno == EISDIR) {
      throw FileError(error_code::kPathAccess, "ファイルではなくフォルダです", path,
                      Cause::kNotRegular);
    }
    if (errno == ENOENT) {
      throw FileError(error_code::kPathNotFound, "フォルダが見つかりません", path,
                      Cause::kNotFound);
    }
    throw FileFailure(errno, "ファイルを書き込み用に開けません", path);
  }
}

TextWriter::~TextWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  Append("\r\n");
}

// Encodes straight into the buffer: a large file is written a line at a time, and a text of its
// own per line would cost more than the encoding.
void TextWriter::Write(std::string_view text) {
  const size_t before = buffer_.size();
  try {
    encoder_.Encode(text, buffer_);
  } catch (const EncodingError& e) {
    // The part of the text that was already encoded is cut off, so none of the failing text
    // reaches the file.
    buffer_.resize(before);
    // A value that is not UTF-8 came from outside (a database edited by another program).
    throw EncodingError(e.what(), path_);
  }
  if (fd_ < 0) {
    buffer_.resize(before);
    throw FileError(error_code::kPathAccess, "ファイルが開かれていません", path_);
  }
  if (buffer_.size() >= kChunk) Flush();
}

void TextWriter::WriteBytes(std::string_view bytes) {
  Append(bytes);
  Append("\r\n");
}

void TextWriter::Append(std::string_view bytes) {
  if (fd_ < 0) throw FileError(error_code::kPathAccess, "ファイルが開かれていません", path_);
  buffer_.append(bytes);
  if (buffer_.size() >= kChunk) Flush();
}

void TextWriter::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) {
      const int error = errno;
      // The buffer is dropped on error, but whatever earlier write calls put into the file stays
      // there.
      buffer_.clear();
      throw FileFailure(error, "ファイルに書き込めません", path_);
    }
    done += static_cast<size_t>(wrote);
  }
  buffer_.clear();
}

void TextWriter::Close(bool sync) {
  if (fd_ < 0) return;
  try {
    Flush();
    if (sync && ::fsync(fd_) != 0) throw FileFailure(errno, "ファイルに書き込めません", path_);
  } catch (...) {
    ::close(fd_);
    // The descriptor is marked closed before rethrowing, so neither the destructor nor a second
    // Close closes it again.
    fd_ = -1;
    throw;
  }
  const int closed = ::close(fd_);
  fd_ = -1;
  // An EINTR from close is not reported as a failure.
  if (closed != 0 && errno != EINTR) throw FileFailure(errno, "ファイルに書き込めません", path_);
}

std::string ReadWholeText(const std::string& path, Encoding encoding) {
  TextReader reader(path, encoding);
  std::string text, line;
  // Lines are joined with '\n' whatever the file used, and the last line also gets one.
  while (reader.ReadLine(line)) {
    text += line;
    text += '\n';
  }
  return text;
}

Encoding DetectMessageEncoding(const std::string& path) {
  const int fd = OpenForReading(path);
  std::string head(256, '\0');
  const ssize_t got = ::read(fd, head.data(), head.size());
  ::close(fd);
  // A failed read leaves the head empty, which is then treated as CP932.
  head.resize(got > 0 ? static_cast<size_t>(got) : 0);
  if (head.starts_with(kUtf8Bom)) return Encoding::kUtf8;
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) return Encoding::kUtf16;
  if (!head.starts_with("<?xml")) return Encoding::kCp932;
  // Without a "?>", all of the bytes read are searched.
  const auto decl = Lower(head.substr(0, head.find("?>")));
  const auto at = decl.find("encoding");
  if (at == std::string::npos) return Encoding::kCp932;
  const auto value = decl.substr(at);
  // Latin-1 is tested before UTF-8; any other or unknown name falls back to CP932.
  if (value.find("iso-8859-1") != std::string::npos || value.find("latin1") != std::string::npos) {
    return Encoding::kLatin1;
  }
  if (value.find("utf-8") != std::string::npos || value.find("utf8") != std::string::npos) {
    return Encoding::kUtf8;
  }
  return Encoding::kCp932;
}

}  // namespace corvane::core
