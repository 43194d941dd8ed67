/*
 * Builds JSON text by storing each member as a key and an already-written JSON value, and joins
 * them only when Write or WriteInline is called. Every typed adder ends in Json, so members keep
 * the order they were added in, and a repeated key is kept twice. Nested objects and arrays are
 * written first at their own level and passed in as text.
 */
#include "JsonObject.h"

#include "RecordFields.h"
#include "RecordJson.h"

#include <cmath>

namespace parmix::cli {
namespace {

std::string Indent(int level) { return std::string(static_cast<std::size_t>(level) * 2, ' '); }

} // namespace

JsonObject& JsonObject::Number(std::string_view key, long long value) { return Json(key, std::to_string(value)); }

JsonObject& JsonObject::Single(std::string_view key, float value)
{
  // Infinity and NaN have no JSON form, so they become null; any other value is written by
  // SingleText.
  return Json(key, std::isfinite(value) ? SingleText(value) : std::string("null"));
}

JsonObject& JsonObject::Text(std::string_view key, std::string_view value) { return Json(key, JsonString(value)); }

JsonObject& JsonObject::TextOrNull(std::string_view key, const std::optional<std::string>& value)
{
  return value ? Text(key, *value) : Null(key);
}

JsonObject& JsonObject::Bool(std::string_view key, bool value) { return Json(key, value ? "true" : "false"); }

JsonObject& JsonObject::Null(std::string_view key) { return Json(key, "null"); }

JsonObject& JsonObject::Json(std::string_view key, const std::string& json)
{
  members_.emplace_back(std::string(key), json);
  return *this;
}

JsonObject& JsonObject::Members(const JsonObject& other)
{
  members_.insert(members_.end(), other.members_.begin(), other.members_.end());
  return *this;
}

std::string JsonObject::Write(int level) const
{
  if (members_.empty())
    return "{}";
  std::string out = "{";
  for (std::size_t i = 0; i < members_.size(); ++i)
    out += (i ? ",\n" : "\n") + Indent(level + 1) + JsonString(members_[i].first) + ": " + members_[i].second;
  return out + "\n" + Indent(level) + "}";
}

std::string JsonObject::WriteInline() const
{
  std::string out = "{";
  for (std::size_t i = 0; i < members_.size(); ++i)
    out += (i ? ", " : "") + JsonString(members_[i].first) + ": " + members_[i].second;
  return out + "}";
}

std::string JsonArray(const std::vector<std::string>& items, int level)
{
  if (items.empty())
    return "[]";
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i ? ",\n" : "\n") + Indent(level + 1) + items[i];
  return out + "\n" + Indent(level) + "]";
}

} // namespace parmix::cli
