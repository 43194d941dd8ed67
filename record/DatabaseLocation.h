#pragma once
// Where the commissioning record lives: an SQLite file (the default, in the user's data folder) or
// a PostgreSQL server shared by a team. Chosen by --db, else PARMIX_DB, else the setting
// "RecordDatabase", else the default file.
//
//   /path/to/record.sqlite, sqlite:/path/to/record.sqlite    an SQLite file
//   postgresql://user[:password]@host[:port]/database[?host=/socket/folder&sslmode=...]
//   host=... port=... dbname=... user=... password=... (and other libpq keywords)
#include <QString>

#include <optional>

namespace parmix {

struct DatabaseLocation {
  enum class Engine { SQLite, PostgreSQL };
  Engine Kind = Engine::SQLite;
  QString Path;          // SQLite: the file
  QString Host;          // PostgreSQL: a host name or a socket folder
  int Port = -1;
  QString Database;
  QString User;
  QString Password;
  QString Options;       // further libpq keywords, "key=value;key=value"
  int BusyTimeoutMs = 5000; // how long a writer waits for another's lock (SQLite) or to connect

  // The location as a message names it (never the password).
  QString Shown() const;
};

// nullopt and the reason for a text that names no database.
std::optional<DatabaseLocation> ParseDatabaseLocation(const QString& text, QString* error);

// The user's data folder of the program (…/Korvath/Parmix on Linux), the same for the window and
// the command-line tool, whatever they call themselves.
QString RecordDataFolder();
DatabaseLocation DefaultDatabaseLocation();

// The text that chooses the database: commandLine (--db) when given, else PARMIX_DB, else the
// setting "RecordDatabase"; empty for the default file.
QString ChosenDatabaseText(const QString& commandLine);

} // namespace parmix
