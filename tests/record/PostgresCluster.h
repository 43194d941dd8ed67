#pragma once
// A throw-away PostgreSQL cluster for the tests: initdb and pg_ctl of the installed server on a
// temporary folder, reachable only through a Unix socket in that folder, removed when stopped. The
// server refuses to run as root, so under root it runs as the user "nobody" in a folder it owns.
#include <QString>

#include <string>

namespace parmix::test {

class PostgresCluster {
public:
  // The folder of the server's programs (initdb, pg_ctl); empty when none is installed.
  static QString ServerPrograms();

  // Starts the cluster; false and the reason (with the server's log) when it cannot.
  bool Start(std::string* reason);
  void Stop();
  bool Running() const { return running_; }

  // A new empty database in the cluster; its location as --db takes it ("host=... dbname=...").
  QString NewDatabase(std::string* reason);
  // The location of a server that is not there (a socket folder without a server).
  QString AbsentServer() const;

private:
  bool Run(const QStringList& command, std::string* output);

  QString folder_;
  QString programs_;
  bool asNobody_ = false;
  bool running_ = false;
  int databases_ = 0;
};

// The cluster the whole test program shares: started when first asked for, stopped at the end.
PostgresCluster* SharedCluster(std::string* reason);
void StopSharedCluster();

} // namespace parmix::test
