// The browser module that the window program loads on first use: the program starts without the
// browser engine, and a module that cannot be loaded is reported, not a crash.

#include "app/web_module.h"

#include <stdio.h>

#include <QCheckBox>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "app/web_module_loader.h"
#include "gui_fixture.h"
#include "support/require.h"

namespace corvane::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The shared libraries a program loads at start, as the dynamic loader lists them.
std::string LoadedAtStart(const std::string& program) {
  std::string listing;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("ldd '" + program + "'").c_str(), "r"),
                                                   pclose);
  if (!pipe) return listing;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) listing.append(buffer, n);
  return listing;
}

TEST(WebModuleTest, WindowProgramStartsWithoutTheBrowserEngineAndItsModuleHasIt) {
  if (!RequireTool("ldd")) return;
  const std::filesystem::path folder = ProgramDir();
  const auto program = LoadedAtStart((folder / "corvane").string());
  ASSERT_THAT(program, HasSubstr("libQt6Widgets"));
  EXPECT_THAT(program, ::testing::Not(HasSubstr("WebEngine")));
  EXPECT_THAT(LoadedAtStart((folder / app::kWebModuleFile).string()),
              HasSubstr("libQt6WebEngineWidgets"));
}

// What stands where the module should be: nothing, or a file that is no library.
struct BrokenModule {
  const char* what;
  const char* bytes;  // null: no file
};
constexpr BrokenModule kBrokenModules[] = {
    {"missing", nullptr},
    {"not a library", "not a shared library\n"},
};

TEST_F(MainWindowTest, BrowserWithoutItsModuleSaysWhichFileAndWhyAndTheWindowGoesOn) {
  Open();
  for (const auto& broken : kBrokenModules) {
    SCOPED_TRACE(broken.what);
    TempDir folder;
    if (broken.bytes != nullptr) WriteBytes(folder.File(app::kWebModuleFile), broken.bytes);
    app::SetWebModuleFolder(QString::fromStdString(folder.dir()));
    notifier_.Clear();
    Click("Browser");
    ASSERT_EQ(notifier_.Failures().size(), 1u);
    const auto text = notifier_.Failures()[0];
    const auto path_line = "\n" + folder.File(app::kWebModuleFile) + "\n";
    EXPECT_THAT(text,
                AllOf(StartsWith("ブラウザのモジュールを読み込めないため"), HasSubstr(path_line)));
    // The reason follows the file, and names no other file.
    auto reason = text.substr(text.find(path_line) + path_line.size());
    EXPECT_FALSE(reason.empty());
    for (size_t at; (at = reason.find(folder.File(app::kWebModuleFile))) != std::string::npos;) {
      reason.erase(at, folder.File(app::kWebModuleFile).size());
    }
    EXPECT_EQ(reason.find('/'), std::string::npos) << text;
    EXPECT_TRUE(window_->findChildren<QWidget*>(app::kBrowserWindowName).isEmpty());
  }
  // The rest of the window works, and the browser opens once the module is there.
  Click("LogText");
  EXPECT_THAT(modal_windows_, ElementsAre("F_LogText"));
  app::SetWebModuleFolder(QString::fromStdString(ProgramDir()));
  Click("Browser");
  EXPECT_EQ(window_->findChildren<QWidget*>(app::kBrowserWindowName).size(), 1);
}

TEST_F(MainWindowTest, PdfOptionWithoutTheModuleFailsTheReportNamingTheModule) {
  const std::string work_dir = program_.dir() + "work/";
  std::filesystem::create_directories(work_dir);
  OpenWithSettings(DefaultSettings(work_dir));
  StoreReport("JP-T-1", "1");
  SetBoxText("ID", "JP-T-1");
  SetBoxText("Version", "1");
  Click("Option7");
  Find<QCheckBox>("chkPdf")->setChecked(true);
  TempDir empty;
  app::SetWebModuleFolder(QString::fromStdString(empty.dir()));
  Click("OutPut_html");
  EXPECT_THAT(notifier_.Failures(), ElementsAre(AllOf(StartsWith("ERROR482が発生しました。"),
                                                      HasSubstr(empty.File(app::kWebModuleFile)))));
  EXPECT_EQ(notifier_.Texts(), notifier_.Failures()) << "no word of success";
  EXPECT_FALSE(std::filesystem::exists(work_dir + "様式3.pdf"));
}

}  // namespace
}  // namespace corvane::test
