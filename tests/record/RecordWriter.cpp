// A second program writing into the commissioning record, for the tests of writers at once and of a
// writer killed inside an entry:
//   record_test_writer DB COUNT TAG            stores COUNT entries tagged TAG-<n>, prints "done"
//   record_test_writer DB 1 TAG --stop-inside  prints "inside" within the entry's transaction and waits
#include "CommissioningStore.h"

#include <QCoreApplication>

#include <chrono>
#include <iostream>
#include <thread>

using namespace parmix;

int main(int argc, char* argv[])
{
  const QCoreApplication app(argc, argv);
  if (argc < 4)
    return 2;
  QString error;
  auto location = ParseDatabaseLocation(QString::fromLocal8Bit(argv[1]), &error);
  if (!location)
    return 2;
  location->BusyTimeoutMs = 30000;
  CommissioningStore store(*location);
  if (argc > 4 && std::string(argv[4]) == "--stop-inside")
    store.SetInsideEntryStep([] {
      std::cout << "inside" << std::endl;
      std::this_thread::sleep_for(std::chrono::minutes(2));
    });
  TDeviceParams params = DefaultParams(DeviceKind::Universal);
  for (int i = 0; i < std::atoi(argv[2]); ++i) {
    params.MessStelle.assign(std::string(argv[3]) + "-" + std::to_string(i));
    params.MbEnde = static_cast<float>(100 + i);
    std::string message;
    if (!store.Add(MakeEntry(RecordOperation::Write, true, {}, DeviceKind::Universal, &params, &params), &message)) {
      std::cerr << message << std::endl;
      return 1;
    }
  }
  std::cout << "done" << std::endl;
  return 0;
}
