/*
 * Reads and writes the program's settings in the user's native settings store, opening a fresh
 * QSettings for each access. Every read goes through Read and a converter that returns nothing for
 * a missing or unconvertible value. ReadMainSettings therefore overwrites only the fields that are
 * stored and readable, and the caller's defaults stay for the rest. Booleans are written as 1 or 0
 * and read back from numbers or from the texts true and false.
 */
#include "SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

namespace parmix {
namespace {

// Opens the key for one access; it is written back and closed when the object goes.
QSettings OpenKey()
{
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kSettingsOrganisation),
                   QLatin1String(kSettingsApplication));
}

std::optional<QVariant> Read(const QSettings& key, const QString& name)
{
  // Checking contains first tells a missing value apart from one stored as empty or zero.
  if (!key.contains(name))
    return std::nullopt;
  return key.value(name);
}

std::optional<int> ToInt(const std::optional<QVariant>& value)
{
  if (!value)
    return std::nullopt;
  bool ok = false;
  const int number = value->toInt(&ok);
  // A stored "12" gives 12; "abc" fails toInt and gives nothing rather than 0.
  return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<bool> ToBool(const std::optional<QVariant>& value)
{
  if (!value)
    return std::nullopt;
  // A value written by another program as the text "true" or "false" is taken as meant.
  const QString text = value->toString().trimmed();
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    return true;
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    return false;
  const std::optional<int> number = ToInt(value);
  // Any nonzero number counts as true, so 2 gives true; a text that is neither word nor number
  // gives nothing.
  return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

std::optional<QString> ToString(const std::optional<QVariant>& value)
{
  return value ? std::optional<QString>(value->toString()) : std::nullopt;
}

// Value names count from one, so index 0 is stored as File1.
QString FileValueName(std::size_t index) { return QStringLiteral("File%1").arg(index + 1); }

} // namespace

std::optional<int> ReadIntValue(const QString& name) { return ToInt(Read(OpenKey(), name)); }
std::optional<bool> ReadBoolValue(const QString& name) { return ToBool(Read(OpenKey(), name)); }
std::optional<QString> ReadStringValue(const QString& name) { return ToString(Read(OpenKey(), name)); }

// Each write opens its own key, and QSettings stores the value when that temporary is destroyed at
// the end of the statement.
void WriteIntValue(const QString& name, int value) { OpenKey().setValue(name, value); }
void WriteBoolValue(const QString& name, bool value) { OpenKey().setValue(name, value ? 1 : 0); }
void WriteStringValue(const QString& name, const QString& value) { OpenKey().setValue(name, value); }

QString DefaultDocumentsFolder()
{
  // The system names the folder (on Linux the XDG user folders, localised such as "Dokumente").
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Falls back to the home folder when the system names no documents folder or that folder does
  // not exist.
  if (!documents.isEmpty() && QFileInfo(documents).isDir())
    return QDir::toNativeSeparators(documents);
  return QDir::toNativeSeparators(QDir::homePath());
}

bool ReadMainSettings(MainSettings& settings)
{
  const QSettings key = OpenKey();
  // A missing Version counts as outdated, the same as one that differs from kSettingsVersion.
  bool outdated = true;
  if (const auto version = ToString(Read(key, QStringLiteral("Version"))))
    outdated = *version != QLatin1String(kSettingsVersion);
  if (const auto v = ToInt(Read(key, QStringLiteral("PosX"))))
    settings.PosX = *v;
  if (const auto v = ToInt(Read(key, QStringLiteral("PosY"))))
    settings.PosY = *v;
  if (const auto v = ToInt(Read(key, QStringLiteral("DimX"))))
    settings.DimX = *v;
  if (const auto v = ToInt(Read(key, QStringLiteral("DimY"))))
    settings.DimY = *v;
  for (std::size_t i = 0; i < settings.Files.size(); ++i)
    if (const auto v = ToString(Read(key, FileValueName(i))))
      settings.Files[i] = *v;
  if (const auto v = ToString(Read(key, QStringLiteral("LoadPath"))))
    settings.LoadPath = *v;
  if (const auto v = ToString(Read(key, QStringLiteral("PDFPath"))))
    settings.PDFPath = *v;
  // The stored code is not checked: an unknown one shows the untranslated texts.
  if (const auto v = ToString(Read(key, QStringLiteral("Language"))))
    settings.Language = v->left(2).toLower();
  if (const auto v = ToInt(Read(key, QStringLiteral("TempMWZ"))))
    settings.TempUnit = *v == 1 ? 1 : 0;
  if (const auto v = ToBool(Read(key, QStringLiteral("StartInfo"))))
    settings.StartInfo = *v;
  if (const auto v = ToBool(Read(key, QStringLiteral("ComAutoStart"))))
    settings.ComAutoStart = *v;
  return outdated;
}

void WriteMainSettings(const MainSettings& settings)
{
  QSettings key = OpenKey();
  key.setValue(QStringLiteral("PosX"), settings.PosX);
  key.setValue(QStringLiteral("PosY"), settings.PosY);
  key.setValue(QStringLiteral("DimX"), settings.DimX);
  key.setValue(QStringLiteral("DimY"), settings.DimY);
  for (std::size_t i = 0; i < settings.Files.size(); ++i)
    key.setValue(FileValueName(i), settings.Files[i]);
  key.setValue(QStringLiteral("LoadPath"), settings.LoadPath);
  key.setValue(QStringLiteral("PDFPath"), settings.PDFPath);
  key.setValue(QStringLiteral("Language"), settings.Language);
  key.setValue(QStringLiteral("TempMWZ"), settings.TempUnit);
  // Version is written each time, so the next ReadMainSettings reports the settings as current.
  key.setValue(QStringLiteral("Version"), QLatin1String(kSettingsVersion));
  key.setValue(QStringLiteral("StartInfo"), settings.StartInfo ? 1 : 0);
}

std::optional<int> ReadSimX() { return ReadIntValue(QStringLiteral("SimX")); }
std::optional<int> ReadSimY() { return ReadIntValue(QStringLiteral("SimY")); }
void WriteSimX(int left) { WriteIntValue(QStringLiteral("SimX"), left); }
void WriteSimY(int top) { WriteIntValue(QStringLiteral("SimY"), top); }

} // namespace parmix
