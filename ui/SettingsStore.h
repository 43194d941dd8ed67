#pragma once
// The settings store: one per-user key, organisation "Korvath", application "Parmix", in
// the platform's native store (on Windows the registry key HKCU\Software\Korvath\Parmix, on Linux
// $XDG_CONFIG_HOME/Korvath/Parmix.conf). Every access opens the key, reads or writes, and closes it
// again; nothing is cached here.
//
// Value types as in the registry: integers are 32-bit numbers, strings are texts, booleans are the
// numbers 0 or 1 (any non-zero number reads as true).
//
//   MainSettings s;                       // the defaults
//   const bool outdated = ReadMainSettings(s);
//   ... apply s ...
//   if (outdated) WriteMainSettings(s);   // the key holds the version and every value at once
#include <QString>

#include <array>
#include <optional>

namespace parmix {

// The program version written as "Version"; any other stored version makes the settings outdated.
inline constexpr char kSettingsVersion[] = "3.4.0";
inline constexpr char kSettingsOrganisation[] = "Korvath";
inline constexpr char kSettingsApplication[] = "Parmix";

// One value of the key; no value when it is missing (or, for a number, not a number).
std::optional<int> ReadIntValue(const QString& name);
std::optional<bool> ReadBoolValue(const QString& name);
std::optional<QString> ReadStringValue(const QString& name);
void WriteIntValue(const QString& name, int value);
void WriteBoolValue(const QString& name, bool value); // stored as the number 0 or 1
void WriteStringValue(const QString& name, const QString& value);

// The user's documents folder as the system names it (on Linux from the XDG user folders, so a
// German desktop gives "Dokumente"), or the home folder when it does not exist: the default of
// "LoadPath" and "PDFPath".
QString DefaultDocumentsFolder();

// What the selection window keeps in the key (LoadMainSettings / SaveMainSettings).
struct MainSettings {
  int PosX = 10;                       // "PosX" -> Left
  int PosY = 10;                       // "PosY" -> Top
  int DimX = 600;                      // "DimX" -> Width
  int DimY = 400;                      // "DimY" -> Height
  std::array<QString, 4> Files;        // "File1" ... "File4": full paths of the recent files
  QString LoadPath = DefaultDocumentsFolder(); // folder of the open and save dialogs
  QString PDFPath = DefaultDocumentsFolder();  // folder of the PDF save dialog
  QString Language;                    // the caller presets the locale-derived code
  int TempUnit = 0;                    // "TempMWZ"; only 0 or 1
  bool StartInfo = true;               // About window at start
  bool ComAutoStart = true;            // identify the device at start; never written by the program
};

// Reads the values in the order ("Version", "PosX", "PosY", "DimX", "DimY",
// "File1"-"File4", "LoadPath", "PDFPath", "Language", "TempMWZ", "StartInfo", "ComAutoStart") and
// takes each one present; missing values leave the field as it was. "Language" gives its first two
// characters in lower case; a "TempMWZ" other than 1 gives 0. Returns SettingsOutdated: true unless
// "Version" exists and equals "3.4.0" exactly.
bool ReadMainSettings(MainSettings& settings);

// Writes, in this order, "PosX", "PosY", "DimX", "DimY", "File1"-"File4", "LoadPath", "PDFPath",
// "Language", "TempMWZ", "Version" ("3.4.0"), "StartInfo".
void WriteMainSettings(const MainSettings& settings);

// The simulation window's position: no value while it was never stored.
std::optional<int> ReadSimX();
std::optional<int> ReadSimY();
void WriteSimX(int left);
void WriteSimY(int top);

} // namespace parmix
