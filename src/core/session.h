#pragma once

#include <string>

namespace corvane {

// Five seconds: long enough for another job's import or report to end, short enough that a
// stuck job is reported while the user still waits.
inline constexpr int kDefaultLockWaitMs = 5000;

// The operating state of the main window and the process-wide settings, as data. Every job
// reads what it needs from here when it starts; the import writes the case key back.
// Field names are those the users and the window know.
struct Session {
  // Settings from "Corvane.ini".
  std::string DataSource;  // path of the case database file
  std::string CodeDir;     // folder of the dictionary files
  // How long a job waits for another job that holds the database or a folder it writes.
  int LockWaitMs = kDefaultLockWaitMs;
  // How an R3 export names its file: the company abbreviation (empty: the case's sender) and
  // where the unique number comes from ("CASE" or "TIME").
  std::string R3Company;
  std::string R3Unique = "CASE";

  // Window fields.
  std::string AppDir;       // program folder, ending in "/"
  std::string MyDir;        // folder of the last ICSR file chosen, ending in "/"
  std::string TargetFile;   // ICSR SGML file to import
  std::string TargetFile2;  // J-item SGML file; empty means none
  std::string TargetDir;    // work folder for exports and report pages
  std::string ID = "JP-XXXXX-20031027";
  std::string Version = "1";
  std::string OutPutFormat = "1";   // report form family, "1" to "6"
  std::string OutPutType = "2";     // code output mode, "0" to "2"
  std::string OutputPattern = "2";  // dictionary write-back mode, "1" or "2"
  bool ExportR3 = false;            // export as one E2B(R3) message instead of the two SGML files
};

// The settings file of a program folder.
inline constexpr const char* kSettingsFileName = "Corvane.ini";

// Fills DataSource, CodeDir, TargetDir, LockWaitMs and the R3 naming from a settings file. A missing or
// unreadable file, or a wait that is not a number of seconds, throws an error that names it.
void LoadSettings(Session& session, const std::string& settings_path);

}  // namespace corvane
