#include "print/pdf_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "support/require.h"

namespace corvane::test {
namespace {

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell command; returns its exit code and puts its stdout into `out`.
int Shell(const std::string& command, std::string& out) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Output(const std::string& command) {
  std::string out;
  Shell(command, out);
  return out;
}

int Field(const std::string& info, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(info, match, std::regex(name + R"(:\s+(\d+))"))) return 0;
  return std::stoi(match[1]);
}

}  // namespace

CliRun RunCli(const CaseDatabase& cases, const std::vector<std::string>& args,
              const std::map<std::string, std::string>& env) {
  const auto ini = std::filesystem::path(cases.path()).parent_path() / "Corvane.ini";
  WriteBytes(ini.string(), "[DATA]\r\n" + cases.path() + "\r\n");
  auto full_env = env;
  // The engine runs as root only without its sandbox; scripts/test sets the same.
  full_env.emplace("QTWEBENGINE_DISABLE_SANDBOX", "1");
  std::string command = "env";
  for (const auto& [name, value] : full_env) {
    command += value.empty() ? " -u " + name : " " + name + "=" + Quote(value);
  }
  command += " " + Quote((std::filesystem::path(ProgramDir()) / "corvane-cli").string()) +
             " --ini " + Quote(ini.string());
  for (const auto& arg : args) command += " " + Quote(arg);
  TempDir err_dir;
  command += " 2>" + Quote(err_dir.File("stderr"));
  CliRun run;
  run.exit_code = Shell(command, run.out);
  run.err = ReadBytes(err_dir.File("stderr"));
  return run;
}

bool RequirePdfTools() {
  return RequireTool("pdfinfo") && RequireTool("pdffonts") && RequireTool("pdftotext");
}

PdfFacts ReadPdf(const std::string& path) {
  PdfFacts facts;
  const auto info = Output("pdfinfo " + Quote(path) + " 2>/dev/null");
  facts.pages = Field(info, "Pages");
  std::smatch size;
  if (std::regex_search(info, size,
                        std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts( \(A4\))?)"))) {
    facts.a4 = size[3].matched;
    facts.landscape = std::stod(size[1]) > std::stod(size[2]);
  }
  std::istringstream fonts(Output("pdffonts " + Quote(path) + " 2>/dev/null"));
  std::string line;
  facts.all_embedded = true;
  for (int n = 0; std::getline(fonts, line); ++n) {
    if (n < 2 || line.empty()) continue;  // the heading and its rule
    facts.fonts.push_back(line.substr(0, line.find(' ')));
    // Columns: name, type..., encoding, emb, sub, uni, object, generation.
    std::istringstream columns(line);
    std::vector<std::string> words{std::istream_iterator<std::string>(columns), {}};
    facts.all_embedded =
        facts.all_embedded && words.size() >= 6 && words[words.size() - 5] == "yes";
  }
  for (int page = 1; page <= facts.pages; ++page) {
    const auto number = std::to_string(page);
    facts.sheet_texts.push_back(
        Output("pdftotext -f " + number + " -l " + number + " " + Quote(path) + " - 2>/dev/null"));
  }
  return facts;
}

std::vector<std::string> FileNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace corvane::test
