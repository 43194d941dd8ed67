#pragma once
// Runs parmix-cli as a user would and collects what it prints and its exit status.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct CliResult {
  int ExitStatus = -1;
  std::string Out;
  std::string Err;
};

CliResult RunCli(const std::vector<std::string>& args);

// How a script runs it: bytes on standard input, standard output into a given file (/dev/full: a
// full disk), an environment prefix ("env -u XDG_RUNTIME_DIR").
struct CliIo {
  std::string Stdin;
  std::string StdoutTo; // empty: collected in Out
  std::string Env;
};
CliResult RunCli(const std::vector<std::string>& args, const CliIo& io);
inline CliIo WithInput(std::string bytes) { return {std::move(bytes), {}, {}}; }
inline CliIo WithOutputTo(std::string path) { return {{}, std::move(path), {}}; }
inline CliIo WithEnv(std::string env) { return {{}, {}, std::move(env)}; }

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
