#include "DatabaseLocation.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace parmix {
namespace {

constexpr char kOrganisation[] = "Korvath";
constexpr char kApplication[] = "Parmix";

// Takes a libpq keyword into the location; unknown ones are passed on as options.
void TakeKeyword(DatabaseLocation& location, const QString& key, const QString& value)
{
  if (key == QLatin1String("host") || key == QLatin1String("hostaddr"))
    location.Host = value;
  else if (key == QLatin1String("port"))
    location.Port = value.toInt();
  else if (key == QLatin1String("dbname"))
    location.Database = value;
  else if (key == QLatin1String("user"))
    location.User = value;
  else if (key == QLatin1String("password"))
    location.Password = value;
  else
    location.Options += (location.Options.isEmpty() ? QString() : QStringLiteral(";")) + key + QLatin1Char('=') + value;
}

std::optional<DatabaseLocation> FromUrl(const QString& text, QString* error)
{
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) {
    *error = url.errorString();
    return std::nullopt;
  }
  DatabaseLocation location;
  location.Kind = DatabaseLocation::Engine::PostgreSQL;
  location.Host = url.host();
  location.Port = url.port(-1);
  location.User = url.userName();
  location.Password = url.password();
  location.Database = url.path().mid(1);
  for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
    TakeKeyword(location, key, value);
  return location;
}

std::optional<DatabaseLocation> FromKeywords(const QString& text, QString* error)
{
  DatabaseLocation location;
  location.Kind = DatabaseLocation::Engine::PostgreSQL;
  int at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at].isSpace())
      ++at;
    if (at == text.size())
      break;
    const int equals = text.indexOf(QLatin1Char('='), at);
    if (equals < 0) {
      *error = QStringLiteral("\"%1\" is no keyword=value").arg(text.mid(at));
      return std::nullopt;
    }
    const QString key = text.mid(at, equals - at).trimmed();
    at = equals + 1;
    QString value;
    if (at < text.size() && text[at] == QLatin1Char('\'')) { // 'quoted value', \' and \\ inside
      for (++at; at < text.size() && text[at] != QLatin1Char('\''); ++at) {
        if (text[at] == QLatin1Char('\\') && at + 1 < text.size())
          ++at;
        value += text[at];
      }
      if (at == text.size()) {
        *error = QStringLiteral("a quote of \"%1\" is not closed").arg(key);
        return std::nullopt;
      }
      ++at;
    } else {
      while (at < text.size() && !text[at].isSpace())
        value += text[at++];
    }
    TakeKeyword(location, key, value);
  }
  return location;
}

} // namespace

QString DatabaseLocation::Shown() const
{
  if (Kind == Engine::SQLite)
    return QDir::toNativeSeparators(Path);
  QString shown = QStringLiteral("postgresql://");
  if (!User.isEmpty())
    shown += User + QLatin1Char('@');
  shown += Host.startsWith(QLatin1Char('/')) ? QString() : Host;
  if (Port > 0)
    shown += QLatin1Char(':') + QString::number(Port);
  shown += QLatin1Char('/') + Database;
  if (Host.startsWith(QLatin1Char('/')))
    shown += QStringLiteral("?host=") + Host;
  return shown;
}

std::optional<DatabaseLocation> ParseDatabaseLocation(const QString& text, QString* error)
{
  QString ignored;
  if (!error)
    error = &ignored;
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty())
    return DefaultDatabaseLocation();
  if (trimmed.startsWith(QLatin1String("postgresql://")) || trimmed.startsWith(QLatin1String("postgres://")))
    return FromUrl(trimmed, error);
  if (trimmed.startsWith(QLatin1String("sqlite:"))) {
    DatabaseLocation location;
    location.Path = trimmed.mid(7);
    if (location.Path.isEmpty()) {
      *error = QStringLiteral("sqlite: names no file");
      return std::nullopt;
    }
    return location;
  }
  // A libpq keyword string names its database or server; anything else is an SQLite file.
  static const QStringList keywords{QStringLiteral("dbname="), QStringLiteral("host="), QStringLiteral("hostaddr="),
                                    QStringLiteral("user="), QStringLiteral("port=")};
  for (const QString& keyword : keywords)
    if (trimmed.startsWith(keyword) || trimmed.contains(QLatin1Char(' ') + keyword))
      return FromKeywords(trimmed, error);
  DatabaseLocation location;
  location.Path = trimmed;
  return location;
}

QString RecordDataFolder()
{
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
         QLatin1String(kOrganisation) + QLatin1Char('/') + QLatin1String(kApplication);
}

DatabaseLocation DefaultDatabaseLocation()
{
  DatabaseLocation location;
  location.Path = RecordDataFolder() + QStringLiteral("/commissioning-record.sqlite");
  return location;
}

QString ChosenDatabaseText(const QString& commandLine)
{
  if (!commandLine.isEmpty())
    return commandLine;
  const QString environment = qEnvironmentVariable("PARMIX_DB");
  if (!environment.isEmpty())
    return environment;
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kOrganisation),
                   QLatin1String(kApplication))
      .value(QStringLiteral("RecordDatabase"))
      .toString();
}

} // namespace parmix
