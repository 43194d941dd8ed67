#pragma once
// Runs parmix-cli as a user would and collects what it prints and its exit status.
#include <filesystem>
#include <string>
#include <vector>

struct CliResult {
  int ExitStatus = -1;
  std::string Out;
  std::string Err;
};

CliResult RunCli(const std::vector<std::string>& args);

// A fresh folder for one test's files, removed afterwards.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  std::filesystem::path File(const std::string& name) const { return path_ / name; }
private:
  std::filesystem::path path_;
};

std::vector<unsigned char> FileBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);
