/*
 * Runs a scratch PostgreSQL server for the tests: Start finds initdb and pg_ctl, creates a
 * temporary folder, initialises a cluster there with trust authentication and starts the server
 * listening only on a socket in that folder. NewDatabase creates numbered databases through an
 * admin connection and returns their keyword-form location. Stop shuts the server down and deletes
 * the folder. Run executes each server program, through runuser as "nobody" when the process runs
 * as root, and SharedCluster keeps one started instance for the whole test program until
 * StopSharedCluster.
 */
#include "PostgresCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace parmix::test {
namespace {

constexpr char kUser[] = "parmix";

} // namespace

QString PostgresCluster::ServerPrograms()
{
  // Debian keeps the server's programs per major version out of the PATH.
  const QDir versions(QStringLiteral("/usr/lib/postgresql"));
  QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  // Version folders are sorted by name and walked from the end, so the last-sorting folder that
  // has both initdb and pg_ctl is taken.
  for (auto it = found.crbegin(); it != found.crend(); ++it) {
    const QString bin = versions.filePath(*it + QStringLiteral("/bin"));
    if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
      return bin;
  }
  return {};
}

bool PostgresCluster::Run(const QStringList& command, std::string* output)
{
  QStringList arguments = command;
  QString program = arguments.takeFirst();
  // Under root the command becomes runuser -u nobody -- program arguments.
  if (asNobody_) {
    arguments = QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), program} + arguments;
    program = QStringLiteral("runuser");
  }
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setWorkingDirectory(folder_);
  process.start(program, arguments);
  // Waits up to 60 s; a timeout, a crash or a non-zero exit code counts as failure, and output
  // holds whatever the program wrote, standard error included through the merged channels.
  const bool finished = process.waitForFinished(60000);
  *output = process.readAll().toStdString();
  return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PostgresCluster::Start(std::string* reason)
{
  programs_ = ServerPrograms();
  if (programs_.isEmpty()) {
    *reason = "no PostgreSQL server programs (initdb, pg_ctl) under /usr/lib/postgresql";
    return false;
  }
  // mkdtemp replaces the six X's in place, so pattern then holds the path of the folder it
  // created.
  char pattern[] = "/tmp/parmix-pg-XXXXXX";
  if (!mkdtemp(pattern)) {
    *reason = "no temporary folder";
    return false;
  }
  folder_ = QString::fromLocal8Bit(pattern);
  // The server is started as "nobody" under root, and that user must own the folder for initdb to
  // write there.
  asNobody_ = geteuid() == 0;
  if (asNobody_) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || chown(pattern, nobody->pw_uid, nobody->pw_gid) != 0) {
      *reason = "the folder cannot be given to the user nobody";
      return false;
    }
  }
  std::string output;
  const QString data = folder_ + QStringLiteral("/data");
  // -U names the superuser every connection of the tests uses, and trust lets it in without a
  // password.
  if (!Run({programs_ + QStringLiteral("/initdb"), QStringLiteral("-D"), data, QStringLiteral("-U"), QLatin1String(kUser),
            QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
            QStringLiteral("--no-sync"), QStringLiteral("--no-instructions")},
           &output)) {
    *reason = "initdb failed:\n" + output;
    return false;
  }
  // No TCP at all: the socket in the folder is the only way in; fsync off for a scratch cluster.
  const QString options = QStringLiteral("-k %1 -c listen_addresses= -F").arg(folder_);
  if (!Run({programs_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), data, QStringLiteral("-o"), options,
            QStringLiteral("-l"), folder_ + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("start")},
           &output)) {
    // The reason holds pg_ctl's output followed by the server's log.
    QFile log(folder_ + QStringLiteral("/server.log"));
    log.open(QIODevice::ReadOnly);
    *reason = "pg_ctl start failed:\n" + output + log.readAll().toStdString();
    return false;
  }
  running_ = true;
  return true;
}

void PostgresCluster::Stop()
{
  if (running_) {
    std::string output;
    // Immediate mode stops the server without a clean shutdown; its data is deleted right after.
    Run({programs_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), folder_ + QStringLiteral("/data"),
         QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
        &output);
    running_ = false;
  }
  if (!folder_.isEmpty())
    QDir(folder_).removeRecursively();
  // An empty folder_ makes a later Stop do nothing.
  folder_.clear();
}

QString PostgresCluster::NewDatabase(std::string* reason)
{
  // Names count up per cluster (record_1, record_2, ...), so the name needs no quoting in CREATE
  // DATABASE.
  const QString name = QStringLiteral("record_%1").arg(++databases_);
  bool created = false;
  {
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("cluster-admin"));
    admin.setHostName(folder_);
    admin.setDatabaseName(QStringLiteral("postgres"));
    admin.setUserName(QLatin1String(kUser));
    QSqlQuery create(admin);
    created = admin.open() && create.exec(QStringLiteral("CREATE DATABASE ") + name);
    if (!created)
      *reason = (admin.lastError().text() + create.lastError().text()).toStdString();
    admin.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("cluster-admin"));
  if (!created)
    return {};
  return QStringLiteral("host=%1 dbname=%2 user=%3").arg(folder_, name, QLatin1String(kUser));
}

QString PostgresCluster::AbsentServer() const
{
  // A socket folder below the cluster's folder that nothing creates, so a connection finds no
  // server there.
  return QStringLiteral("postgresql://%1@/record_1?host=%2/no-server").arg(QLatin1String(kUser), folder_);
}

namespace {
std::unique_ptr<PostgresCluster> shared;
std::string sharedFailure;
} // namespace

PostgresCluster* SharedCluster(std::string* reason)
{
  // A failed start is kept in sharedFailure, so the start is tried once per program and every
  // later call returns null with the same reason.
  if (!shared && sharedFailure.empty()) {
    shared = std::make_unique<PostgresCluster>();
    if (!shared->Start(&sharedFailure)) {
      shared->Stop();
      shared.reset();
    }
  }
  *reason = sharedFailure;
  return shared.get();
}

void StopSharedCluster()
{
  if (shared)
    shared->Stop();
  shared.reset();
}

} // namespace parmix::test
