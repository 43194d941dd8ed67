#pragma once
// A JSON object written member by member, indented two blanks a level, in the order added: the
// command line's JSON documents (codes, ports, detect, read, show) are built with it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parmix::cli {

// The version of the documents' shape, their "format" member: it grows when a member changes its
// meaning or goes away, not when one is added.
inline constexpr int kJsonFormat = 1;

class JsonObject {
public:
  JsonObject& Number(std::string_view key, long long value);
  JsonObject& Single(std::string_view key, float value); // reads back as the same single; null if not finite
  JsonObject& Text(std::string_view key, std::string_view value);
  JsonObject& TextOrNull(std::string_view key, const std::optional<std::string>& value);
  JsonObject& Bool(std::string_view key, bool value);
  JsonObject& Null(std::string_view key);
  // A value already written as JSON (an object or array made at the next level).
  JsonObject& Json(std::string_view key, const std::string& json);
  // The members of another object, after these.
  JsonObject& Members(const JsonObject& other);

  // The object at an indentation level: its members at level + 1, the closing brace at level.
  std::string Write(int level = 0) const;
  // On one line: {"code": 0, "text": "rising"}.
  std::string WriteInline() const;

private:
  std::vector<std::pair<std::string, std::string>> members_;
};

// An array of values already written as JSON at level + 1.
std::string JsonArray(const std::vector<std::string>& items, int level);

} // namespace parmix::cli
