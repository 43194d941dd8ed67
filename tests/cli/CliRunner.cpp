/*
 * Runs the built parmix-cli through the shell with every argument single-quoted, standard input
 * taken from a file, and stdout and stderr redirected into files of a fresh TempFolder. It then
 * reads those files back together with the exit status. The folder, and the PARMIX_DB record
 * inside it, last for one run only, since TempFolder removes its directory on destruction; the
 * files are read before RunCli returns.
 */
#include "CliRunner.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Single quotes stop all shell expansion; an embedded quote becomes '\'' (close, escaped quote,
// reopen), so it's turns into 'it'\''s'.
std::string Quoted(const std::string& s)
{
  std::string q = "'";
  for (char c : s)
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string ReadAll(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

CliResult RunCli(const std::vector<std::string>& args) { return RunCli(args, CliIo{}); }

CliResult RunCli(const std::vector<std::string>& args, const CliIo& io)
{
  TempFolder folder;
  // Each run keeps its commissioning record in its own folder, never in the user's data folder.
  std::string command = "PARMIX_DB=" + Quoted(folder.File("record.sqlite").string()) + " ";
  command += io.Env.empty() ? std::string() : io.Env + " ";
  command += Quoted(PARMIX_CLI);
  for (const std::string& a : args)
    command += " " + Quoted(a);
  // The input file is written even when empty, so the program reads end of file at once and never
  // the test's own standard input.
  WriteBytes(folder.File("in"), std::vector<unsigned char>(io.Stdin.begin(), io.Stdin.end()));
  command += " <" + Quoted(folder.File("in").string());
  command += " >" + Quoted(io.StdoutTo.empty() ? folder.File("out").string() : io.StdoutTo) + " 2>" +
             Quoted(folder.File("err").string());
  const int status = std::system(command.c_str());
  CliResult result;
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.Out = ReadAll(folder.File("out"));
  result.Err = ReadAll(folder.File("err"));
  return result;
}

TempFolder::TempFolder()
{
  char pattern[] = "/tmp/parmix-cli-test-XXXXXX";
  path_ = mkdtemp(pattern);
}

TempFolder::~TempFolder()
{
  std::error_code ignored;
  // The error_code overload keeps remove_all from throwing inside a destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::vector<unsigned char> FileBytes(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
